#pragma once

#include <memory>
#include <string>

namespace vusk::game {

class Audit;
class Chest;
class RaidDatabase;

/// The chests that each raid pays in turn. It keeps, for every raid, the place in its chest loop of the chest it pays
/// next, under "RAID_CHEST-" and the raid's identifier; a place past the end of a loop that has been shortened counts
/// as the first.
class RaidChests {
public:
    static constexpr std::string_view KEY_FORMAT = "RAID_CHEST-{0}";

    /// The chest that the audit would pay, without moving on; none for an audit without a loop.
    std::shared_ptr<Chest> PeekCurrentChest(const Audit& raid) const { return GetCurrentChest(raid, false); }
    /// The same, and the loop moves on, stored at once.
    std::shared_ptr<Chest> TakeCurrentChest(const Audit& raid) { return GetCurrentChest(raid, true); }
    std::shared_ptr<Chest> GetCurrentChest(const Audit& raid, bool take) const;
    /// The identifier of that chest, empty for none.
    std::string GetCurrentChestId(const Audit& raid, bool take) const;
    /// Every loop starts again at its first chest.
    void ResetAllChests(const RaidDatabase& database);
};

} // namespace vusk::game
