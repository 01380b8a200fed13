#pragma once

#include "game/app/data/Database.h"

#include <array>
#include <optional>
#include <string_view>

namespace vusk::game {

/// The fixed words that character ids and unlock rows are made of, and the orders that the table tools sort by.
class CharacterSortUtility {
public:
    /// The rarity words that begin the ids of ownable monsters. "nuf_common" is tried before "common".
    static constexpr std::array<std::string_view, 4> RARITIES = {"nuf_common", "common", "rare", "epic"};
    /// The unlock locations by dungeon index, then the limited editions.
    static constexpr std::array<std::string_view, 6> LOCATIONS = {"L000", "L001", "L002", "L003", "L004", "LIMITED"};

    /// The rarity word that begins `id`, if any.
    static std::optional<std::string_view> RarityWordOf(std::string_view id);
    static bool IsKnownLocation(std::string_view location);

    /// Comparisons of two rows by their ids: negative, 0 or positive.
    static int SortByName(const DatabaseDefinition& a, const DatabaseDefinition& b);
    /// By the id without its rarity words, so that the kinds of one monster stand together.
    static int SortByType(const DatabaseDefinition& a, const DatabaseDefinition& b);
    /// By rarity word, commoner first; ids without one come last.
    static int SortByRarity(const DatabaseDefinition& a, const DatabaseDefinition& b);
    /// By the dungeon in which the unlock row makes the monster available: rows without an unlock row come last, and
    /// locations that end in no digit (the limited editions) after all that do.
    template <class UnlockTable>
    static int SortByLocation(const DatabaseDefinition& a, const DatabaseDefinition& b, const UnlockTable& unlocks) {
        const auto rowA = unlocks.GetDefinitionByStringId(a.ID(), false);
        const auto rowB = unlocks.GetDefinitionByStringId(b.ID(), false);
        if (!rowA || !rowB) {
            return rowA ? -1 : rowB ? 1 : 0;
        }
        return LocationRank(rowA->UnlockLocation()) - LocationRank(rowB->UnlockLocation());
    }

private:
    static int LocationRank(std::string_view location);
};

} // namespace vusk::game
