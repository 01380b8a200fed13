#pragma once

#include <memory>
#include <string>

namespace vusk::game {

class Chest;

/// A chest that a tournament pays on one of its days.
// TODO(events): there are no tournaments yet, so none is ever paid.
struct LeaderboardDailyReward {
    const std::shared_ptr<Chest>& GetChest() const { return m_chest; }
    void SetChest(std::shared_ptr<Chest> chest) { m_chest = std::move(chest); }

    std::string ChestID;
    int Day = 0;

private:
    std::shared_ptr<Chest> m_chest;
};

} // namespace vusk::game
