/*
 * Carries the player's choice from the event popups to whoever opened them, through callbacks that
 * the opener fills in. The two popups for a short wallet answer through one shared helper that
 * empties the callback first, and only then let their base class close or go to the store. The
 * purchase popup buys an assault itself, or loads the end question, hangs its own handler on it
 * and closes after it. Managers are looked up at each use, and a missing one skips the step that
 * needs it.
 */
#include "game/events/views/EventPopups.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/ui/text/SmartText.h"

#include <functional>
#include <utility>

namespace vusk::game {
namespace {

/// Tells the opener what the player chose, once: a later tap, or the key, finds nobody left to tell.
template <typename Decision>
void AnswerOnce(std::function<void(Decision)>& reply, Decision decision) {
    // The callback is emptied before it is called, so an opener that closes the popup from inside
    // its own handler does not get a second answer.
    if (const auto opener = std::exchange(reply, nullptr)) {
        opener(decision);
    }
}

/// The back key closes the popup as its close button does, and is taken.
bool CloseOnBack(Popup& popup) {
    // Close is virtual, so back on a popup with its own Close also sends DontBuy. A popup that is
    // no longer open is left alone, but the key still counts as handled.
    if (popup.IsOpen()) {
        popup.Close();
    }
    return true;
}

} // namespace

void PVEMatchmakingPopup::Describe(engine::Type<PVEMatchmakingPopup>& type) {
    type.Base<Popup>().Action("OkayButtonPressed", &PVEMatchmakingPopup::OkayButtonPressed);
}

bool PVEMatchmakingPopup::BackPressed() {
    return CloseOnBack(*this);
}

void EventNotEnoughGemsPopup::Describe(engine::Type<EventNotEnoughGemsPopup>& type) {
    type.Base<NotEnoughGemsPopup>().Action("Store", &EventNotEnoughGemsPopup::Store);
}

void EventNotEnoughGemsPopup::Close() {
    AnswerOnce(Reply, Decision::DontBuy);
    NotEnoughGemsPopup::Close();
}

bool EventNotEnoughGemsPopup::BackPressed() {
    return CloseOnBack(*this);
}

void EventNotEnoughGemsPopup::Store() {
    // Buy has to go out before the base class acts: should that close the popup, Close finds the
    // callback empty and cannot send DontBuy after it.
    AnswerOnce(Reply, Decision::Buy);
    NotEnoughGemsPopup::Store();
}

void EventNotEnoughLotusPopup::Describe(engine::Type<EventNotEnoughLotusPopup>& type) {
    type.Base<NotEnoughRaidKeysPopup>().Action("Store", &EventNotEnoughLotusPopup::Store);
}

void EventNotEnoughLotusPopup::Close() {
    AnswerOnce(Reply, Decision::DontBuy);
    Popup::Close();
}

bool EventNotEnoughLotusPopup::BackPressed() {
    return CloseOnBack(*this);
}

void EventNotEnoughLotusPopup::Store() {
    AnswerOnce(Reply, Decision::Buy);
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        screens->ToggleUI(UIState::ShowTopCurrencyAndBottomBar);
    }
    NotEnoughRaidKeysPopup::Store();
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
    // Closing starts before the answer, because a yes makes the purchase popup look for this
    // question and wait until it has closed.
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

void EventPurchaseAssaultPopup::Describe(engine::Type<EventPurchaseAssaultPopup>& type) {
    using P = EventPurchaseAssaultPopup;
    type.Base<Popup>()
        .Field("gemCost", &P::m_gemCost)
        .Action("Gems", &P::Gems)
        .Action("EndEntry", &P::EndEntry)
        .Action("EndEntryRoutine", &P::EndEntryRoutine);
}

void EventPurchaseAssaultPopup::OnPopupLoaded() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    if (m_gemCost && events) {
        m_gemCost->SetText(std::to_string(static_cast<long long>(events->DetermineCostToAssault())));
    }
}

void EventPurchaseAssaultPopup::Gems() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    // A missing manager counts as not bought, just like a refused purchase.
    const bool bought = events && events->BuyAssault();
    if (ClearPendingPurchaseAssault) {
        // The flag means still pending, so it is the reverse of the result: a purchase that went
        // through sends false, a failed one true.
        ClearPendingPurchaseAssault(!bought);
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    CloseNow();
    // An assault is paid in raid keys, so a wallet that falls short is told so and led to where keys are sold.
    if (!bought && screens) {
        screens->ShowPopup(PopupType::EventNotEnoughLotus);
    }
}

void EventPurchaseAssaultPopup::EndEntry() {
    // This is the same false that follows a purchase. It says that no purchase is pending, not
    // that one was made.
    if (ClearPendingPurchaseAssault) {
        ClearPendingPurchaseAssault(false);
    }
    Close();
}

void EventPurchaseAssaultPopup::EndEntryRoutine() {
    StartRoutine(AskToEnd());
}

engine::Routine EventPurchaseAssaultPopup::AskToEnd() {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await screens->LoadPopupAysnc(PopupType::EventEndEntry, loaded);
    // Wherever it lies: a view that came by itself in the same frame may lie over the question.
    if (auto* question = dynamic_cast<EventEndEntryPopup*>(loaded.Get())) {
        // The answer comes in a later frame, so the handler holds a Ref and tests it before
        // calling back into the purchase popup.
        question->GiveResponse = [self = engine::Ref<EventPurchaseAssaultPopup>(this)](bool isEnd) {
            if (self) {
                self->GetResponse(isEnd);
            }
        };
    }
}

// A no changes nothing here, and the offer stays open behind the question.
void EventPurchaseAssaultPopup::GetResponse(bool isEnd) {
    if (isEnd) {
        StartRoutine(CloseAfterEnd());
    }
}

engine::Routine EventPurchaseAssaultPopup::CloseAfterEnd() {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    // If the question is no longer the current popup there is nothing to wait for, and the offer
    // closes at once.
    if (auto* question = screens ? screens->GetCurrentPopup<EventEndEntryPopup>() : nullptr) {
        co_await question->WaitForClose();
    }
    CloseNow();
}

void EventRevivePopup::Describe(engine::Type<EventRevivePopup>& type) {
    type.Base<Popup>().Action("Store", &EventRevivePopup::Store);
}

// Shows nothing and ignores its arguments; a caller that awaits it goes on after one frame.
engine::Routine EventRevivePopup::ShowRoutine(std::string /*impressionName*/, std::string /*category*/,
                                              std::string /*subcategory*/) {
    co_await engine::NextFrame();
}

} // namespace vusk::game
