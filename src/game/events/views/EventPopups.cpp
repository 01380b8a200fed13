#include "game/events/views/EventPopups.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void PVEMatchmakingPopup::Describe(engine::Type<PVEMatchmakingPopup>& type) {
    type.Base<Popup>().Action("OkayButtonPressed", &PVEMatchmakingPopup::OkayButtonPressed);
}

bool PVEMatchmakingPopup::BackPressed() {
    if (IsOpen()) {
        Close();
    }
    return true;
}

void EventNotEnoughGemsPopup::Describe(engine::Type<EventNotEnoughGemsPopup>& type) {
    type.Base<Popup>().Action("Store", &EventNotEnoughGemsPopup::Store);
}

void EventNotEnoughGemsPopup::Close() {
    if (Reply) {
        Reply(Decision::DontBuy);
    }
    Popup::Close();
}

void EventNotEnoughGemsPopup::Store() {
    if (Reply) {
        Reply(Decision::Buy);
    }
    Reply = nullptr;
    CloseNow();
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Gems);
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->StartRoutine(StorePopup::ShowRoutine("", CTAAnalyticGenerator::CTACategory::IAP, ""));
    }
}

void EventNotEnoughLotusPopup::Describe(engine::Type<EventNotEnoughLotusPopup>& type) {
    type.Base<Popup>().Action("Store", &EventNotEnoughLotusPopup::Store);
}

void EventNotEnoughLotusPopup::Close() {
    if (Reply) {
        Reply(Decision::DontBuy);
    }
    Reply = nullptr;
    Popup::Close();
}

void EventNotEnoughLotusPopup::Store() {
    if (Reply) {
        Reply(Decision::Buy);
    }
    Reply = nullptr;
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (screens) {
        screens->ToggleUI(UIState::ShowTopCurrencyAndBottomBar);
    }
    CloseNow();
    // The hub sells raid keys on its raiding tab.
    if (screens) {
        screens->ShowPopup(PopupType::PvPHub);
    }
}

void EventEndEntryPopup::Describe(engine::Type<EventEndEntryPopup>& type) {
    type.Base<Popup>().Action("EndYes", &EventEndEntryPopup::EndYes).Action("EndNo", &EventEndEntryPopup::EndNo);
}

void EventEndEntryPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void EventEndEntryPopup::EndYes() {
    Close();
    if (GiveResponse) {
        GiveResponse(true);
    }
}

void EventEndEntryPopup::EndNo() {
    Close();
    if (GiveResponse) {
        GiveResponse(false);
    }
}

} // namespace vusk::game
