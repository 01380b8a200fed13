#pragma once

#include "game/economy/generators/CurrencyGeneratorRarity.h"

#include <optional>
#include <vector>

namespace vusk::game {

/// The rarities of one location's rooms. The location's trophy is the lowest of them.
class TrophyCase {
public:
    void Initialise(int roomCount) { m_roomRarities.assign(roomCount, CurrencyGeneratorRarity::Bronze); }
    /// Ignores a room outside the case.
    void SetRarity(int room, CurrencyGeneratorRarity rarity);
    /// Platinum for a case without rooms.
    CurrencyGeneratorRarity GetLowestRarity() const;

    /// Records a room's new rarity, and gives the new trophy when that rise earned one.
    std::optional<CurrencyGeneratorRarity> UpdateRoomProgress(int room, CurrencyGeneratorRarity rarity);
    void RemoveTrophies();

private:
    std::vector<CurrencyGeneratorRarity> m_roomRarities;
};

} // namespace vusk::game
