#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

VUSK_ENUM(MineType, None, Bronze, Silver, Gold, Platinum);

/// What a location's trophy multiplies its gold by. The trophy manager reads the rows by position, Bronze first, and
/// not by their MineType; the content check holds the two together.
class LocationRarityDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<LocationRarityDefinition>& type);

    std::string ID() const override { return ToString(m_locationRarity); }
    MineType Rarity() const { return m_locationRarity; }
    double Multiplier() const { return m_locationMultiplier; }

private:
    MineType m_locationRarity = MineType::None;
    double m_locationMultiplier = 1;
};

using LocationRarityDatabase = SerializableDatabase<LocationRarityDefinition>;

} // namespace vusk::game
