/*
 * Keeps one rarity for each room and works the trophy out as their minimum when asked, so no
 * stored trophy can fall out of step. SetRarity writes silently, while UpdateRoomProgress compares
 * the minimum before and after its write.
 */
#include "game/economy/trophies/TrophyCase.h"

#include <algorithm>

namespace vusk::game {

void TrophyCase::SetRarity(int room, CurrencyGeneratorRarity rarity) {
    if (room >= 0 && room < static_cast<int>(m_roomRarities.size())) {
        m_roomRarities[room] = rarity;
    }
}

CurrencyGeneratorRarity TrophyCase::GetLowestRarity() const {
    return m_roomRarities.empty() ? CurrencyGeneratorRarity::Platinum : std::ranges::min(m_roomRarities);
}

std::optional<CurrencyGeneratorRarity> TrophyCase::UpdateRoomProgress(int room, CurrencyGeneratorRarity rarity) {
    if (room < 0 || room >= static_cast<int>(m_roomRarities.size())) {
        return std::nullopt;
    }
    const CurrencyGeneratorRarity before = m_roomRarities[room];
    const CurrencyGeneratorRarity lowestBefore = GetLowestRarity();
    m_roomRarities[room] = rarity;
    const CurrencyGeneratorRarity lowest = GetLowestRarity();
    // With rooms at Silver, Silver and Bronze, raising the last to Gold lifts the minimum to
    // Silver, which is returned; raising the first to Gold leaves it at Bronze and returns
    // nothing.
    if (before < rarity && lowest != lowestBefore) {
        return lowest;
    }
    return std::nullopt;
}

void TrophyCase::RemoveTrophies() {
    std::ranges::fill(m_roomRarities, CurrencyGeneratorRarity::Bronze);
}

} // namespace vusk::game
