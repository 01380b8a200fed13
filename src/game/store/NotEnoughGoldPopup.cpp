#include "game/store/NotEnoughGoldPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"

namespace vusk::game {

void NotEnoughGoldPopup::Describe(engine::Type<NotEnoughGoldPopup>& type) {
    type.Base<Popup>();
}

void NotEnoughGoldPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace vusk::game
