/*
 * Runs the popup where a video or gems buy a wheel spin or more time on the running multiplier.
 * WatchGenericVideo checks the connection and takes any payment, VideoRoutine waits for the video
 * and pays out, and SpinRoutine rolls, turns the wheel and activates the result. What is on screen
 * comes from RefreshState, which shows one charger state and then refreshes the extend buttons,
 * the texts and the timer. Taps are blocked through BlockInput from the start of the video until
 * the reward has been given.
 */
#include "game/economy/supercharger/views/SuperChargerPopup.h"

#include "base/ScopeExit.h"
#include "engine/Time.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/economy/supercharger/views/IVIWheelAnimationController.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/InvestorManager.h"
#include "game/profile/Profile.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/store/StorePopup.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::Localisation;
using Vorlan::ZVKLog;
using Mode = AdvertisingManager::AdvertisingMode;
using Count = CTAAnalyticGenerator::CountType;
using enum Tracking::Button;

namespace {

constexpr auto IVI = FunnelData::FunnelType::IVI;

template <class T>
void SetVisible(const engine::Ref<T>& target, bool visible) {
    UIExtensions::SetVisible(target, visible);
}

} // namespace

void SuperChargerPopup::SuperChargerStates::Describe(engine::Type<SuperChargerStates>& type) {
    type.Field("offlineState", &SuperChargerStates::OfflineState)
        .Field("noVideoState", &SuperChargerStates::NoVideoState)
        .Field("waitingForVideoState", &SuperChargerStates::WaitingForVideoState)
        .Field("watchToSpinState", &SuperChargerStates::WatchToSpinState)
        .Field("watchToRespinState", &SuperChargerStates::WatchToRespinState)
        .Field("watchToRespinCTAState", &SuperChargerStates::WatchToRespinCTAState)
        .Field("poweringUpState", &SuperChargerStates::PoweringUpState)
        .Field("spinAvailableState", &SuperChargerStates::SpinAvailableState)
        .Field("spinningState", &SuperChargerStates::SpinningState)
        .Field("payToSpinButton", &SuperChargerStates::PayToSpinButton)
        .Field("payToRespinButton", &SuperChargerStates::PayToRespinButton)
        .Field("respinMaxedButton", &SuperChargerStates::RespinMaxedButton);
}

void SuperChargerPopup::ExtendStates::Describe(engine::Type<ExtendStates>& type) {
    type.Field("offlineState", &ExtendStates::offlineState)
        .Field("canExtendState", &ExtendStates::canExtendState)
        .Field("extendMaxedState", &ExtendStates::extendMaxedState);
}

// Some keys differ from their members: infoInactive, for example, fills m_multiplerInfoDeactive.
void SuperChargerPopup::Describe(engine::Type<SuperChargerPopup>& type) {
    using P = SuperChargerPopup;
    type.Base<Popup>()
        .Field("states", &P::m_states)
        .Field("extendButtons", &P::m_extendButtons)
        .Field("payToSpinCostText", &P::m_payToSpinCostText)
        .Field("payToRespinCostText", &P::m_payToRespinCostText)
        .Field("multiplier2x", &P::m_2xMultipler)
        .Field("multiplier3x", &P::m_3xMultipler)
        .Field("multiplier4x", &P::m_4xMultipler)
        .Field("multiplier2xText", &P::m_2xMultiplerText)
        .Field("multiplier3xText", &P::m_3xMultiplerText)
        .Field("multiplier4xText", &P::m_4xMultiplerText)
        .Field("timerInfo", &P::m_multiplerTimerInfo)
        .Field("timerExtendedInfo", &P::m_multiplerTimerExtendedInfo)
        .Field("infoExtended", &P::m_multiplerInfoExtended)
        .Field("infoActive", &P::m_multiplerInfoActive)
        .Field("infoInactive", &P::m_multiplerInfoDeactive)
        .Field("wheel", &P::m_wheelAnimationController)
        .Field("investButton", &P::m_investButton)
        .Field("investText", &P::m_investText)
        .Action("WatchVideo", &P::WatchVideo)
        .Action("WatchVideoExtend", &P::WatchVideoExtend)
        .Action("Spin", &P::Spin)
        .Action("GoToStore", &P::GoToStore);
}

void SuperChargerPopup::OnCreate() {
    Popup::OnCreate();
    m_superCharger = ManagerCollection::Get<SuperChargerManager>();
    // RefreshState compares the position in this list with the number of the State value, so the
    // order here must follow that enum exactly. A node moved here alone would appear for the wrong
    // state.
    m_chargerStates = {m_states.OfflineState,     m_states.NoVideoState,       m_states.WaitingForVideoState,
                       m_states.WatchToSpinState, m_states.WatchToRespinState, m_states.WatchToRespinCTAState,
                       m_states.PoweringUpState,  m_states.SpinAvailableState, m_states.SpinningState,
                       m_states.PayToSpinButton,  m_states.PayToRespinButton,  m_states.RespinMaxedButton};
    RefreshInfo();
}

void SuperChargerPopup::OnStart() {
    m_advertisingManager = ManagerCollection::Get<AdvertisingManager>();
    // The listener added next hears only later changes, so the current availability is applied by
    // hand. The advertising manager must already be set, because IsOffline reads its mode.
    OnVideoStateChanged(m_advertisingManager->CurrentVideoAvailability());
    m_advertisingManager->OnVideoAvailabilityChanged.Add(this, &SuperChargerPopup::OnVideoStateChanged);
    m_superCharger->OnFreeSpinsChanged.Add(this, &SuperChargerPopup::OnFreeSpinsChanged);
    m_superCharger->RefreshGemCost();
    // A fetch that is already under way is left alone, except in ImmediateRewards mode.
    if (m_advertisingManager->CurrentVideoAvailability() != VideoAvailability::FetchingVideo ||
        m_advertisingManager->Mode() == Mode::ImmediateRewards) {
        m_advertisingManager->CacheVideo(true);
    }
    if (m_investButton) {
        const auto areas = ManagerCollection::Get<GameAreaManager>();
        // A missing area manager counts as a closed store here, unlike in IVIDisplay::IsUnlocked,
        // where it counts as unlocked.
        if (!areas || !areas->GetArea(GameAreas::IAPStore).IsAvailable()) {
            m_investButton->SetState(ButtonStates::Disabled);
        } else {
            m_investButton->SetState(InvestorManager::IsInvestor() ? ButtonStates::Normal : ButtonStates::CTA);
        }
    }
    if (!InvestorManager::IsInvestor()) {
        CTAAnalyticGenerator::SendSubscriptionEvent(CTAAnalyticGenerator::CTACategory::Wheel,
                                                    CTAAnalyticGenerator::SubscriptionSubCategory::ROW,
                                                    Count::Impression);
    }
    RefreshCarrotText();
}

// Multiplier changes are heard only while the popup is enabled. The free-spin and video listeners
// instead last from OnStart to OnDestroy.
void SuperChargerPopup::OnEnable() {
    if (m_superCharger) {
        m_superCharger->OnMultiplierChanged.Add(this, &SuperChargerPopup::RefreshIVIUI);
    }
}

void SuperChargerPopup::OnDisable() {
    if (m_superCharger) {
        m_superCharger->OnMultiplierChanged.Remove(this, &SuperChargerPopup::RefreshIVIUI);
    }
}

void SuperChargerPopup::OnUpdate() {
    // Redraws the countdown every frame while a multiplier runs. Once the raw value falls back to
    // 1 this stops, and the change to the inactive view comes through RefreshIVIUI.
    if (m_superCharger && m_superCharger->RawMultiplierBonus() > 1) {
        RefreshInfo();
    }
}

void SuperChargerPopup::OnDestroy() {
    // Does nothing unless this popup still holds the block.
    BlockInput(false);
    if (m_superCharger) {
        m_superCharger->OnFreeSpinsChanged.RemoveAll(this);
    }
    // Unset if the popup is destroyed before OnStart has run.
    if (m_advertisingManager) {
        m_advertisingManager->OnVideoAvailabilityChanged.RemoveAll(this);
        if (m_advertisingManager->CurrentVideoAvailability() != VideoAvailability::FetchingVideo) {
            m_advertisingManager->CacheVideo(false);
        }
    }
}

// Reads the advertising manager, so it may be called only once OnStart has set it.
// ImmediateRewards mode never counts as offline, whatever the connection.
bool SuperChargerPopup::IsOffline() const {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return (!online || !online->IsInternetConnected(true)) && m_advertisingManager->Mode() != Mode::ImmediateRewards;
}

// Chooses the state in order of priority: a free spin in hand comes before everything, even a lost
// connection, then offline, then the availability of a video. Only VideoReady goes on to the
// offers below the switch.
void SuperChargerPopup::OnVideoStateChanged(VideoAvailability availability) {
    if (m_superCharger->HasFreeSpin()) {
        RefreshState(State::SpinAvailable);
        return;
    }
    if (IsOffline()) {
        RefreshState(State::Offline);
        // Must follow RefreshState, which ends by setting the extend buttons from the manager and
        // would overwrite the offline look.
        RefreshExtend(SubState::Offline);
        return;
    }
    switch (availability) {
    case VideoAvailability::FetchingVideo:
        RefreshState(State::WaitingForVideo);
        RefreshExtend(SubState::NONE);
        return;
    case VideoAvailability::NoVideos:
        RefreshState(State::NoVideos);
        RefreshExtend(SubState::Offline);
        return;
    case VideoAvailability::VideoReady: break;
    // Leaves the view as it is. WatchGenericVideo passes NONE when it finds the popup offline, and
    // the offline check above normally handles that call before it gets here.
    case VideoAvailability::NONE: return;
    }
    Tracking::SendButtonActionEvent(IVI, AccessedScreenWithButton);
    CTAAnalyticGenerator::SendWheelIVIEvent(Count::Impression);
    const int won = m_superCharger->RawMultiplierBonus();
    // Gem offers know two cases: a raw value of 1 offers a spin, and 2 or more a respin. For
    // videos, 2 gets the highlighted respin, 3 the plain one and 4 the maxed view.
    if (m_advertisingManager->Mode() == Mode::ImmediateRewards) {
        RefreshState(won < 2 ? State::PayToSpin : State::PayToRespin);
    } else if (won < 2) {
        RefreshState(State::WatchToSpin);
    } else if (won == 2) {
        RefreshState(State::WatchToRespinCTA);
    } else if (won == 3) {
        RefreshState(State::WatchToRespin);
    } else {
        RefreshState(State::RespinMaxed);
    }
    RefreshExtend(SubState::NONE);
}

void SuperChargerPopup::RefreshState(State state) {
    // Set before the refreshes below, because RefreshInfo reads it to decide whether gem prices
    // are written.
    m_currentChargerState = state;
    for (int index = 0; index < static_cast<int>(m_chargerStates.size()); ++index) {
        SetVisible(m_chargerStates[static_cast<std::size_t>(index)], index == static_cast<int>(state));
    }
    if (state == State::WatchToRespin || state == State::WatchToRespinCTA) {
        CTAAnalyticGenerator::SendWheelRespinEvent(Count::Impression);
    }
    RefreshCarrotText();
    RefreshExtend(SubState::NONE);
    RefreshInfo();
}

// NONE means that the manager decides between CanExtend and ExtendMaxed. Offline is passed in by
// callers, and SpinRoutine uses it as well, to take the extend offer away while the wheel turns.
void SuperChargerPopup::RefreshExtend(SubState subState) {
    if (subState == SubState::NONE) {
        subState = m_superCharger->CanExtend() ? SubState::CanExtend : SubState::ExtendMaxed;
    }
    for (const ExtendStates& group : m_extendButtons) {
        SetVisible(group.offlineState, subState == SubState::Offline);
        SetVisible(group.canExtendState, subState == SubState::CanExtend);
        SetVisible(group.extendMaxedState, subState == SubState::ExtendMaxed);
    }
    // An impression is counted only on the change into CanExtend, not on each refresh that stays
    // there. That is why m_currentSubstate is written last.
    if (subState == SubState::CanExtend && m_currentSubstate != SubState::CanExtend) {
        CTAAnalyticGenerator::SendWheelExtendEvent(Count::Impression);
        if (m_superCharger->NearMaxExtend()) {
            CTAAnalyticGenerator::SendWheelExtendMaxedEvent(Count::Impression);
        }
    }
    m_currentSubstate = subState;
}

// Called every frame while a multiplier runs, so it only sets texts and visibility and must stay
// cheap. The raw value selects the node, and the other value is what gets printed.
void SuperChargerPopup::RefreshInfo() {
    const int won = m_superCharger->RawMultiplierBonus();
    // The price texts are shared by both pay states and are left alone in the others.
    if (m_currentChargerState == State::PayToSpin || m_currentChargerState == State::PayToRespin) {
        const std::string price =
            "<img=premium/> " + NumberFormatter::CurrencyToString(m_superCharger->GetGemCost(), 0, false, false);
        for (const auto* texts : {&m_payToSpinCostText, &m_payToRespinCostText}) {
            for (const auto& text : *texts) {
                UIExtensions::SetText(text.Get(), price);
            }
        }
    }
    // With nothing running, the extended panel is hidden too, which ends the view that an
    // extension had opened.
    if (won < 2) {
        for (const auto* hidden :
             {&m_2xMultipler, &m_3xMultipler, &m_4xMultipler, &m_multiplerInfoExtended, &m_multiplerInfoActive}) {
            SetVisible(*hidden, false);
        }
        SetVisible(m_multiplerInfoDeactive, true);
        return;
    }
    // The 2x node is the starting choice. A value outside 2 to 4 is logged and still shown on that
    // node, with its number in the text.
    engine::Ref<engine::Node> chosen = m_2xMultipler;
    engine::Ref<Vorlan::SmartText> text = m_2xMultiplerText;
    if (won == 4 || won == 3) {
        chosen = won == 4 ? m_4xMultipler : m_3xMultipler;
        text = won == 4 ? m_4xMultiplerText : m_3xMultiplerText;
        for (const auto* other : {&m_2xMultipler, &m_3xMultipler, &m_4xMultipler}) {
            SetVisible(*other, false);
        }
    } else if (won != 2) {
        ZVKLog::Error("Supercharger not set up for {0}", won);
    } else {
        SetVisible(m_3xMultipler, false);
        SetVisible(m_4xMultipler, false);
    }
    SetVisible(chosen, true);
    // Raw 3 with an applied bonus of 6 shows the 3x node with the text 6x.
    UIExtensions::SetText(text.Get(), std::to_string(m_superCharger->MultiplierBonus()) + "x");
    // While the extended panel is open, the active and inactive panels are not touched. Otherwise
    // the next frame's refresh would bring the active panel back beside it.
    if (!m_multiplerInfoExtended || !m_multiplerInfoExtended->IsActive()) {
        SetVisible(m_multiplerInfoActive, true);
        SetVisible(m_multiplerInfoDeactive, false);
    }
    const std::string remaining = TimeFormatter::TimeToString(m_superCharger->MultiplierTimeRemaining(), 0);
    UIExtensions::SetText(m_multiplerTimerInfo.Get(), remaining);
    UIExtensions::SetText(m_multiplerTimerExtendedInfo.Get(), remaining);
}

void SuperChargerPopup::RefreshCarrotText() {
    if (!m_investText) {
        return;
    }
    const int won = m_superCharger->RawMultiplierBonus();
    std::string text;
    if (InvestorManager::IsInvestor()) {
        text = Localisation::Translate("SUBSCRIPTION_CARROT_WHEEL_SUBSCRIBED");
    } else if (won > 1) {
        // The parameter is twice the raw value, so a running 3 puts 6 into the text.
        text = Localisation::TranslateWithParameter("SUBSCRIPTION_CARROT_WHEEL_ACTIVE", {won * 2});
    } else {
        text = Localisation::Translate("SUBSCRIPTION_CARROT_WHEEL");
    }
    UIExtensions::SetText(m_investText.Get(), text);
}

// Handles a multiplier change. While one still runs, refreshing the texts is enough; once it has
// ended, the glow goes and the offer is worked out again.
void SuperChargerPopup::RefreshIVIUI() {
    RefreshInfo();
    if (m_superCharger->RawMultiplierBonus() > 1) {
        return;
    }
    if (m_wheelAnimationController) {
        m_wheelAnimationController->ClearGlows();
    }
    // Relies on the enum order. PoweringUp and Spinning come after WatchToRespinCTA, so a
    // multiplier that runs out during a video or a spin does not replace their view.
    if (m_currentChargerState <= State::WatchToRespinCTA && m_advertisingManager) {
        OnVideoStateChanged(m_advertisingManager->CurrentVideoAvailability());
    }
}

void SuperChargerPopup::OnFreeSpinsChanged() {
    // Reacts only when a spin is there to use. When none is left the view stays, and SpinRoutine
    // sets its own state.
    if (m_superCharger->HasFreeSpin()) {
        RefreshState(State::SpinAvailable);
    }
}

void SuperChargerPopup::BlockInput(bool block) {
    // The flag keeps disable and enable calls in pairs. Both routines, their scope guards and
    // OnDestroy may all ask for the same thing, and only a real change reaches the input manager.
    if (block == m_blocksInput) {
        return;
    }
    m_blocksInput = block;
    if (const auto input = ManagerCollection::Get<InputManager>()) {
        block ? input->DisableSystem(InputBlockFlags::IVIWheelSpin)
              : input->EnableSystem(InputBlockFlags::IVIWheelSpin);
    }
}

// Common start for a spin and an extension. The completion impressions are sent here, before it is
// known whether the video will be finished; their conversions follow in VideoRoutine once the
// reward is due.
void SuperChargerPopup::WatchGenericVideo(bool isExtend) {
    if (IsOffline()) {
        // The button was still on screen although the connection has gone, so the view is brought
        // up to date and nothing starts.
        OnVideoStateChanged(VideoAvailability::NONE);
        return;
    }
    Tracking::SendButtonActionEvent(IVI, PressesButton);
    CTAAnalyticGenerator::SendWheelIVIEvent(Count::Conversion);
    CTAAnalyticGenerator::SendWheelCompletionEvent(Count::Impression);
    if (isExtend) {
        CTAAnalyticGenerator::SendWheelExtendCompletionEvent(Count::Impression);
        if (m_superCharger->NearMaxExtend()) {
            CTAAnalyticGenerator::SendWheelExtendCompletionMaxedEvent(Count::Impression);
        }
    }
    // Time left on the multiplier makes this a respin for the statistics.
    if (m_superCharger->MultiplierTimeRemaining() > 0) {
        CTAAnalyticGenerator::SendWheelRespinCompletionEvent(Count::Impression);
    }
    switch (m_advertisingManager->Mode()) {
    case Mode::RewardsRequireVideos: StartRoutine(VideoRoutine(isExtend)); return;
    case Mode::ImmediateRewards: {
        Wallet& gems = Profile::Instance()->GetWallet(Currency::PremiumCurrency);
        // The price is taken before the routine starts. If Spend refuses, the shortfall popup
        // opens and neither a spin nor an extension begins. A spin and an extension cost the same.
        if (!gems.Spend(m_superCharger->GetGemCost(), EconomyTracking::Context::Gems_to_Wheel_Conversion)) {
            // The shortfall popup carries where it was opened from, for its way on to the gem store.
            StartRoutine(
                NotEnoughGemsPopup::ShowRoutine("Wheel_Not_Enough_Gems", NotEnoughGemsPopup::CTACategory::IAP, ""));
            return;
        }
        StartRoutine(VideoRoutine(isExtend));
        return;
    }
    case Mode::NoVideosAndNoRewards: return;
    }
}

// Chooses the view from a multiplier alone, without asking whether a video is available. Here 2
// and 3 both give the plain respin, while OnVideoStateChanged highlights the respin for 2.
void SuperChargerPopup::ShowStateForMultiplier(int multiplier) {
    if (multiplier == 4) {
        RefreshState(State::RespinMaxed);
    } else if (multiplier >= 2) {
        RefreshState(State::WatchToRespin);
    } else {
        RefreshState(State::WatchToSpin);
        return;
    }
    RefreshExtend(SubState::NONE);
}

// With a video at hand, the next offer appears at once. Otherwise one is requested, and the view
// follows when OnVideoAvailabilityChanged reports it.
void SuperChargerPopup::OfferNextVideo() {
    if (m_advertisingManager->IsVideoReady() && m_advertisingManager->CachedVideo()) {
        OnVideoStateChanged(VideoAvailability::VideoReady);
    } else {
        m_advertisingManager->CacheVideo(false);
    }
}

// Plays the video, then either hands over to SpinRoutine or extends the multiplier that ran at the
// start. Without entitlement the popup returns to the view for that multiplier and nothing is
// awarded.
engine::Routine SuperChargerPopup::VideoRoutine(bool isExtend) {
    // What ran when the player asked is what the video pays for, even if it ends while the video plays.
    const int held = m_superCharger->RawMultiplierBonus();
    RefreshState(State::PoweringUp);
    BlockInput(true);
    // A routine stops at any wait when the popup's node goes, and must not leave the player's taps off behind it.
    ScopeExit unblock([this] { BlockInput(false); });
    co_await m_advertisingManager->WatchVideoRoutine(AdvertisingManager::AdsTrigger::NONE);
    co_await engine::Seconds(0.5);
    // Read only after the video routine and the extra half second have passed.
    const bool entitled = m_advertisingManager->IsEntitledToReward();
    ZVKLog::Debug("SuperChargerPopup | IsEntitledToReward: {0}", entitled);
    if (!entitled) {
        ShowStateForMultiplier(held);
        m_advertisingManager->CacheVideo(true);
        // Taps return here already; the scope guard then finds nothing left to undo.
        BlockInput(false);
        co_return;
    }
    Tracking::SendButtonActionEvent(IVI, ButtonActionSucceeds);
    CTAAnalyticGenerator::SendWheelCompletionEvent(Count::Conversion);
    if (!isExtend) {
        // The video pays with a free spin, which SpinRoutine plays straight away without waiting
        // for a tap.
        m_superCharger->AwardFreeSpin();
        // The spin keeps taps off until it has ended.
        unblock.Dismiss();
        StartRoutine(SpinRoutine());
        co_return;
    }
    CTAAnalyticGenerator::SendWheelExtendCompletionEvent(Count::Conversion);
    // Asked before ExtendDuration adds time, so the answer describes the multiplier as it stood
    // before this extension.
    if (m_superCharger->NearMaxExtend()) {
        CTAAnalyticGenerator::SendWheelExtendCompletionMaxedEvent(Count::Conversion);
    }
    if (m_superCharger->MultiplierTimeRemaining() > 0) {
        CTAAnalyticGenerator::SendWheelRespinCompletionEvent(Count::Conversion);
    }
    // The value held at the start is passed on, because the current one may have dropped to 1
    // while the video played.
    m_superCharger->ExtendDuration(held);
    // The larger value wins: with 3 held and 1 reported now, the view for 3 is shown.
    ShowStateForMultiplier(std::max(held, m_superCharger->RawMultiplierBonus()));
    // Comes after the state refresh, which may just have shown the active panel. From here on
    // RefreshInfo sees the extended panel open and leaves the three panels alone.
    SetVisible(m_multiplerInfoExtended, true);
    SetVisible(m_multiplerInfoDeactive, false);
    SetVisible(m_multiplerInfoActive, false);
    BlockInput(false);
    OfferNextVideo();
}

void SuperChargerPopup::Spin() {
    StartRoutine(SpinRoutine());
}

// The result is rolled before the wheel turns and activated after it has stopped, so the animation
// only plays out a result that is already fixed.
engine::Routine SuperChargerPopup::SpinRoutine() {
    m_superCharger->RollNewMultiplierBonus();
    // Must be read before activation, after which time would remain for a first spin as well.
    const bool respin = m_superCharger->MultiplierTimeRemaining() > 0;
    RefreshState(State::Spinning);
    // Follows RefreshState, which would otherwise put the extend buttons back.
    RefreshExtend(SubState::Offline);
    // Changes nothing when VideoRoutine has handed its block over; a spin started from the button
    // sets it here.
    BlockInput(true);
    const ScopeExit unblock([this] { BlockInput(false); });
    auto* sounds = ManagerCollection::Get<SoundManager>().Get();
    if (sounds) {
        sounds->PlaySoundType(SFXAudioKey::IVIWheel_SpinningWheelLoop, {.loop = true});
    }
    // Without a wheel the animation is skipped, but the rolled bonus is still activated.
    if (m_wheelAnimationController) {
        co_await m_wheelAnimationController->SpinWheelSequence(m_superCharger->RolledMultiplierBonus());
    }
    m_superCharger->ActivateMultiplerBonus();
    if (respin) {
        CTAAnalyticGenerator::SendWheelRespinCompletionMultiplierEvent(Count::Impression,
                                                                       m_superCharger->RawMultiplierBonus());
    }
    if (sounds) {
        sounds->StopSound(SFXAudioKey::IVIWheel_SpinningWheelLoop);
    }
    PlayBonusSound();
    co_await engine::Seconds(1);
    // Taps come back one second after the bonus sound starts and before the next offer is shown.
    BlockInput(false);
    OfferNextVideo();
    // The song starts only for the highest raw multiplier, another second later, when taps already
    // work again.
    if (m_superCharger->RawMultiplierBonus() == m_superCharger->MaximumBonus()) {
        co_await engine::Seconds(1);
        if (const auto music = ManagerCollection::Get<MusicManager>()) {
            music->PlayMusic(MusicKey::IVIWheelX4Song, 0, MusicKey::NotPlaying);
        }
    }
}

// Uses the applied bonus, not the raw one. The cases 6 and 8 are 3 and 4 doubled, while 4 covers
// both a plain 4 and a doubled 2. Another value is logged and stays silent.
void SuperChargerPopup::PlayBonusSound() {
    const int applied = m_superCharger->MultiplierBonus();
    SFXAudioKey key = SFXAudioKey::None;
    switch (applied) {
    case 2: key = SFXAudioKey::IVIWheel_Times2; break;
    case 3: key = SFXAudioKey::IVIWheel_Times3; break;
    case 4: key = SFXAudioKey::IVIWheel_Times4; break;
    case 6: key = SFXAudioKey::IVIWheel_Times6; break;
    case 8: key = SFXAudioKey::IVIWheel_Times8; break;
    default: ZVKLog::Error("Supercharger not set up for {0}", applied); return;
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

void SuperChargerPopup::GoToStore() {
    Close();
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Investment);
    // The store routine runs on the scene manager, because one started on this popup would stop
    // when the closed popup's node goes.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->StartRoutine(StorePopup::ShowRoutine("", CTAAnalyticGenerator::CTACategory::IAP, ""));
    }
}

} // namespace vusk::game
