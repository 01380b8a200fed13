#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/ui/Popup.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Chest;
class LeaderboardEntryPopulator;
class TopEmployeeResult;

/// The results of a finished tournament or special event: for a tournament, first how the schools stood and the
/// chest of the player's school; then the best three and the player's own row with the prize of the tier reached.
class TopEmployeeEventResultPopup final : public Popup {
public:
    static void Describe(engine::Type<TopEmployeeEventResultPopup>& type);

    /// The schools' page, with their result of the event.
    void PopulateSchoolRank(std::shared_ptr<TopEmployeeResult> result, SchoolRankManager::FactionEventResult fer);
    /// The results page; marks the result shown.
    void Populate(std::shared_ptr<TopEmployeeResult> result, bool fromPVEEvent);
    void ContinueClicked();
    void ClaimClicked();
    void ContinueClickedFromSchoolRank();
    void ClaimClickedFromSchoolRank();
    /// The share of a score in the total, in whole percent of a fraction rounded to two places.
    static float ComputedPercentage(int score, int totalScore);
    /// The chest of the school's place in the standings; empty for a place without one.
    static std::string FactionChestForRanking(int ranking);

    bool BackPressed() override;

private:
    engine::Routine ClaimFactionChestRoutine();

    engine::Ref<engine::Node> m_standingsPage;
    engine::Ref<engine::Node> m_resultsPage;
    std::vector<engine::Ref<Vorlan::SmartText>> m_standingLines;
    engine::Ref<engine::Image> m_factionChestIcon;
    engine::Ref<Vorlan::SmartText> m_factionChestText;
    engine::Ref<engine::Node> m_standingsContinue;
    engine::Ref<engine::Node> m_standingsClaim;
    engine::Ref<Vorlan::SmartText> m_eventName;
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_topThree;
    engine::Ref<LeaderboardEntryPopulator> m_localRow;
    engine::Ref<engine::Image> m_prizeChestIcon;
    engine::Ref<Vorlan::SmartText> m_prizeChestText;
    engine::Ref<Vorlan::SmartText> m_tierText;
    engine::Ref<engine::Node> m_prizePanel;

    std::shared_ptr<TopEmployeeResult> m_result;
    SchoolRankManager::FactionEventResult m_factionResult;
    std::shared_ptr<Chest> m_factionChest;
    Faction m_winningFaction = Faction::Null;
    bool m_fromPVEEvent = false;
    bool m_claimingFaction = false;
};

} // namespace vusk::game
