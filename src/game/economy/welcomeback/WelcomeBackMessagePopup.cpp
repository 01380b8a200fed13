/*
 * Tells the player what was earned while away and offers to pay it a second time for watching a
 * video. Populate fills in the texts, while CheckConnectionState, started on creation, waits for a
 * video and then swaps the loading button for the real one. A press goes through DoubleEarnings to
 * IVIDoubleEarnings, which pays the reward. These steps share m_doublerState, which goes from
 * Offered to Watching, then to Doubled, or back to Offered if no reward was due.
 */
#include "game/economy/welcomeback/WelcomeBackMessagePopup.h"

#include "engine/animation/Animator.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using CountType = CTAAnalyticGenerator::CountType;

namespace {

constexpr std::string_view GOLD_ICON = "<img=soft/>";
constexpr int PRECISION = 2;

std::string Gold(double amount, bool shortSuffix) {
    return std::string(GOLD_ICON) + NumberFormatter::CurrencyToString(amount, PRECISION, shortSuffix, false);
}

// Counts as offline when there is no online service manager.
bool IsConnected() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->IsInternetConnected(true);
}

void PlayOpenSound() {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace

void WelcomeBackMessagePopup::Describe(engine::Type<WelcomeBackMessagePopup>& type) {
    using Self = WelcomeBackMessagePopup;
    type.Base<Popup>()
        .Field("messageText", &Self::m_messageText)
        .Field("rewardText", &Self::m_rewardText)
        .Field("rewardOverlayText", &Self::m_rewardOverlayText)
        .Field("iviRewardOverlayText", &Self::m_iviRewardOverlayText)
        .Field("oldAmountText", &Self::m_oldAmountText)
        .Field("curAmountText", &Self::m_curAmountText)
        .Field("realAmountText", &Self::m_realAmountText)
        .Field("earnRateText", &Self::m_earnRateText)
        .Field("debugPanel", &Self::m_debugPanel)
        .Field("offlineBtn", &Self::m_offlineBtn)
        .Field("videoLoadingBtn", &Self::m_videoLoadingBtn)
        .Field("normalBtn", &Self::m_normalBtn)
        .Field("doubledNode", &Self::m_doubledNode)
        .Action("DoubleEarnings", &Self::DoubleEarnings);
}

void WelcomeBackMessagePopup::OnCreate() {
    Popup::OnCreate();
    PlayOpenSound();
    StartRoutine(CheckConnectionState());
}

engine::Routine WelcomeBackMessagePopup::CheckConnectionState() {
    // Read once here, and the buttons go by this value from then on; IVIDoubleEarnings asks afresh
    // when the player presses.
    m_isConnected = IsConnected();
    UIExtensions::SetVisible(m_offlineBtn.Get(), !m_isConnected);
    UIExtensions::Show(m_videoLoadingBtn.Get());
    UIExtensions::Hide(m_normalBtn.Get());
    const auto advertising = ManagerCollection::Get<AdvertisingManager>();
    // A missing advertising manager ends the wait at once, since it could never become ready; the
    // test below then leaves the video button hidden.
    co_await engine::Until([advertising] { return !advertising || advertising->IsVideoReady(); });
    // The wait can be long, so the state is tested again: the video button must not come back over
    // an offer already taken up.
    if (advertising && m_doublerState == DoublerState::Offered) {
        ShowVideoButtons();
    }
}

void WelcomeBackMessagePopup::ShowVideoButtons() {
    UIExtensions::Hide(m_videoLoadingBtn.Get());
    // A ready video isn't enough: without a connection both video buttons stay hidden and the
    // offline one stands alone.
    UIExtensions::SetVisible(m_normalBtn.Get(), m_isConnected);
}

void WelcomeBackMessagePopup::Populate(const Profile::AwayEarnings& awayEarnings) {
    m_earnings = awayEarnings;
    // Another absence may fill a popup whose last one was doubled: the new one may be doubled in its turn.
    if (m_doublerState == DoublerState::Doubled) {
        m_doublerState = DoublerState::Offered;
        ShowDoubled(false);
        if (const auto advertising = ManagerCollection::Get<AdvertisingManager>();
            advertising && advertising->IsVideoReady()) {
            ShowVideoButtons();
        } else {
            UIExtensions::Show(m_videoLoadingBtn.Get());
        }
    }
    // The message takes two parameters in this order, the time away and the amount, here without
    // the gold icon.
    UIExtensions::SetLocalisedTextParams(m_messageText.Get(),
                                         {TimeFormatter::TimeToString(m_earnings.timeAway, 0),
                                          NumberFormatter::CurrencyToString(m_earnings.earnings, PRECISION, false)});
    UIExtensions::SetText(m_rewardText.Get(), Gold(m_earnings.earnings, false));
    UIExtensions::SetText(m_rewardOverlayText.Get(), Gold(m_earnings.earnings, false));
    // Shows the total with the video's reward: earnings of 500 read as 1000.
    UIExtensions::SetText(m_iviRewardOverlayText.Get(), Gold(2 * m_earnings.earnings, false));
    UIExtensions::SetText(m_oldAmountText.Get(), Gold(m_earnings.beforeCurrency, true));
    UIExtensions::SetText(m_curAmountText.Get(), Gold(m_earnings.curCurrency, true));
    // Reads the wallet as it is now, unlike the two amounts above, which come from the record of
    // the absence. The profile must exist by this point.
    UIExtensions::SetText(m_realAmountText.Get(),
                          Gold(Profile::Instance()->GetWallet(Currency::SoftCurrency).Value(), true));
    UIExtensions::SetText(m_earnRateText.Get(), Gold(m_earnings.offlineCurrencyPerSecond, true) + "/s");
    UIExtensions::Hide(m_debugPanel.Get());
    CTAAnalyticGenerator::SendDoublerGoldIVIEvent(CountType::Impression);
}

void WelcomeBackMessagePopup::DoubleEarnings() {
    // A second press while the video runs, or after the double was paid, must not pay the absence again.
    if (m_doublerState != DoublerState::Offered) {
        return;
    }
    CTAAnalyticGenerator::SendDoublerGoldIVIEvent(CountType::Conversion);
    // Hands over a copy of the earnings, so a Populate during the video can't change the amount
    // this press pays.
    StartRoutine(IVIDoubleEarnings(m_earnings));
}

engine::Routine WelcomeBackMessagePopup::IVIDoubleEarnings(Profile::AwayEarnings earnings) {
    const auto advertising = ManagerCollection::Get<AdvertisingManager>();
    // Leaves the state at Offered, so the player can press again once the connection is back.
    if (!IsConnected() || !advertising) {
        co_return;
    }
    // Must be set before the wait below, as it is what makes DoubleEarnings turn away further
    // presses while the video runs.
    m_doublerState = DoublerState::Watching;
    CTAAnalyticGenerator::SendDoublerGoldIVICompletionEvent(CountType::Impression);
    co_await advertising->WatchVideoRoutine(AdvertisingManager::AdsTrigger::NONE);

    advertising->CacheVideo(false);
    if (!advertising->IsEntitledToReward()) {
        // A video that earned no reward reopens the offer. The buttons need no change, for nothing
        // has hidden them since the press.
        m_doublerState = DoublerState::Offered;
        co_return;
    }
    // Closes the offer before paying, and stays so until Populate brings another absence.
    m_doublerState = DoublerState::Doubled;
    // Adds the earnings once, not the doubled total on the overlay: for 500 earned, the overlay
    // reads 1000 and the wallet gains 500.
    Profile::Instance()->GetWallet(Currency::SoftCurrency).Add(earnings.earnings, EconomyTracking::Context::Room);
    if (const auto presents = PresentManager::Instance()) {
        presents->UserWatchedIVI();
    }
    CTAAnalyticGenerator::SendDoublerGoldIVICompletionEvent(CountType::Impression);
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::IVI, Tracking::Button::ButtonActionSucceeds);
    ShowDoubled(true);
    PlayOpenSound();
}

// Going back restores just the offline button, because the choice between the video and loading
// buttons depends on the video and is left to Populate.
void WelcomeBackMessagePopup::ShowDoubled(bool doubled) {
    if (doubled) {
        UIExtensions::Hide(m_normalBtn.Get());
        UIExtensions::Hide(m_videoLoadingBtn.Get());
        UIExtensions::Hide(m_offlineBtn.Get());
    } else {
        UIExtensions::SetVisible(m_offlineBtn.Get(), !m_isConnected);
    }
    UIExtensions::SetVisible(m_doubledNode.Get(), doubled);
    if (auto* animator = GetComponent<engine::Animator>()) {
        const engine::AnimatorId ivi("IVI");
        // The parameter is optional: an animator without it is left alone, and the doubled node
        // alone marks the change.
        if (animator->HasParameter(ivi)) {
            animator->SetBool(ivi, doubled);
        }
    }
}

// Plays the same sound as opening and doubling do.
void WelcomeBackMessagePopup::Close() {
    Popup::Close();
    PlayOpenSound();
}

} // namespace vusk::game
