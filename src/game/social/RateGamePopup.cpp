#include "game/social/RateGamePopup.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/social/Links.h"
#include "game/social/PopupTrigger.h"
#include "vorlan/notifications/PushNotifications.h"
#include "vorlan/tessix/services/User.h"

#include <cmath>

namespace vusk::game {
namespace {

const Vorlan::Tessix::User* PlatformUser() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->CurrentTessixUser() : nullptr;
}

} // namespace

void RateGamePopup::Describe(engine::Type<RateGamePopup>& type) {
    type.Base<Popup>()
        .Field("howsItGoingScreen", &RateGamePopup::m_howsItGoingScreen)
        .Field("rateGameScreen", &RateGamePopup::m_rateGameScreen)
        .Field("giveFeedBackScreen", &RateGamePopup::m_giveFeedBackScreen)
        .Action("ThumbsUpOnClick", &RateGamePopup::ThumbsUpOnClick)
        .Action("ThumbsDownOnClick", &RateGamePopup::ThumbsDownOnClick)
        .Action("RateThisGame", &RateGamePopup::RateThisGame)
        .Action("ShowSupportPage", &RateGamePopup::ShowSupportPage);
}

void RateGamePopup::OnPopupLoaded() {
    Popup::OnPopupLoaded();
    SetState(State::HowsItGoing);
}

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
}

void RateGamePopup::ThumbsDownOnClick() {
    SetState(State::GiveFeedback);
    SwitchOff();
}

void RateGamePopup::RateThisGame() {
    const Vorlan::Tessix::User* user = PlatformUser();
    if (!user) {
        return;
    }
    Links::Open(Links::RateGame() + Format("&currentid={0}", user->TessixID()));
    SwitchOff();
    Close();
}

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
    if (IsOpen()) {
        Close();
    }
    return true;
}

void EnableNotificationsPopup::Describe(engine::Type<EnableNotificationsPopup>& type) {
    type.Base<Popup>()
        .Action("OnYesClicked", &EnableNotificationsPopup::OnYesClicked)
        .Action("OnNoClicked", &EnableNotificationsPopup::OnNoClicked);
}

void EnableNotificationsPopup::OnPopupLoaded() {
    Popup::OnPopupLoaded();
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

void EnableNotificationsPopup::OnYesClicked() {
    Vorlan::PushNotifications& push = Vorlan::PushNotifications::Instance();
    push.SetAllowed(true);
    push.RegisterDevice();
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
        OnNoClicked();
    }
    return true;
}

} // namespace vusk::game
