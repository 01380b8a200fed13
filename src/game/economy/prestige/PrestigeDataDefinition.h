#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// The balancing of a prestige: what each room, room level and won raid adds to the payout. Only the table's first
/// row counts.
class PrestigeDataDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PrestigeDataDefinition>& type);

    std::string ID() const override { return "STATIC"; }

    double MultiplierPerRoom() const { return m_ptcMultiplierPerRoom; }
    double MultiplierPerStar() const { return m_ptcMultiplierPerStar; }
    double MultiplierPerRaid() const { return m_ptcMultiplierPerRaid; }
    double BaseMultiplier() const { return m_baseMultiplier; }
    double BonusPerRaid() const { return m_ptcBonusPerRaid; }
    double BasePVPMultiplier() const { return m_ptcMultiplierPerPvpRaid; }
    double BonusPerPVPRaid() const { return m_ptcBonusPerPvpRaid; }

private:
    double m_ptcMultiplierPerRoom = 0;
    double m_ptcMultiplierPerStar = 0;
    double m_ptcMultiplierPerRaid = 0;
    double m_baseMultiplier = 0;
    double m_ptcBonusPerRaid = 0;
    double m_ptcMultiplierPerPvpRaid = 0;
    double m_ptcBonusPerPvpRaid = 0;
};

using PrestigeDatabase = SerializableDatabase<PrestigeDataDefinition>;

} // namespace vusk::game
