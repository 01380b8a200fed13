/*
 * Drives the top bar from two sides: layout flags given to SetState decide which parts show, while
 * raid, prestige and delivery events decide the vignette. Both meet in RefreshVignette, which
 * reads the tracked raid, the tracked present and whether the game screen is in front, so a
 * handler changes its state first and refreshes afterwards. Initialise has to run before those
 * events can reach the bar, since it subscribes the handlers and finds the vignette's animator.
 * The button handlers pass requests on to the scene manager, the environment transition or, after
 * an achievement check, the game services menu.
 */
#include "game/ui/bars/TopBar.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/dungeon/navigation/NavigationBar.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/supercharger/views/IVIDisplay.h"
#include "game/economy/trophies/views/TrophyEarnedDisplay.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/presents/CourierSpellDisplay.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/settings/PlayServicesMenu.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

// True when the two share at least one bit, so a flag made of several bits would match on any one
// of them.
bool Has(UIStateFlags flags, UIStateFlags flag) {
    return (flags & flag) != UIStateFlags::None;
}

// The request is a toggle: the same button that opens a popup closes it on the next click. Without
// a scene manager the click does nothing.
void Toggle(PopupType type) {
    if (const auto scenes = SceneTransitionManager::Instance()) {
        scenes->ShowOrHidePopup(type);
    }
}

} // namespace

void TopBar::Describe(engine::Type<TopBar>& type) {
    type.Field("walletContainer", &TopBar::m_walletContainer)
        .Field("superChargerDisplay", &TopBar::m_superChargerDisplay)
        .Field("playGamesServicesButton", &TopBar::m_playGamesServicesButton)
        .Field("gameCenterButton", &TopBar::m_gameCenterButton)
        .Field("settingsButton", &TopBar::m_settingsButton)
        .Field("courierSpellDisplay", &TopBar::m_courierSpellDisplay)
        .Field("darkenator", &TopBar::m_darkenator)
        .Field("limitedTimeOfferContainer", &TopBar::m_limitedTimeOfferContainer)
        .Field("navigationBar", &TopBar::m_navigationBar)
        .Field("animator", &TopBar::m_animator)
        .Field("currencyLostText", &TopBar::m_currencyLostText)
        .Field("trophyEarnedDisplay", &TopBar::m_trophyEarnedDisplay)
        .Field("auditVignette", &TopBar::m_auditVignette)
        .Field("poisonCurrency", &TopBar::m_poisonCurrency)
        .Action("OnSettingsClicked", &TopBar::OnSettingsClicked)
        .Action("OnPlayServicesClicked", &TopBar::OnPlayServicesClicked)
        .Action("OnHardCurrencyClicked", &TopBar::OnHardCurrencyClicked)
        .Action("OnSoftCurrencyClicked", &TopBar::OnSoftCurrencyClicked)
        .Action("OpenPVEEventUI", &TopBar::OpenPVEEventUI)
        .Action("NavigationRightPressed", &TopBar::NavigationRightPressed)
        .Action("NavigationLeftPressed", &TopBar::NavigationLeftPressed);
}

// A missing restrictions manager counts as unavailable. The menu is asked for its contents only
// once the restrictions allow the services.
bool TopBar::GameServicesAvailable() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    // The button leads to a menu of the platform's screens, which is no use while it could show none of them.
    return restrictions && restrictions->IsGooglePlayGamesServicesAvailable() && PlayServicesMenu::HasAnythingToShow();
}

void TopBar::Initialise() {
    // Both platform buttons start hidden, and only the Play Games one is shown again in this
    // class; the other is handed out by GameCenterButton().
    UIExtensions::Hide(m_playGamesServicesButton);
    UIExtensions::Hide(m_gameCenterButton);
    if (GameServicesAvailable()) {
        UIExtensions::Show(m_playGamesServicesButton);
    }
    if (auto* courier = m_courierSpellDisplay.Get()) {
        courier->Initialise();
    }
    // The flag is exchanged only when a navigation bar exists, so a repeated Initialise does not
    // start the same bar twice, and a missing bar does not use up the one start.
    if (auto* navigation = m_navigationBar.Get(); navigation && !std::exchange(m_navigationInitialised, true)) {
        navigation->Initialise();
    }
    if (auto* trophies = m_trophyEarnedDisplay.Get()) {
        trophies->Initialise();
    }
    // The animator is optional. Without one, RefreshVignette shows and hides the vignette node
    // itself.
    if (const engine::Node* vignette = m_auditVignette.Get()) {
        m_vignetteAnimator = vignette->GetComponent<engine::Animator>();
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &TopBar::RaidStarted);
        raids->OnRaidCleanUp.Add(this, &TopBar::RaidCleanedUp);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &TopBar::PrestigeVisualPass);
    }
    if (const auto presents = PresentManager::Instance()) {
        presents->OnIVIDeliveryStarted.Add(this, &TopBar::DeliveryStarted);
        presents->OnIVIDeliveryEnded.Add(this, &TopBar::DeliveryEnded);
    }
}

void TopBar::Shutdown() {
    if (auto* courier = m_courierSpellDisplay.Get()) {
        courier->Shutdown();
    }
    if (auto* navigation = m_navigationBar.Get()) {
        navigation->Shutdown();
    }
    if (auto* trophies = m_trophyEarnedDisplay.Get()) {
        trophies->Shutdown();
    }
}

// Applies one view's layout in full: a part whose flag is absent is hidden, not left as the
// previous view had it. The game services button is the exception, as it is touched only while the
// services are available.
void TopBar::SetState(UIStateFlags flags) {
    const bool currency = Has(flags, UIStateFlags::Currency);
    UIExtensions::SetVisible(m_walletContainer, currency);
    UIExtensions::SetVisible(m_darkenator, currency);
    if (auto* wheel = m_superChargerDisplay.Get()) {
        // Wheel wins over WheelIfCTA when a layout carries both.
        wheel->Show(Has(flags, UIStateFlags::Wheel)        ? IVIDisplay::ShowWhen::Always
                    : Has(flags, UIStateFlags::WheelIfCTA) ? IVIDisplay::ShowWhen::IfCTA
                                                           : IVIDisplay::ShowWhen::Never);
    }
    // The navigation bar's flag also serves as the sign of the game screen. It must be stored
    // before RefreshVignette, which reads it.
    m_onGameScreen = Has(flags, UIStateFlags::NavigationBar);
    RefreshVignette();
    UIExtensions::SetVisible(m_limitedTimeOfferContainer, Has(flags, UIStateFlags::LimitedTimeOffer));
    UIExtensions::SetVisible(m_navigationBar, Has(flags, UIStateFlags::NavigationBar));
    UIExtensions::SetVisible(m_settingsButton, Has(flags, UIStateFlags::TopBarInteractive));
    if (m_poisonCurrency) {
        UIExtensions::SetVisible(m_poisonCurrency, !Has(flags, UIStateFlags::NoPoison));
    }
    if (GameServicesAvailable()) {
        UIExtensions::SetVisible(m_playGamesServicesButton, Has(flags, UIStateFlags::TopBarInteractive));
    }
}

// Works out the vignette afresh from the tracked state, so it can be called at any time and in any
// order of events. A raid outranks a delivery: with both under way on the game screen, "Vignette"
// is true and "Delivery" false, and once the raid is cleared the next call turns "Delivery" on.
// Off the game screen both are false, but the raid and present stay tracked for the return.
void TopBar::RefreshVignette() {
    const bool raid = m_onGameScreen && m_currentRaid;
    const bool delivery = m_onGameScreen && m_currentPresent;
    if (auto* animator = m_vignetteAnimator.Get()) {
        animator->SetBool("Vignette", raid);
        animator->SetBool("Delivery", delivery && !m_currentRaid);
    } else if (m_auditVignette) {
        // A plain node has a single look, so either cause shows it.
        UIExtensions::SetVisible(m_auditVignette, raid || delivery);
    }
}

void TopBar::DeliveryStarted(BasePresent* present) {
    m_currentPresent = present;
    RefreshVignette();
}

void TopBar::DeliveryEnded() {
    m_currentPresent = nullptr;
    RefreshVignette();
}

void TopBar::RaidStarted(Raid& raid) {
    // One raid is tracked at a time; a later start replaces the earlier raid.
    m_currentRaid = raid;
    RefreshVignette();
}

void TopBar::RaidCleanedUp(Raid& raid) {
    // Raids are matched by location, not by object. With a raid tracked at index 3, the clean-up
    // of one at index 5 leaves the vignette on.
    if (const Raid* current = m_currentRaid.Get(); current && current->EnvironmentIndex() == raid.EnvironmentIndex()) {
        m_currentRaid = nullptr;
    }
    RefreshVignette();
}

void TopBar::PrestigeVisualPass() {
    // Drops the tracked raid whatever its location, unlike RaidCleanedUp.
    m_currentRaid = nullptr;
    RefreshVignette();
}

// Clears only the animator's bool. The present stays tracked, so a later RefreshVignette can turn
// the look on again.
void TopBar::HideDeliveryVignette() {
    if (auto* animator = m_vignetteAnimator.Get()) {
        animator->SetBool("Delivery", false);
    }
}

void TopBar::PlayCurrencyStolen(std::string_view text) {
    UIExtensions::SetText(m_currencyLostText.Get(), text);
    if (auto* animator = m_animator.Get()) {
        animator->SetTrigger("AuditCurrencyLoss");
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::RaidCoinLoss);
    }
}

void TopBar::OnSettingsClicked() {
    Toggle(PopupType::Settings);
}

void TopBar::OnPlayServicesClicked() {
    StartRoutine(PlayServices());
}

// Runs as a routine because the achievement check is awaited before the menu opens. Availability
// is asked after that wait, so the answer is current when the menu is toggled.
engine::Routine TopBar::PlayServices() {
    if (const auto achievements = ManagerCollection::Get<AchievementManager>()) {
        co_await achievements->CheckAllAchievements();
    }
    if (GameServicesAvailable()) {
        Toggle(PopupType::PlayServices);
    }
}

void TopBar::OpenPVEEventUI() {
    Toggle(PopupType::EventHub);
}

void TopBar::NavigationRightPressed() {
    if (const auto transition = EnvironmentTransitionAnimator::Instance()) {
        transition->TransitionRight();
    }
}

void TopBar::NavigationLeftPressed() {
    if (const auto transition = EnvironmentTransitionAnimator::Instance()) {
        transition->TransitionLeft();
    }
}

// An open store must not go through ShowOrHidePopup, which would toggle it, so it is scrolled
// instead. For a closed one the position is queued before the popup is requested, ready for the
// store to open with.
void TopBar::GoToStore(PurchaseManager::StorePosition position) {
    const auto scenes = SceneTransitionManager::Instance();
    if (!scenes) {
        return;
    }
    if (scenes->CurrentSectionType() != PopupType::Store) {
        PurchaseManager::SetQueueScoreState(position);
        scenes->ShowOrHidePopup(PopupType::Store);
    } else if (auto* store = scenes->GetCurrentPopup<StorePopup>()) {
        store->SnapToPosition(position);
    }
}

} // namespace vusk::game
