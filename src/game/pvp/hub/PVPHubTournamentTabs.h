#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/hub/PVPTabContent.h"

#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class LeaderboardEventManagerBase;
class LeaderboardPopulator;
class PrizeTierPopulator;
class SproingyScrollRect;
class TopThreeLeaderboardPopulator;

/// The hub's pay-grade tab: the prize tiers of the tournament, or of the special event, with the player's tier marked
/// and the player's rank above them.
class PVPHubPayGradesTab final : public PVPTabContent {
public:
    static void Describe(engine::Type<PVPHubPayGradesTab>& type);

    void Initialise() override;
    void RefreshTabContent() override;
    void Populate() override;
    void UpdateBadge();
    /// Where the list scrolls to show the current tier of `tierCount`: 1 is the top.
    static float ScrollTarget(int currentTier, int tierCount);

    const std::vector<engine::Ref<PrizeTierPopulator>>& Rows() const { return m_prizeTierPopulators; }

private:
    void OnDestroy() override;
    LeaderboardEventManagerBase* Manager() const;
    engine::Routine ScrollTo(float target);

    engine::Ref<Vorlan::SmartText> m_prizeTierRankText;
    engine::Ref<SproingyScrollRect> m_prizeTierScrollView;
    engine::Ref<engine::Node> m_prizeTierContainer;
    engine::Ref<PrizeTierPopulator> m_prizeTierTemplate;
    engine::Ref<engine::Node> m_badge;
    bool m_useSpecialEvent = false;
    std::vector<engine::Ref<PrizeTierPopulator>> m_prizeTierPopulators;
};

/// The hub's leaderboard tab: the top three and the rows below them, of the tournament or of the special event.
class PVPHubLeaderboardTab final : public PVPTabContent {
public:
    static void Describe(engine::Type<PVPHubLeaderboardTab>& type);

    void Initialise() override;
    void OnFocusingTab() override;
    void OnUnFocusingTab() override;
    void RefreshTabContent() override;
    /// Opens the tournament's whole board in a popup of its own.
    void ShowWholeBoard();

private:
    LeaderboardEventManagerBase* Manager() const;

    engine::Ref<TopThreeLeaderboardPopulator> m_topThreeLeaderboardPopulator;
    /// Only the tournament has a whole board to show.
    engine::Ref<engine::Node> m_wholeBoardButton;
    engine::Ref<LeaderboardPopulator> m_leaderboardPopulator;
    bool m_useSpecialEvent = false;
};

} // namespace vusk::game
