#include "game/store/NotEnoughRaidKeysPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void NotEnoughRaidKeysPopup::Describe(engine::Type<NotEnoughRaidKeysPopup>& type) {
    type.Base<Popup>().Action("Store", &NotEnoughRaidKeysPopup::Store);
}

void NotEnoughRaidKeysPopup::Store() {
    // The hub sells raid keys on its raiding tab, which glides down to them as it shows.
    PurchaseManager::SetQueuePvpScoreState(PurchaseManager::PVPHubPosition::Keys);
    CloseNow();
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::PvPHub);
    }
}

void NotEnoughRaidKeysPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace vusk::game
