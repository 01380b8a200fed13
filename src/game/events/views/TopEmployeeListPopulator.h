#pragma once

#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"

#include <memory>
#include <vector>

namespace vusk::game {

class ScrollRectContentLayout;
struct LeaderboardEntry;

/// The whole board of the running tournament in one recycling list, filled once as it first shows, which then
/// brings the player's own row into view.
class TopEmployeeListPopulator final : public ScrollRectContentPopulator {
public:
    static void Describe(engine::Type<TopEmployeeListPopulator>& type);

    void PopulateChild(engine::Node& child, int index) override;
    const std::vector<std::shared_ptr<LeaderboardEntry>>& Rows() const { return m_rows; }

private:
    void OnEnable() override;
    void OnUpdate() override;

    engine::Ref<ScrollRectContentLayout> m_layout;
    engine::Ref<engine::Node> m_spinner;
    std::vector<std::shared_ptr<LeaderboardEntry>> m_rows;
    bool m_populated = false;
    /// Frames until the list jumps to the player's row: the rows need a frame to be placed and one to be filled.
    int m_autoScroll = 0;
};

/// The popup of the tournament's whole board, reached from the hub's leaderboard tab.
class TopEmployeePopupManager final : public Popup {
public:
    static void Describe(engine::Type<TopEmployeePopupManager>& type);

private:
    void OnPopupLoaded() override;

    engine::Ref<TopEmployeeListPopulator> m_list;
};

} // namespace vusk::game
