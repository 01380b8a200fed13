/*
 * Runs two popups: one asks how the game is going and leads on to rating or support, the other
 * asks for leave to send reminders. The first is a small state machine: loading puts it in
 * HowsItGoing, a thumb moves it to RateGame or GiveFeedback, and SetState keeps the screens in
 * step. Answers that settle the question reach the matching trigger through ManagerCollection and
 * set its count to SWITCHED_OFF. Managers are looked up at the moment of use, and a missing one
 * only skips its own step.
 */
#include "game/social/RateGamePopup.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/social/Links.h"
#include "game/social/PopupTrigger.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/tessix/services/User.h"

#include <cmath>

namespace vusk::game {
namespace {

// Null covers both a missing manager and a platform with no current user, so callers need only one
// test.
const Vorlan::Tessix::User* PlatformUser() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->CurrentTessixUser() : nullptr;
}

/// As a tap on it would; without the button, the popup's own close does.
void Press(const engine::Ref<ZVKButton>& button, Popup& popup) {
    // With a button present, closing is left to its click; Close is not called here as well.
    if (ZVKButton* pressed = button.Get()) {
        pressed->OnPointerClick(engine::PointerEvent{});
    } else {
        popup.Close();
    }
}

} // namespace

// The first screen is spelt howsItGoing but its button howItGoing; the strings follow the members,
// so keep both spellings.
void RateGamePopup::Describe(engine::Type<RateGamePopup>& type) {
    type.Base<Popup>()
        .Field("howsItGoingScreen", &RateGamePopup::m_howsItGoingScreen)
        .Field("rateGameScreen", &RateGamePopup::m_rateGameScreen)
        .Field("giveFeedBackScreen", &RateGamePopup::m_giveFeedBackScreen)
        .Field("howItGoingScreenCloseButton", &RateGamePopup::m_howItGoingScreenCloseButton)
        .Field("rateGameScreenCloseButton", &RateGamePopup::m_rateGameScreenCloseButton)
        .Field("giveFeedBackScreenCloseButton", &RateGamePopup::m_giveFeedBackScreenCloseButton)
        .Action("ThumbsUpOnClick", &RateGamePopup::ThumbsUpOnClick)
        .Action("ThumbsDownOnClick", &RateGamePopup::ThumbsDownOnClick)
        .Action("RateThisGame", &RateGamePopup::RateThisGame)
        .Action("ShowSupportPage", &RateGamePopup::ShowSupportPage);
}

void RateGamePopup::OnPopupLoaded() {
    Popup::OnPopupLoaded();
    SetState(State::HowsItGoing);
    Tracking::SendRateGameEvent(Tracking::RateGameStates::PreRateGamePopup);
}

// Shows the screen that matches the state and hides the other two. A screen that is not set is
// skipped, but the state still changes, and BackPressed picks its button by that state.
void RateGamePopup::SetState(State state) {
    m_popState = state;
    const auto show = [](const engine::Ref<engine::Node>& screen, bool shown) {
        if (screen) {
            screen->SetActive(shown);
        }
    };
    show(m_howsItGoingScreen, state == State::HowsItGoing);
    show(m_rateGameScreen, state == State::RateGame);
    show(m_giveFeedBackScreen, state == State::GiveFeedback);
}

void RateGamePopup::SwitchOff() {
    if (const auto trigger = ManagerCollection::Get<RateGameTrigger>()) {
        trigger->DisableTriggers();
    }
}

void RateGamePopup::ThumbsUpOnClick() {
    SetState(State::RateGame);
    Tracking::SendRateGameEvent(Tracking::RateGameStates::ClicksThumbsUp);
    Tracking::SendRateGameEvent(Tracking::RateGameStates::SeesRateGame);
}

// The trigger goes off at the thumb itself, so leaving the next screen without a tap on support
// still counts as an answer. A thumbs up waits for RateThisGame before it does the same.
void RateGamePopup::ThumbsDownOnClick() {
    SetState(State::GiveFeedback);
    SwitchOff();
}

void RateGamePopup::RateThisGame() {
    const Vorlan::Tessix::User* user = PlatformUser();
    // Leaving here keeps the popup open and the trigger on, so the player can tap again.
    if (!user) {
        return;
    }
    // The added text starts with an ampersand, so the link must already have begun its query.
    Links::Open(Links::RateGame() + Format("&currentid={0}", user->TessixID()));
    SwitchOff();
    Close();
    Tracking::SendRateGameEvent(Tracking::RateGameStates::OptsToRateGame);
}

// There is no SwitchOff here because ThumbsDownOnClick has already done it on the way to this
// screen.
void RateGamePopup::ShowSupportPage() {
    const Vorlan::Tessix::User* user = PlatformUser();
    if (!user) {
        return;
    }
    const double uptime = Round(engine::Time::UnscaledNow());
    Links::Open(Links::CustomerSupport() +
                Format("&currentid={0}&memused=unknown&memfree=unknown&totalmemused=unknown&uptime={1:0}",
                       user->TessixID(), uptime));
    Close();
}

bool RateGamePopup::BackPressed() {
    // A press that arrives while the popup is not open does nothing, yet is still reported as
    // taken.
    if (IsOpen()) {
        switch (m_popState) {
        case State::HowsItGoing: Press(m_howItGoingScreenCloseButton, *this); break;
        case State::RateGame: Press(m_rateGameScreenCloseButton, *this); break;
        case State::GiveFeedback: Press(m_giveFeedBackScreenCloseButton, *this); break;
        }
    }
    return true;
}

void EnableNotificationsPopup::Describe(engine::Type<EnableNotificationsPopup>& type) {
    type.Base<Popup>()
        .Field("backButton", &EnableNotificationsPopup::m_backButton)
        .Action("OnYesClicked", &EnableNotificationsPopup::OnYesClicked)
        .Action("OnNoClicked", &EnableNotificationsPopup::OnNoClicked);
}

void EnableNotificationsPopup::OnPopupLoaded() {
    Popup::OnPopupLoaded();
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
    Tracking::SendPushPermissionsEvent(Tracking::EnableNotifications::PresentedWithDialog);
}

void EnableNotificationsPopup::OnYesClicked() {
    Vorlan::PushNotifications& push = Vorlan::PushNotifications::Instance();
    push.SetAllowed(true);
    push.RegisterDevice();
    Tracking::SendPushPermissionsEvent(Tracking::EnableNotifications::EnablesNotifications);
    // Only a yes switches the trigger off; OnNoClicked leaves its count alone.
    if (const auto trigger = ManagerCollection::Get<EnableNotificationsTrigger>()) {
        trigger->DisableTriggers();
    }
    Close();
}

void EnableNotificationsPopup::OnNoClicked() {
    // The device keeps the answer: a decline turns reminders off for this player until they agree.
    Vorlan::PushNotifications::Instance().SetAllowed(false);
    Close();
}

bool EnableNotificationsPopup::BackPressed() {
    if (IsOpen()) {
        Press(m_backButton, *this);
    }
    return true;
}

} // namespace vusk::game
