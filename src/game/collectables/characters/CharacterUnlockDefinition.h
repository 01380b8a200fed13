#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// Where an ownable monster becomes available ("L000" to "L004", or "LIMITED" for a limited edition) and how often
/// chests draw it.
class CharacterUnlockDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CharacterUnlockDefinition>& type);

    std::string ID() const override { return m_monsterId; }
    const std::string& UnlockLocation() const { return m_locationUnlock; }
    /// Its weight in a random pick once owned, and while not owned.
    int Weight() const { return m_weight; }
    int FirstTimeWeight() const { return m_firstTimeWeight; }
    /// A location that says "LIMITED" or "limited" marks a limited edition.
    bool IsLimitedEdition() const;

private:
    std::string m_monsterId;
    std::string m_locationUnlock;
    int m_weight = 0;
    int m_firstTimeWeight = 0;
};

using CharacterUnlockDatabase = SerializableDatabase<CharacterUnlockDefinition>;

} // namespace vusk::game
