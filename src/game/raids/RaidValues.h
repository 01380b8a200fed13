#pragma once

#include "engine/content/Type.h"

#include <algorithm>

namespace vusk::game {

/// The tuning of the audits: the shortest countdown that may not complete, and the share of gold a hero takes.
class RaidValues {
public:
    static void Describe(engine::Type<RaidValues>& type);

    float RaidBootDelay() const { return m_raidBootDelay; }
    float RaidFailedDelay() const { return m_raidFailedDelay; }
    /// A share of the balance, never more than all of it.
    float EnemyGoldStealPercentage() const { return std::min(m_enemyGoldStealPercentage, 1.0F); }

private:
    float m_raidBootDelay = 1;
    float m_raidFailedDelay = 0;
    float m_enemyGoldStealPercentage = 0;
};

} // namespace vusk::game
