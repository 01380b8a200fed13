#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Ref.h"
#include "game/pvp/hub/PVPTabContent.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyDisplay;
class FomoStorePopulator;
class LeaderboardEventManagerBase;
class OnDemandAnimator;
class PlayerLevel;
class PlayerLevelDetailsPopulator;
class PVPHubPopupNew;
class SproingyScrollRect;
class ZVKButton;

/// The raid-key side that the raiding tabs of the PvP hub and of the event hub share: the raid keys, the player's level
/// and its level-up, the button that sets up the own defence or collects what attacks on it brought, the daily store
/// and the subscription's offer of keys, and the column that glides down to the keys or to new offers. Both start an
/// attack the same way too: a short clash with the hub's input held, after which the hub opens the party picker.
class RaidingTabBase : public PVPTabContent, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<RaidingTabBase>& type);

    /// The start's clash has played out: the party picker opens.
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

    void GoToStore();
    void PlayGoblinsPokeSound(bool leftGoblin);
    bool IsShowingDefenseResults() const { return m_showDefenseResults; }

protected:
    /// The manager whose unread defence results the collect button offers.
    virtual const LeaderboardEventManagerBase* DefenceResultsManager() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    /// Lets the hub's input go once the clash has had its time, whether or not it reported its end.
    void OnUpdate() override;

    /// The clash before the party picker: the hub takes no taps until it ends, or for a second at most.
    void PlayStartAnimation();
    /// Puts the clash back to rest, as each refresh of the tab does.
    void ResetStartAnimation();

    /// The level, the defence button, the daily store and the column's position, as each refresh brings them.
    void RefreshRaidKeysSide();
    void RefreshDefenseButton();
    /// The raid of the last attack or assault stays in use until its end has settled: its results, its report and
    /// what the reply brings, which may take a few frames after the last popup has gone. Nothing new starts over it.
    static bool IsAttackRaidInUse();
    /// Refused while the last attack is still ending, whose own dungeon would come back over the defence.
    void EnterDefenceSetup();
    void CollectDefenseResults();

    engine::Ref<ZVKButton> m_defenseSetupButton;
    engine::Ref<ZVKButton> m_defenseCollectButton;
    engine::Ref<CurrencyDisplay> m_currencyDisplay;
    engine::Ref<PlayerLevelDetailsPopulator> m_playerLevelDisplay;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    engine::Ref<ZVKButton> m_investButton;
    engine::Ref<Vorlan::SmartText> m_investText;
    engine::Ref<FomoStorePopulator> m_fomoStore;
    engine::Ref<OnDemandAnimator> m_animator;
    /// The hub that holds the tab, found when the hub wakes it.
    engine::Ref<PVPHubPopupNew> m_hub;
    bool m_showDefenseResults = false;
    /// Counts down while the clash plays; the hub's input comes back at the latest when it runs out.
    float m_failsafeTimer = 0;

private:
    void OnCurrencyChanged();
    void OnLeveledUp(PlayerLevel& level);
    void RefreshCarrot();
    void UnblockHub();

    engine::Routine ShowDefenseResults();
    engine::Routine ShowLevelUp();
    /// Eases the column from the top down to the given position (1 the top, 0 the bottom).
    engine::Routine ScrollTo(float target);
    engine::Routine ScrollToKeys();
    engine::Routine ScrollToFomoStore();
};

} // namespace vusk::game
