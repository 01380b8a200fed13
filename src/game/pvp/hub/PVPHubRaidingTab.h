#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Ref.h"
#include "game/pvp/hub/PVPTabContent.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyDisplay;
class OnDemandAnimator;
class PlayerLevel;
class PlayerLevelDetailsPopulator;
class PVPHubPopupNew;
class FomoStorePopulator;
class RaiderPicker;
class SproingyScrollRect;
class ZVKButton;

/// The hub's raiding tab: the raid keys, the player's level, the attack button, and the button that sets up the own
/// defence or collects what attacks on it brought. It leads an attack from the first tap to the hand-over: the
/// question when an audit is running, the question when no more keys can be earned, the clash of the swords, the
/// party, the school to attack, and then the online hub, which runs the attack.
class PVPHubRaidingTab final : public PVPTabContent, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<PVPHubRaidingTab>& type);

    RaiderPicker* GetRaiderPicker() const { return m_attackerPicker.Get(); }

    void Initialise() override;
    void Populate() override {}
    void RefreshTabContent() override;

    void _StartRaidClicked();
    void _DefenceButtonClicked();
    void _CollectDefenseResultsClicked();
    void _RaiderPickerReadyClicked();
    void _FactionToAttackSelected() { BeginRaid(); }
    void GoToStore();
    void PlayGoblinsPokeSound(bool leftGoblin);
    /// Sends the party, once the school to attack is chosen.
    void BeginRaid();

    /// There is a tournament with time left to attack in.
    bool CanStartRaid() const;
    bool IsShowingDefenseResults() const { return m_showDefenseResults; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void OnCurrencyChanged();
    void OnLeveledUp(PlayerLevel& level);
    void RefreshDefenseButton();
    void RefreshCarrot();
    void PlayAttackAnimation();
    void Unblock();

    engine::Routine StartRaid();
    engine::Routine SendParty();
    engine::Routine ShowDefenseResults();
    engine::Routine ShowLevelUp();
    /// Eases the column from the top down to the given position (1 the top, 0 the bottom).
    engine::Routine ScrollTo(float target);
    engine::Routine ScrollToKeys();
    engine::Routine ScrollToFomoStore();

    engine::Ref<RaiderPicker> m_attackerPicker;
    engine::Ref<ZVKButton> m_defenseSetupButton;
    engine::Ref<ZVKButton> m_defenseCollectButton;
    engine::Ref<CurrencyDisplay> m_currencyDisplay;
    engine::Ref<PlayerLevelDetailsPopulator> m_playerLevelDisplay;
    engine::Ref<OnDemandAnimator> m_animator;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    engine::Ref<ZVKButton> m_investButton;
    engine::Ref<Vorlan::SmartText> m_investText;
    engine::Ref<FomoStorePopulator> m_fomoStore;
    engine::Ref<PVPHubPopupNew> m_pvpHub;
    bool m_showDefenseResults = false;
    bool m_sending = false;
    float m_failsafeTimer = 0;
};

} // namespace vusk::game
