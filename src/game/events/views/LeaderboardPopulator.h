#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::game {

class LeaderboardEntryPopulator;
class SproingyScrollRect;
struct LeaderboardEntry;

using LeaderboardRows = std::vector<std::shared_ptr<LeaderboardEntry>>;

/// The three best rows of a leaderboard, each on a view of its own.
class TopThreeLeaderboardPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<TopThreeLeaderboardPopulator>& type);

    void Populate(const LeaderboardRows& rows);

private:
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_rows;
};

/// The rows below the top three, with the player's own row in its place, in a scrolling list that goes to the
/// player's row.
class LeaderboardPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<LeaderboardPopulator>& type);

    void Populate(const LeaderboardRows& rows);
    void SnapToIndex(int index);
    void SnapToEnd();
    int PlayerIndex() const { return m_playerIndex; }

private:
    engine::Routine ScrollToPlayer();

    engine::Ref<SproingyScrollRect> m_scrollView;
    engine::Ref<LeaderboardEntryPopulator> m_template;
    engine::Ref<LeaderboardEntryPopulator> m_localRow;
    engine::Ref<engine::Node> m_topSpacer;
    engine::Ref<engine::Node> m_bottomSpacer;
    float m_scrollOffset = 0.2F;
    int m_bottomSnapThreshold = 5;
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_pool;
    int m_playerIndex = 0;
};

} // namespace vusk::game
