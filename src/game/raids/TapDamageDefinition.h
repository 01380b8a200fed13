#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// The damage of one tap on an enemy in a room of this level; "LVL000" for an enemy tapped in no room.
class TapDamageDefinition final : public DatabaseDefinition {
public:
    static constexpr std::string_view NO_ROOM_LEVEL_ID = "LVL000";

    static void Describe(engine::Type<TapDamageDefinition>& type);

    std::string ID() const override { return m_generatorLevelId; }
    const std::string& GeneratorLevelID() const { return m_generatorLevelId; }
    int BaseTapDamage() const { return m_baseTapDamage; }

private:
    std::string m_generatorLevelId;
    int m_baseTapDamage = 0;
};

using TapDamageDatabase = SerializableDatabase<TapDamageDefinition>;

} // namespace vusk::game
