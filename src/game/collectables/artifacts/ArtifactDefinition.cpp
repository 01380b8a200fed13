/*
 * Binds the relic, conjure price and icon rows to their data names, and finds rows in the price
 * and icon tables. Both lookups return null when nothing matches, so callers must check the
 * result.
 */
#include "game/collectables/artifacts/ArtifactDefinition.h"

#include "engine/render/Sprite.h"

#include <algorithm>

namespace vusk::game {

void ArtifactDefinition::Describe(engine::Type<ArtifactDefinition>& type) {
    using Row = ArtifactDefinition;
    type.Field("relicId", &Row::m_relicId)
        .Field("passiveSpellId", &Row::m_passiveSpellId)
        .Field("unlockWeight", &Row::m_unlockWeight)
        .Field("maxLevel", &Row::m_maxLevel)
        .Field("baseRelicPowerLevel", &Row::m_baseRelicPowerLevel)
        .Field("relicPowerLevelMultiplier", &Row::m_relicPowerLevelMultiplier)
        .Field("relicCountPrerequisite", &Row::m_relicCountPrerequisite)
        .Field("upgradeCostLevel", &Row::m_upgradeCostLevel)
        .Field("isShardBased", &Row::m_isShardBased);
}

void ArtifactStoreDefinition::Describe(engine::Type<ArtifactStoreDefinition>& type) {
    using Row = ArtifactStoreDefinition;
    type.Field("relicValue", &Row::m_relicValue).Field("unlockCost", &Row::m_unlockCost);
}

void ArtifactVisualDefinition::Describe(engine::Type<ArtifactVisualDefinition>& type) {
    using Row = ArtifactVisualDefinition;
    type.Field("artifactId", &Row::m_artifactId).Field("artifactSprite", &Row::m_artifactSprite);
}

ArtifactStoreDatabase::Row ArtifactStoreDatabase::GetDataForLevel(int level) const {
    // Value 3 is tried at index 2 first. In a table that starts at value 0 it sits at index 3
    // instead, and the scan below finds it. The lower bound keeps level 0 from giving index -1.
    const int guess = std::max(0, level - 1);
    if (guess < Count() && Definitions()[guess]->Value() == level) {
        return Definitions()[guess];
    }
    const auto found = std::ranges::find_if(*this, [level](const Row& row) { return row->Value() == level; });
    return found == end() ? nullptr : *found;
}

ArtifactVisualDatabase::Row ArtifactVisualDatabase::FindVisualDefinition(std::string_view id) const {
    // A linear scan with an exact, case-sensitive comparison; Artifact::Make runs it once for each
    // relic it builds.
    const auto found = std::ranges::find_if(*this, [id](const Row& row) { return MatchID(*row, id); });
    return found == end() ? nullptr : *found;
}

} // namespace vusk::game
