/*
 * Plays a sound once loaded, and binds the action named Store to a handler that swaps this popup
 * for the store.
 */
#include "game/store/NotEnoughGoldPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void NotEnoughGoldPopup::Describe(engine::Type<NotEnoughGoldPopup>& type) {
    type.Base<Popup>().Action("Store", &NotEnoughGoldPopup::Store);
}

void NotEnoughGoldPopup::Store() {
    // Queued before the store is started, because the ShowRoutine call carries no position.
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Gold);
    Close();
    // The scene manager runs the routine, as this popup is already closing; without it the popup
    // just closes.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->StartRoutine(StorePopup::ShowRoutine("", CTAAnalyticGenerator::CTACategory::IAP, ""));
    }
}

void NotEnoughGoldPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace vusk::game
