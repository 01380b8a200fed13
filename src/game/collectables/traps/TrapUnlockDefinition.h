#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// Which location brings a trap within reach ("L000" to "L004"), and how often chests draw it.
class TrapUnlockDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<TrapUnlockDefinition>& type);

    std::string ID() const override { return m_trapId; }
    const std::string& LocationId() const { return m_locationUnlock; }
    /// Its weight in a random pick once owned, and while not owned.
    int Weight() const { return m_weight; }
    int FirstTimeWeight() const { return m_firstTimeWeight; }

private:
    std::string m_trapId;
    std::string m_locationUnlock;
    int m_weight = 0;
    int m_firstTimeWeight = 0;
};

using TrapUnlockDatabase = SerializableDatabase<TrapUnlockDefinition>;

} // namespace vusk::game
