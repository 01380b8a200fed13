/*
 * Runs what the raiding tabs share: starting an attack, the defence button, the level-up and the
 * scrolling column. An attack start blocks the hub and arms a timer; either the animation's end or
 * the timer running out releases the hub, and a timer above zero is what marks a clash as running.
 * Popups and scrolling run as routines that wait over several frames, so they check their
 * references and the tab's visibility again after waiting. A subclass supplies the manager that
 * holds the defence results.
 */
#include "game/pvp/hub/RaidingTabBase.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelDetailsPopulator.h"
#include "game/events/LeaderboardEventManagerBase.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/fomo/views/FomoStorePopulator.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/raids/RaidManager.h"
#include "game/store/PurchaseManager.h"
#include "game/store/StorePopup.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/currency/CurrencyDisplay.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

constexpr engine::AnimatorId ATTACK = "Attack";
/// Input comes back after this long even if the clash never reports its end.
constexpr float FAILSAFE_SECONDS = 1;
/// How long the column takes to glide to a section.
constexpr float SCROLL_SECONDS = 0.15F;
/// The column's position that brings the daily store into view.
constexpr float FOMO_STORE_POSITION = 0.3F;

// Counts as unavailable while there is no area manager.
bool AreaAvailable(GameAreas area) {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(area).IsAvailable();
}

} // namespace

void RaidingTabBase::Describe(engine::Type<RaidingTabBase>& type) {
    type.Base<PVPTabContent>()
        .Field("defenseSetupButton", &RaidingTabBase::m_defenseSetupButton)
        .Field("defenseCollectButton", &RaidingTabBase::m_defenseCollectButton)
        .Field("currencyDisplay", &RaidingTabBase::m_currencyDisplay)
        .Field("playerLevelDisplay", &RaidingTabBase::m_playerLevelDisplay)
        .Field("scrollRect", &RaidingTabBase::m_scrollRect)
        .Field("investButton", &RaidingTabBase::m_investButton)
        .Field("investText", &RaidingTabBase::m_investText)
        .Field("fomoStore", &RaidingTabBase::m_fomoStore)
        .Field("animator", &RaidingTabBase::m_animator)
        .Action("GoToStore", &RaidingTabBase::GoToStore)
        .Action("PlayGoblinsPokeSound", &RaidingTabBase::PlayGoblinsPokeSound);
}

// Subscriptions last only while the tab is enabled, and OnDisable removes the same two. The
// subscription offer is refreshed here too, so a change made while the tab was away shows on its
// return.
void RaidingTabBase::OnEnable() {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency).OnCurrencyChanged.Add(this, &RaidingTabBase::OnCurrencyChanged);
    }
    if (m_playerLevelDisplay) {
        m_playerLevelDisplay->LeveledUp.Add(this, &RaidingTabBase::OnLeveledUp);
    }
    RefreshCarrot();
}

void RaidingTabBase::OnDisable() {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency).OnCurrencyChanged.RemoveAll(this);
    }
    if (m_playerLevelDisplay) {
        m_playerLevelDisplay->LeveledUp.RemoveAll(this);
    }
    // A tab that goes away in the middle of the clash must not leave the player without input.
    if (m_failsafeTimer > 0) {
        m_failsafeTimer = 0;
        UnblockHub();
    }
}

// Arming the timer does two things: it bounds how long the hub stays blocked, and it makes
// OnAnimationComplete accept the report that follows. A missing animator therefore delays the
// player by a second at most.
void RaidingTabBase::PlayStartAnimation() {
    if (m_hub) {
        m_hub->BlockInteraction(true);
    }
    if (m_animator) {
        m_animator->SetBool(ATTACK, true);
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::RaidPVPHub_SwordAndPencilClash);
    }
    m_failsafeTimer = FAILSAFE_SECONDS;
}

void RaidingTabBase::ResetStartAnimation() {
    if (m_animator) {
        m_animator->SetBool(ATTACK, false);
    }
}

void RaidingTabBase::UnblockHub() {
    if (m_hub) {
        m_hub->BlockInteraction(false);
    }
}

void RaidingTabBase::OnAnimationComplete(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*stateInfo*/,
                                         int /*layerIndex*/) {
    // Without a running clash the report means nothing here. This also drops one that comes after
    // the timer has run out, so the picker cannot open over whatever the player has done since.
    if (m_failsafeTimer <= 0) {
        return;
    }
    UnblockHub();
    ResetStartAnimation();
    if (m_hub) {
        m_hub->OpenPage(PVPHubPopupNew::PageType::AttackerPicker);
    }
    m_failsafeTimer = 0;
}

void RaidingTabBase::OnUpdate() {
    // Only the input comes back here; without the clash's end the picker stays shut, and the start can be tapped again.
    if (m_failsafeTimer > 0) {
        // Unscaled time keeps the count going when the game's time is slowed or stopped. With
        // frames of 0.25 s the hub is released on the fourth.
        m_failsafeTimer -= static_cast<float>(engine::Time::UnscaledDelta());
        if (m_failsafeTimer <= 0) {
            m_failsafeTimer = 0;
            UnblockHub();
        }
    }
}

void RaidingTabBase::OnCurrencyChanged() {
    const auto profile = Profile::Instance();
    if (m_currencyDisplay && profile) {
        m_currencyDisplay->LerpCurrencyTo(Currency::RaidKeyCurrency,
                                          profile->GetWallet(Currency::RaidKeyCurrency).Value());
    }
}

void RaidingTabBase::RefreshCarrot() {
    // The text belongs to the button, so without the button it is left alone too.
    if (!m_investButton) {
        return;
    }
    const bool investor = InvestorManager::IsInvestor();
    m_investButton->SetState(investor ? ButtonStates::Normal : ButtonStates::CTA);
    if (m_investText) {
        UIExtensions::SetLocalisedText(m_investText.Get(),
                                       investor ? "SUBSCRIPTION_CARROT_KEYS_SUBSCRIBED" : "SUBSCRIPTION_CARROT_KEYS");
    }
}

void RaidingTabBase::GoToStore() {
    // Set before the store is opened, so that the position is already waiting when the store comes
    // up.
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Investment);
    // The store counts the visit as one from the raids' offer of a subscription.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // The routine is started on the scene manager rather than on this tab, so the store's
        // opening is not tied to the tab.
        scenes->StartRoutine(
            StorePopup::ShowRoutine("Subscription", CTAAnalyticGenerator::CTACategory::PVP,
                                    std::string(ToString(CTAAnalyticGenerator::SubscriptionSubCategory::ROW))));
    }
}

void RaidingTabBase::RefreshRaidKeysSide() {
    if (m_playerLevelDisplay) {
        m_playerLevelDisplay->Populate();
    }
    RefreshDefenseButton();
    if (FomoStorePopulator* store = m_fomoStore.Get()) {
        store->Refresh();
    }
    const auto fomo = ManagerCollection::Get<FomoStoreManager>();
    const auto tutorials = ManagerCollection::Get<TutorialManager>();
    if (!GetNode().IsActive()) {
        // The hub refreshes the tab again as it shows it, and the column moves then.
        return;
    }
    // A queued position wins over new offers, so at most one glide starts per refresh. The offers
    // scroll only once the tutorial on keys is finished, and a missing manager counts as no reason
    // to scroll.
    if (PurchaseManager::QueuedPvpStoreState() != PurchaseManager::PVPHubPosition::Top) {
        StartRoutine(ScrollToKeys());
    } else if (fomo && !fomo->HasSeenNewOffers() && tutorials && tutorials->IsTutorialFinished("PVP_ABOUT_KEYS")) {
        StartRoutine(ScrollToFomoStore());
    }
}

// Exactly one of the two states holds: collect when there are results with keys and the area for
// them is available, otherwise set up. Without a manager the setup button shows.
void RaidingTabBase::RefreshDefenseButton() {
    const LeaderboardEventManagerBase* manager = DefenceResultsManager();
    const bool waiting = manager && manager->HasDefenseResultsWithKeys() && AreaAvailable(GameAreas::RaidedMessages);
    UIExtensions::SetVisible(m_defenseCollectButton, waiting);
    UIExtensions::SetVisible(m_defenseSetupButton, !waiting);
}

bool RaidingTabBase::IsAttackRaidInUse() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids && raids->IsPvP();
}

// The pets are told of the setup before the interface enters it, and the hub closes last, once the
// switch has been asked for.
void RaidingTabBase::EnterDefenceSetup() {
    if (IsAttackRaidInUse()) {
        Vorlan::ZVKLog::Debug("The defence waits for the end of the last attack");
        return;
    }
    if (const auto pets = ManagerCollection::Get<PetManager>()) {
        pets->SetInDefenseSetup(true);
    }
    if (const auto interface = UserInterfaceManager::Instance()) {
        interface->EnterPvPDefenseSetup();
    }
    if (m_hub) {
        m_hub->Close();
    }
}

// The flag stays up until the routine ends, so further taps while the results are open start
// nothing.
void RaidingTabBase::CollectDefenseResults() {
    if (!m_showDefenseResults) {
        StartRoutine(ShowDefenseResults());
    }
}

// Loads the results popup, holds the collect button disabled until it closes, then lets
// RefreshDefenseButton decide afresh which button belongs there. If no popup was loaded, the
// routine goes straight to that last step, so the flag is lowered and the button can be used
// again.
engine::Routine RaidingTabBase::ShowDefenseResults() {
    m_showDefenseResults = true;
    Vorlan::ZVKLog::Debug("Showing the defence results");
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        engine::Ref<Popup> loaded;
        co_await scenes->LoadPopupAysnc(PopupType::PvPDefenseResults, loaded);
        // Wherever they lie: a view that came by itself in the same frame may lie over them, and the button is
        // refreshed only once they have been collected.
        if (Popup* popup = loaded.Get()) {
            // A refresh in the meantime may have swapped the buttons, so the collect button is
            // brought back before it is disabled.
            UIExtensions::SetVisible(m_defenseCollectButton, true);
            if (m_defenseCollectButton) {
                m_defenseCollectButton->SetState(ButtonStates::Disabled);
            }
            co_await popup->WaitForClose();
            if (m_defenseCollectButton) {
                m_defenseCollectButton->SetState(ButtonStates::Normal);
            }
        }
    }
    RefreshDefenseButton();
    m_showDefenseResults = false;
    Vorlan::ZVKLog::Debug("Done showing the defence results");
}

// Level 1 is the start and is not celebrated; reaching level 2 is the first that is, unless it has
// been viewed already.
void RaidingTabBase::OnLeveledUp(PlayerLevel& level) {
    if (level.DetermineLevel() > 1 && !level.ViewedLevelUp()) {
        StartRoutine(ShowLevelUp());
    }
}

engine::Routine RaidingTabBase::ShowLevelUp() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    // All three must hold in the same check: no section change, no popup on screen and this tab
    // visible. The level-up therefore waits, for instance, until the defence results are closed.
    co_await engine::Until(
        [this, scenes] { return !scenes->IsSwitchingSection() && !scenes->IsPopupVisible() && IsVisible(); });
    co_await engine::NextFrame();
    // Marked as viewed before the popup is shown, so that a further LeveledUp report finds it
    // marked and does not start a second routine.
    if (const auto level = ManagerCollection::Get<PlayerLevel>()) {
        level->SetViewedLevelUp(true);
    }
    scenes->ShowPopup(PopupType::PlayerLeveledUp);
}

engine::Routine RaidingTabBase::ScrollToKeys() {
    co_await ScrollTo(0);
    // The request is used up here; left standing, it would pull the column down again at the next
    // refresh. It is reset even if ScrollTo found nothing to move.
    PurchaseManager::SetQueuePvpScoreState(PurchaseManager::PVPHubPosition::Top);
}

engine::Routine RaidingTabBase::ScrollToFomoStore() {
    co_await ScrollTo(FOMO_STORE_POSITION);
    // The offers count as seen once the column has brought them into view, not when the tab was hidden first.
    if (const auto fomo = ManagerCollection::Get<FomoStoreManager>(); fomo && IsVisible()) {
        fomo->MarkNewOffersAsSeen();
    }
}

// Waits until the column can be laid out, then eases it down from the top, wherever it stood
// before. It returns early if the scroll view is missing or the tab was hidden meanwhile, so
// callers that care must check visibility themselves, as ScrollToFomoStore does.
engine::Routine RaidingTabBase::ScrollTo(float target) {
    co_await engine::NextFrame();
    // The hub may still be on another page; the column only has its height once the main page shows.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        scenes && m_hub && scenes->GetCurrentPopup<PVPHubPopupNew>() == m_hub.Get()) {
        // A hub that is destroyed while this waits also ends the wait, as its page could never
        // become the main one.
        co_await engine::Until([this] { return !m_hub || m_hub->CurrentPageType() == PVPHubPopupNew::PageType::Main; });
    }
    co_await engine::NextFrame();
    // Read only after the waits, since the scroll view may have gone during them.
    SproingyScrollRect* scroll = m_scrollRect.Get();
    if (!scroll || !IsVisible()) {
        co_return;
    }
    for (float t = 0; t < SCROLL_SECONDS; t += engine::Time::UnscaledDelta()) {
        const float share = t / SCROLL_SECONDS;
        // Smoothstep from 1 to the target. For a target of 0.3, half the time gives 1 - 0.7 * 0.5
        // = 0.65.
        const float eased = 1 + (target - 1) * share * share * (3 - 2 * share);
        // The target is the lower bound of the clamp, so it must not exceed 1.
        scroll->SetVerticalNormalizedPosition(std::clamp(eased, target, 1.0F));
        co_await engine::NextFrame();
    }
}

void RaidingTabBase::PlayGoblinsPokeSound(bool leftGoblin) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlayPokeSound(leftGoblin ? SFXAudioKey::RaidPVPHub_LeftGoblin : SFXAudioKey::RaidPVPHub_RightGoblin);
    }
}

} // namespace vusk::game
