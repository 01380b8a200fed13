/*
 * Names the serialized fields of the raid table and groups its rows by location, so that a raid
 * can be found by location and index. TransposeData has to run once the rows are loaded and before
 * any lookup, because RaidsOf and FindRaidDefinition read only the two maps it fills. Rows keep
 * their table order within a location, and that order gives the raid index its meaning.
 */
#include "game/raids/RaidDefinition.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"

namespace vusk::game {

void RaidDefinition::RaidCharacterDefinition::Describe(engine::Type<RaidCharacterDefinition>& type) {
    using Row = RaidCharacterDefinition;
    type.Field("name", &Row::Id).Field("baseLevel", &Row::Level).Field("timeDelaySeconds", &Row::DelaySeconds);
}

void RaidDefinition::Describe(engine::Type<RaidDefinition>& type) {
    using Row = RaidDefinition;
    type.Field("raidId", &Row::m_raidId)
        .Field("locationUnlock", &Row::m_locationUnlock)
        .Field("looping", &Row::m_looping)
        .Field("chestLoop", &Row::m_chestLoop)
        .Field("raidDelayTimeSeconds", &Row::m_raidDelayTimeSeconds)
        .Field("raiders", &Row::m_raiders);
}

void RaidDatabase::TransposeData(const std::vector<std::string>* locationNames) {
    if (!locationNames) {
        engine::LogError("Empty list given");
        return;
    }
    // Emptied first, so that a second call does not file each raid twice.
    m_raidsByLocation.clear();
    m_loopingRaidsByLocation.clear();
    for (const Row& row : *this) {
        if (!row) {
            continue;
        }
        for (const std::string& name : *locationNames) {
            if (row->ID().find(name) == std::string::npos) {
                continue;
            }
            m_raidsByLocation[name].push_back(row);
            if (row->IsLooping()) {
                m_loopingRaidsByLocation[name].push_back(row);
            }
        }
    }
}

// The pointer leads into the map, so it must not be kept across another TransposeData.
const std::vector<RaidDatabase::Row>* RaidDatabase::RaidsOf(std::string_view envId) const {
    const auto found = m_raidsByLocation.find(envId);
    return found == m_raidsByLocation.end() ? nullptr : &found->second;
}

RaidDatabase::Row RaidDatabase::FindRaidDefinition(std::string_view envId, int raidIndex) const {
    const std::vector<Row>* raids = RaidsOf(envId);
    if (!raids || raids->empty()) {
        engine::LogError(Format("No raids in environment {0}", envId));
        return nullptr;
    }
    if (raidIndex < 0) {
        return nullptr;
    }
    const auto count = static_cast<int>(raids->size());
    if (raidIndex < count) {
        return (*raids)[raidIndex];
    }
    // With five raids of which two loop, index 5 gives 5 % 2 = 1, the second looping raid, and
    // index 6 the first.
    if (const auto looping = m_loopingRaidsByLocation.find(envId);
        looping != m_loopingRaidsByLocation.end() && !looping->second.empty()) {
        return looping->second[raidIndex % static_cast<int>(looping->second.size())];
    }
    // Without looping raids the whole list repeats: index 7 of five gives raid 2.
    return (*raids)[raidIndex % count];
}

} // namespace vusk::game
