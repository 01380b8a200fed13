#pragma once

#include "engine/content/Asset.h"
#include "game/app/data/Database.h"

#include <vector>

namespace vusk::engine {
class Sprite;
}

namespace vusk::game {

/// One relic: the passive spell it carries, how likely a conjure is to find it, how far it levels and what each level
/// costs. A shard-based relic levels with shards that rewards hand out instead of the prestige currency.
class ArtifactDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ArtifactDefinition>& type);

    std::string ID() const override { return m_relicId; }
    const std::string& SpellID() const { return m_passiveSpellId; }
    int UnlockWeight() const { return m_unlockWeight; }
    int MaxLevel() const { return m_maxLevel; }
    float BasePowerLevel() const { return m_baseRelicPowerLevel; }
    float RelicPowerLevelMultiplier() const { return m_relicPowerLevelMultiplier; }
    /// How many relics must be bought before a conjure may find this one.
    int RelicCountPrerequisite() const { return m_relicCountPrerequisite; }
    /// Entry i prices the step from level i to level i + 1.
    const std::vector<int>& UpgradeCostPerLevel() const { return m_upgradeCostLevel; }
    bool IsShardBased() const { return m_isShardBased; }

    /// Relics sort by their identifiers.
    bool operator<(const ArtifactDefinition& other) const { return m_relicId < other.m_relicId; }

private:
    std::string m_relicId;
    std::string m_passiveSpellId;
    int m_unlockWeight = 0;
    int m_maxLevel = 0;
    float m_baseRelicPowerLevel = 0;
    float m_relicPowerLevelMultiplier = 0;
    int m_relicCountPrerequisite = 0;
    std::vector<int> m_upgradeCostLevel;
    bool m_isShardBased = false;
};

using ArtifactDatabase = SerializableDatabase<ArtifactDefinition>;

/// The price of a conjure, by how many relics have been bought before it.
class ArtifactStoreDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ArtifactStoreDefinition>& type);

    std::string ID() const override { return std::to_string(m_relicValue); }
    int Value() const { return m_relicValue; }
    int UnlockCost() const { return m_unlockCost; }

private:
    int m_relicValue = 0;
    int m_unlockCost = 0;
};

/// The price table. Rows are looked for at their place first, and then by a scan.
class ArtifactStoreDatabase final : public SerializableDatabase<ArtifactStoreDefinition> {
public:
    /// The row whose value is `level`; null when there is none.
    Row GetDataForLevel(int level) const;
};

/// The icon of a relic.
class ArtifactVisualDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ArtifactVisualDefinition>& type);

    std::string ID() const override { return m_artifactId; }
    const engine::Asset<engine::Sprite>& Sprite() const { return m_artifactSprite; }

private:
    std::string m_artifactId;
    engine::Asset<engine::Sprite> m_artifactSprite;
};

class ArtifactVisualDatabase final : public SerializableDatabase<ArtifactVisualDefinition> {
public:
    /// The first row of that relic, or null.
    Row FindVisualDefinition(std::string_view id) const;
    static bool MatchID(const ArtifactVisualDefinition& definition, std::string_view id) {
        return definition.ID() == id;
    }
};

} // namespace vusk::game
