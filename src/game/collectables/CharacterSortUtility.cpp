/*
 * Compares table rows by the text of their ids, with or without the rarity word, and ranks
 * rarities and locations as small numbers.
 */
#include "game/collectables/CharacterSortUtility.h"

#include "game/app/data/Database.h"

#include <algorithm>

namespace vusk::game {
namespace {

int Compare(std::string_view a, std::string_view b) {
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Both "rare_orc" and "epic_orc" become "_orc". The words are cut wherever they occur, and the
// order of RARITIES matters: with "common" first, "nuf_common" would leave "nuf_" behind.
std::string WithoutRarityWords(std::string id) {
    for (const std::string_view word : CharacterSortUtility::RARITIES) {
        for (auto at = id.find(word); at != std::string::npos; at = id.find(word)) {
            id.erase(at, word.size());
        }
    }
    return id;
}

} // namespace

std::optional<std::string_view> CharacterSortUtility::RarityWordOf(std::string_view id) {
    for (const std::string_view word : RARITIES) {
        if (id.starts_with(word)) {
            // The result views the constant table, not the id, so it outlives a temporary id.
            return word;
        }
    }
    return std::nullopt;
}

bool CharacterSortUtility::IsKnownLocation(std::string_view location) {
    return std::ranges::find(LOCATIONS, location) != LOCATIONS.end();
}

int CharacterSortUtility::SortByName(const DatabaseDefinition& a, const DatabaseDefinition& b) {
    return Compare(a.ID(), b.ID());
}

// Kinds of one monster compare as equal, so their order among themselves is up to the sort that is
// used.
int CharacterSortUtility::SortByType(const DatabaseDefinition& a, const DatabaseDefinition& b) {
    return Compare(WithoutRarityWords(a.ID()), WithoutRarityWords(b.ID()));
}

int CharacterSortUtility::SortByRarity(const DatabaseDefinition& a, const DatabaseDefinition& b) {
    const auto rank = [](const std::string& id) {
        const auto word = RarityWordOf(id);
        // The rank is the place in RARITIES: "common" gives 1, "rare" 2, and an id without a word
        // 4, past the last. Equal ranks fall back to the name.
        return word ? static_cast<int>(std::ranges::find(RARITIES, *word) - RARITIES.begin())
                    : static_cast<int>(RARITIES.size());
    };
    const int order = rank(a.ID()) - rank(b.ID());
    return order != 0 ? order : SortByName(a, b);
}

// "L003" gives 3; "LIMITED" and an empty location give 10, one above the highest digit.
int CharacterSortUtility::LocationRank(std::string_view location) {
    // The last character is the dungeon's digit; anything else sorts after every dungeon.
    if (!location.empty() && location.back() >= '0' && location.back() <= '9') {
        return location.back() - '0';
    }
    return 10;
}

} // namespace vusk::game
