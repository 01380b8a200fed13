#pragma once

#include "game/app/data/Database.h"

#include <map>
#include <string>
#include <vector>

namespace vusk::game {

/// One raid of the audit table: which heroes come in which order and how strong, how long the countdown before it
/// runs, and which chests a held dungeon is paid in turn. Its identifier holds the identifier of the location whose
/// raids it belongs to, or "NUF" for the raids of a new player.
class RaidDefinition final : public DatabaseDefinition {
public:
    /// One hero of the raid: its character row, its level before the audit's offset, and the seconds it waits after
    /// the hero before it.
    struct RaidCharacterDefinition {
        static void Describe(engine::Type<RaidCharacterDefinition>& type);

        std::string Id;
        int Level = 1;
        float DelaySeconds = 0;
    };

    static void Describe(engine::Type<RaidDefinition>& type);

    std::string ID() const override { return m_raidId; }
    const std::string& LocationId() const { return m_locationUnlock; }
    bool IsLooping() const { return m_looping; }
    const std::vector<std::string>& ChestLoopIds() const { return m_chestLoop; }
    float DelaySeconds() const { return m_raidDelayTimeSeconds; }
    const std::vector<RaidCharacterDefinition>& RaiderDefinitions() const { return m_raiders; }

private:
    std::string m_raidId;
    std::string m_locationUnlock;
    bool m_looping = false;
    std::vector<std::string> m_chestLoop;
    float m_raidDelayTimeSeconds = 0;
    std::vector<RaidCharacterDefinition> m_raiders;
};

/// The audit table, with each location's raids (and its looping raids) grouped after loading.
class RaidDatabase final : public SerializableDatabase<RaidDefinition> {
public:
    /// Files every raid under each of the names that its identifier holds.
    void TransposeData(const std::vector<std::string>* locationNames);
    /// Null, with an error, for a location without raids. Past the last raid, the looping raids come round in turn.
    Row FindRaidDefinition(std::string_view envId, int raidIndex) const;
    const std::vector<Row>* RaidsOf(std::string_view envId) const;

private:
    std::map<std::string, std::vector<Row>, std::less<>> m_raidsByLocation;
    std::map<std::string, std::vector<Row>, std::less<>> m_loopingRaidsByLocation;
};

} // namespace vusk::game
