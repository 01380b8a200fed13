#pragma once

#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"

#include <algorithm>
#include <functional>

namespace vusk::game {

/// What every level table of things that level with duplicates shares: the level a row stands for, and the
/// duplicates that the next level costs by rarity. Each kind's row adds its own factors and names its level column.
class CollectableLevelDefinition : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CollectableLevelDefinition>& type);

    virtual int Level() const = 0;
    int NextLevelCostCommon() const { return m_nextLevelCostCommon; }
    int NextLevelCostRare() const { return m_nextLevelCostRare; }
    int NextLevelCostEpic() const { return m_nextLevelCostEpic; }
    /// The cost for that rarity; -1 for a rarity that does not level.
    int NextLevelCost(game::Rarity rarity) const;

private:
    int m_nextLevelCostCommon = 0;
    int m_nextLevelCostRare = 0;
    int m_nextLevelCostEpic = 0;
};

/// A level table. Row i is meant to be level i + 1; a row is looked for there first, and then by a scan, so that one
/// out of order is still found.
template <class T>
class LevelDatabase : public SerializableDatabase<T> {
public:
    using Row = typename SerializableDatabase<T>::Row;

    /// Null when no row has that level.
    Row GetDataForLevel(int level) const {
        const auto& rows = this->Definitions();
        const int guess = std::max(level - 1, 0);
        if (guess < this->Count() && rows[guess]->Level() == level) {
            return rows[guess];
        }
        const auto found = std::ranges::find_if(rows, [level](const Row& row) { return row->Level() == level; });
        return found == rows.end() ? nullptr : *found;
    }

    /// The duplicates spent on the way from level 1 to `level`, for that rarity: the cost of every level below it
    /// that the table holds. `missing` hears of a level whose row is absent.
    int DuplicatesSpentToReach(int level, game::Rarity rarity, const std::function<void(int)>& missing = {}) const {
        int total = 0;
        const int last = std::min(level + 1, this->Count());
        for (int below = 1; below < last; ++below) {
            const Row row = GetDataForLevel(below);
            if (!row) {
                if (missing) {
                    missing(below);
                }
                continue;
            }
            total += std::max(row->NextLevelCost(rarity), 0);
        }
        return total;
    }
};

/// Brings a level inside what a kind can hold: 1 up to its maximum, and no higher than its table has rows for. With
/// no table only the maximum bounds it.
template <class T>
int ClampToLevelTable(int level, int maxLevel, const LevelDatabase<T>* levels) {
    int highest = std::max(maxLevel, 1);
    if (levels) {
        while (highest > 1 && !levels->GetDataForLevel(highest)) {
            --highest;
        }
    }
    return std::clamp(level, 1, highest);
}

} // namespace vusk::game
