#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/UIState.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CourierSpellDisplay;
class IVIDisplay;
class NavigationBar;
class BasePresent;
class Raid;
class TrophyEarnedDisplay;

/// The bar across the top of the game screen: the wallet, the supercharger wheel, the offers, the way between
/// locations, the settings and game-services buttons, and a vignette while a raid runs. Which of them show follows the
/// bar layout of the view in front (SetState, from UserInterfaceManager). A part that the layout leaves out is skipped.
/// The displays that it holds are started and ended with it; leave out one that the game scene starts by itself.
class TopBar final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<TopBar>& type);

    /// UserInterfaceManager's own start and end call these.
    void Initialise() override;
    void Shutdown() override;

    void SetState(UIStateFlags flags);

    engine::Node* GameCenterButton() const { return m_gameCenterButton.Get(); }
    bool OnGameScreen() const { return m_onGameScreen; }

    /// Shows what a raid's audit took, with the bar's animation and its sound.
    void PlayCurrencyStolen(std::string_view text);
    void HideDeliveryVignette();

    // Bound to the bar's buttons.
    void OnSettingsClicked();
    void OnPlayServicesClicked();
    void OnHardCurrencyClicked() { GoToStore(PurchaseManager::StorePosition::Gems); }
    void OnSoftCurrencyClicked() { GoToStore(PurchaseManager::StorePosition::Gold); }
    void OpenPVEEventUI();
    void NavigationRightPressed();
    void NavigationLeftPressed();

    /// Opens the store at a place, or scrolls it there when it is open already.
    static void GoToStore(PurchaseManager::StorePosition position);

private:
    static bool GameServicesAvailable();
    engine::Routine PlayServices();

    void RaidStarted(Raid& raid);
    void RaidCleanedUp(Raid& raid);
    void PrestigeVisualPass();
    void DeliveryStarted(BasePresent* present);
    void DeliveryEnded();
    void RefreshVignette();

    engine::Ref<engine::Node> m_walletContainer;
    engine::Ref<IVIDisplay> m_superChargerDisplay;
    engine::Ref<engine::Node> m_playGamesServicesButton;
    engine::Ref<engine::Node> m_gameCenterButton;
    engine::Ref<engine::Node> m_settingsButton;
    engine::Ref<CourierSpellDisplay> m_courierSpellDisplay;
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<engine::Node> m_limitedTimeOfferContainer;
    engine::Ref<NavigationBar> m_navigationBar;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<Vorlan::SmartText> m_currencyLostText;
    engine::Ref<TrophyEarnedDisplay> m_trophyEarnedDisplay;
    engine::Ref<engine::Node> m_auditVignette;
    engine::Ref<engine::Node> m_poisonCurrency;

    engine::Ref<Raid> m_currentRaid;
    /// The video courier of the delivery on its way, if any.
    engine::Ref<BasePresent> m_currentPresent;
    bool m_onGameScreen = true;
    bool m_navigationInitialised = false;
    engine::Ref<engine::Animator> m_vignetteAnimator;
};

} // namespace vusk::game
