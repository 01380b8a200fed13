#pragma once

#include "game/app/data/Database.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"

namespace vusk::game {

/// A step in a room's growth: from Count levels bought, its cycle is the base time / 2^Level, and it shows its rarity
/// and stars. The rows ascend by Count.
class CurrencyGeneratorLevelDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CurrencyGeneratorLevelDefinition>& type);

    std::string ID() const override { return m_generatorLevelId; }
    int Level() const { return m_level; }
    int Count() const { return m_count; }
    int NextCount() const { return m_nextCount; }
    int StarCount() const { return m_starCount; }
    CurrencyGeneratorRarity Rarity() const { return m_rarity; }
    bool MaxLevel() const { return m_maxLevel; }

    bool operator<(const CurrencyGeneratorLevelDefinition& other) const { return m_level < other.m_level; }

private:
    std::string m_generatorLevelId;
    int m_level = 0;
    int m_count = 0;
    int m_nextCount = 0;
    int m_starCount = 0;
    CurrencyGeneratorRarity m_rarity = CurrencyGeneratorRarity::Bronze;
    bool m_maxLevel = false;
};

using CurrencyGeneratorLevelDatabase = SerializableDatabase<CurrencyGeneratorLevelDefinition>;

} // namespace vusk::game
