#include "game/pvp/hub/PVPHubRaidingTab.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/sprites/OnDemandAnimator.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/energy/views/EnergyPurchasePopup.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelDetailsPopulator.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/offers/fomo/views/FomoStorePopulator.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/RaidManager.h"
#include "game/store/PurchaseManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/InputManager.h"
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

bool AreaAvailable(GameAreas area) {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(area).IsAvailable();
}

} // namespace

void PVPHubRaidingTab::Describe(engine::Type<PVPHubRaidingTab>& type) {
    type.Base<PVPTabContent>()
        .Field("attackerPicker", &PVPHubRaidingTab::m_attackerPicker)
        .Field("defenseSetupButton", &PVPHubRaidingTab::m_defenseSetupButton)
        .Field("defenseCollectButton", &PVPHubRaidingTab::m_defenseCollectButton)
        .Field("currencyDisplay", &PVPHubRaidingTab::m_currencyDisplay)
        .Field("playerLevelDisplay", &PVPHubRaidingTab::m_playerLevelDisplay)
        .Field("animator", &PVPHubRaidingTab::m_animator)
        .Field("scrollRect", &PVPHubRaidingTab::m_scrollRect)
        .Field("investButton", &PVPHubRaidingTab::m_investButton)
        .Field("investText", &PVPHubRaidingTab::m_investText)
        .Field("fomoStore", &PVPHubRaidingTab::m_fomoStore)
        .Action("_StartRaidClicked", &PVPHubRaidingTab::_StartRaidClicked)
        .Action("_DefenceButtonClicked", &PVPHubRaidingTab::_DefenceButtonClicked)
        .Action("_CollectDefenseResultsClicked", &PVPHubRaidingTab::_CollectDefenseResultsClicked)
        .Action("_RaiderPickerReadyClicked", &PVPHubRaidingTab::_RaiderPickerReadyClicked)
        .Action("_FactionToAttackSelected", &PVPHubRaidingTab::_FactionToAttackSelected)
        .Action("GoToStore", &PVPHubRaidingTab::GoToStore)
        .Action("PlayGoblinsPokeSound", &PVPHubRaidingTab::PlayGoblinsPokeSound);
}

void PVPHubRaidingTab::Initialise() {
    m_pvpHub = GetComponentInParent<PVPHubPopupNew>(engine::Search::All);
}

void PVPHubRaidingTab::OnEnable() {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency).OnCurrencyChanged.Add(this, &PVPHubRaidingTab::OnCurrencyChanged);
    }
    if (m_playerLevelDisplay) {
        m_playerLevelDisplay->LeveledUp.Add(this, &PVPHubRaidingTab::OnLeveledUp);
    }
    RefreshCarrot();
}

void PVPHubRaidingTab::OnDisable() {
    if (const auto profile = Profile::Instance()) {
        profile->GetWallet(Currency::RaidKeyCurrency).OnCurrencyChanged.RemoveAll(this);
    }
    if (m_playerLevelDisplay) {
        m_playerLevelDisplay->LeveledUp.RemoveAll(this);
    }
    // A tab that goes away in the middle of the clash must not leave the player without input.
    if (m_failsafeTimer > 0) {
        Unblock();
    }
}

void PVPHubRaidingTab::OnCurrencyChanged() {
    const auto profile = Profile::Instance();
    if (m_currencyDisplay && profile) {
        m_currencyDisplay->LerpCurrencyTo(Currency::RaidKeyCurrency,
                                          profile->GetWallet(Currency::RaidKeyCurrency).Value());
    }
}

void PVPHubRaidingTab::RefreshCarrot() {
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

void PVPHubRaidingTab::GoToStore() {
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Investment);
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::Store);
    }
}

void PVPHubRaidingTab::RefreshTabContent() {
    if (m_animator) {
        m_animator->SetBool(ATTACK, false);
    }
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
    if (PurchaseManager::QueuedPvpStoreState() != PurchaseManager::PVPHubPosition::Top) {
        StartRoutine(ScrollToKeys());
    } else if (fomo && !fomo->HasSeenNewOffers() && tutorials && tutorials->IsTutorialFinished("PVP_ABOUT_KEYS")) {
        StartRoutine(ScrollToFomoStore());
    }
}

void PVPHubRaidingTab::RefreshDefenseButton() {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    const bool waiting =
        tournaments && tournaments->HasDefenseResultsWithKeys() && AreaAvailable(GameAreas::RaidedMessages);
    UIExtensions::SetVisible(m_defenseCollectButton, waiting);
    UIExtensions::SetVisible(m_defenseSetupButton, !waiting);
}

bool PVPHubRaidingTab::CanStartRaid() const {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    return tournaments && tournaments->HasEvent() && tournaments->RemainingSecondsInCurrentEvent() > 0;
}

void PVPHubRaidingTab::_StartRaidClicked() {
    StartRoutine(StartRaid());
}

engine::Routine PVPHubRaidingTab::StartRaid() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!scenes) {
        co_return;
    }
    bool conflict = false;
    if (raids && raids->ActiveRaidsCount() >= 1) {
        conflict = true;
        co_await scenes->LoadPopupAysnc(PopupType::PvPConflict);
        if (const engine::Pin<PVPConflictPopup> popup = scenes->GetCurrentPopup<PVPConflictPopup>()) {
            co_await popup->WaitForClose();
            // Only a Continue cuts the running raid short for the attack.
            conflict = !popup->ContinueConfirmed();
        }
    }
    if (const auto energy = ManagerCollection::Get<EnergyManager>(); energy && !energy->CanEarnMoreKeys()) {
        co_await scenes->LoadPopupAysnc(PopupType::EnergyPurchase);
        if (const engine::Pin<EnergyPurchasePopup> popup = scenes->GetCurrentPopup<EnergyPurchasePopup>()) {
            co_await popup->WaitForClose();
            const auto result = popup->PopupResult();
            if (result != EnergyPurchasePopup::Result::Continue && result != EnergyPurchasePopup::Result::Purchase) {
                co_return;
            }
        }
    }
    if (conflict || !CanStartRaid()) {
        co_return;
    }
    if (raids) {
        raids->PostponeActiveRaids(true);
    }
    PlayAttackAnimation();
}

void PVPHubRaidingTab::PlayAttackAnimation() {
    if (m_pvpHub) {
        m_pvpHub->BlockInteraction(true);
    }
    if (m_animator) {
        m_animator->SetBool(ATTACK, true);
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::RaidPVPHub_SwordAndPencilClash);
    }
    m_failsafeTimer = FAILSAFE_SECONDS;
}

void PVPHubRaidingTab::Unblock() {
    if (m_pvpHub) {
        m_pvpHub->BlockInteraction(false);
    }
}

void PVPHubRaidingTab::OnAnimationComplete(engine::Animator& /*animator*/,
                                           const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {
    if (m_failsafeTimer <= 0) {
        return;
    }
    Unblock();
    if (m_animator) {
        m_animator->SetBool(ATTACK, false);
    }
    if (m_pvpHub) {
        m_pvpHub->OpenPage(PVPHubPopupNew::PageType::AttackerPicker);
    }
    m_failsafeTimer = 0;
}

void PVPHubRaidingTab::OnUpdate() {
    if (m_failsafeTimer > 0) {
        m_failsafeTimer -= engine::Time::Delta();
        if (m_failsafeTimer <= 0) {
            m_failsafeTimer = 0;
            Unblock();
        }
    }
}

void PVPHubRaidingTab::_RaiderPickerReadyClicked() {
    if (m_pvpHub) {
        m_pvpHub->OpenPage(PVPHubPopupNew::PageType::FactionToAttack);
    }
}

void PVPHubRaidingTab::BeginRaid() {
    // The tab is hidden behind the page of the school to attack by now, so the hub, which is shown, runs the send.
    if (!m_sending && m_pvpHub) {
        m_pvpHub->StartRoutine(SendParty());
    }
}

engine::Routine PVPHubRaidingTab::SendParty() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    if (!online || !m_attackerPicker) {
        co_return;
    }
    m_sending = true;
    const engine::RoutineHandle attack =
        online->GoRaiding(m_attackerPicker->PickedRaiders(), m_attackerPicker->PickedSpellCards());
    co_await attack;
    m_sending = false;
    const auto attacks = PVPAttackRaidManager::Instance();
    if (attacks && attacks->CurrentState() == PVPAttackRaidManager::State::Raiding && m_pvpHub) {
        m_pvpHub->Close();
    }
}

void PVPHubRaidingTab::_DefenceButtonClicked() {
    if (const auto pets = ManagerCollection::Get<PetManager>()) {
        pets->SetInDefenseSetup(true);
    }
    if (const auto interface = ManagerCollection::Get<UserInterfaceManager>()) {
        interface->EnterPvPDefenseSetup();
    }
    if (m_pvpHub) {
        m_pvpHub->Close();
    }
}

void PVPHubRaidingTab::_CollectDefenseResultsClicked() {
    if (!m_showDefenseResults) {
        StartRoutine(ShowDefenseResults());
    }
}

engine::Routine PVPHubRaidingTab::ShowDefenseResults() {
    m_showDefenseResults = true;
    Vorlan::ZVKLog::Debug("Showing the defence results");
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        co_await scenes->LoadPopupAysnc(PopupType::PvPDefenseResults);
        if (scenes->CurrentPopupType() == PopupType::PvPDefenseResults) {
            if (Popup* popup = scenes->CurrentPopup()) {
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
    }
    RefreshDefenseButton();
    m_showDefenseResults = false;
    Vorlan::ZVKLog::Debug("Done showing the defence results");
}

void PVPHubRaidingTab::OnLeveledUp(PlayerLevel& level) {
    if (level.DetermineLevel() > 1 && !level.ViewedLevelUp()) {
        StartRoutine(ShowLevelUp());
    }
}

engine::Routine PVPHubRaidingTab::ShowLevelUp() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    co_await engine::Until(
        [this, scenes] { return !scenes->IsSwitchingSection() && !scenes->IsPopupVisible() && IsVisible(); });
    co_await engine::NextFrame();
    if (const auto level = ManagerCollection::Get<PlayerLevel>()) {
        level->SetViewedLevelUp(true);
    }
    scenes->ShowPopup(PopupType::PlayerLeveledUp);
}

engine::Routine PVPHubRaidingTab::ScrollToKeys() {
    co_await ScrollTo(0);
    PurchaseManager::SetQueuePvpScoreState(PurchaseManager::PVPHubPosition::Top);
}

engine::Routine PVPHubRaidingTab::ScrollToFomoStore() {
    co_await ScrollTo(FOMO_STORE_POSITION);
    // The offers count as seen once the column has brought them into view, not when the tab was hidden first.
    if (const auto fomo = ManagerCollection::Get<FomoStoreManager>(); fomo && IsVisible()) {
        fomo->MarkNewOffersAsSeen();
    }
}

engine::Routine PVPHubRaidingTab::ScrollTo(float target) {
    co_await engine::NextFrame();
    // The hub may still be on another page; the column only has its height once the main page shows.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        scenes && m_pvpHub && scenes->GetCurrentPopup<PVPHubPopupNew>() == m_pvpHub.Get()) {
        co_await engine::Until(
            [this] { return !m_pvpHub || m_pvpHub->CurrentPageType() == PVPHubPopupNew::PageType::Main; });
    }
    co_await engine::NextFrame();
    SproingyScrollRect* scroll = m_scrollRect.Get();
    if (!scroll || !IsVisible()) {
        co_return;
    }
    for (float t = 0; t < SCROLL_SECONDS; t += engine::Time::UnscaledDelta()) {
        const float share = t / SCROLL_SECONDS;
        const float eased = 1 + (target - 1) * share * share * (3 - 2 * share);
        scroll->SetVerticalNormalizedPosition(std::clamp(eased, target, 1.0F));
        co_await engine::NextFrame();
    }
}

void PVPHubRaidingTab::PlayGoblinsPokeSound(bool leftGoblin) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlayPokeSound(leftGoblin ? SFXAudioKey::RaidPVPHub_LeftGoblin : SFXAudioKey::RaidPVPHub_RightGoblin);
    }
}

} // namespace vusk::game
