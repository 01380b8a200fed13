#pragma once

#include <string>

namespace vusk::game {

class Audit;
class RaidDatabase;

/// The chests that each raid pays in turn. It keeps, for every raid, the place in its chest loop of the chest it pays
/// next, under "RAID_CHEST-" and the raid's identifier; a place past the end of a loop that has been shortened counts
/// as the first.
class RaidChests {
public:
    static constexpr std::string_view KEY_FORMAT = "RAID_CHEST-{0}";

    /// The identifier of the chest that the audit would pay, without moving on; empty for none.
    std::string PeekCurrentChest(const Audit& raid) const { return GetCurrentChest(raid, false); }
    /// The same, and the loop moves on, stored at once.
    std::string TakeCurrentChest(const Audit& raid) { return GetCurrentChest(raid, true); }
    std::string GetCurrentChest(const Audit& raid, bool take) const;
    /// Every loop starts again at its first chest.
    void ResetAllChests(const RaidDatabase& database);
};

} // namespace vusk::game
