#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/hub/PVPTabContent.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyDisplay;
class FomoStorePopulator;
class LeaderboardEventManagerBase;
class PlayerLevel;
class PlayerLevelDetailsPopulator;
class PVPHubPopupNew;
class SproingyScrollRect;
class ZVKButton;

/// The raid-key side that the raiding tabs of the PvP hub and of the event hub share: the raid keys, the player's level
/// and its level-up, the button that sets up the own defence or collects what attacks on it brought, the daily store
/// and the subscription's offer of keys, and the column that glides down to the keys or to new offers.
class RaidingTabBase : public PVPTabContent {
public:
    static void Describe(engine::Type<RaidingTabBase>& type);

    void GoToStore();
    void PlayGoblinsPokeSound(bool leftGoblin);
    bool IsShowingDefenseResults() const { return m_showDefenseResults; }

protected:
    /// The manager whose unread defence results the collect button offers.
    virtual const LeaderboardEventManagerBase* DefenceResultsManager() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The level, the defence button, the daily store and the column's position, as each refresh brings them.
    void RefreshRaidKeysSide();
    void RefreshDefenseButton();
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
    /// The hub that holds the tab, found when the hub wakes it.
    engine::Ref<PVPHubPopupNew> m_hub;
    bool m_showDefenseResults = false;

private:
    void OnCurrencyChanged();
    void OnLeveledUp(PlayerLevel& level);
    void RefreshCarrot();

    engine::Routine ShowDefenseResults();
    engine::Routine ShowLevelUp();
    /// Eases the column from the top down to the given position (1 the top, 0 the bottom).
    engine::Routine ScrollTo(float target);
    engine::Routine ScrollToKeys();
    engine::Routine ScrollToFomoStore();
};

} // namespace vusk::game
