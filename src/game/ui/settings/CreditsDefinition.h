#pragma once

#include "base/Enum.h"
#include "game/app/data/Database.h"

namespace vusk::game {

/// One line of the credits: a title, a name, a gap, or the rights notice.
class CreditsDefinition final : public DatabaseDefinition {
public:
    VUSK_NESTED_ENUM(Type, NONE = 0, Name = 1, Title = 2, Space = 4, Copyright = 8);

    static void Describe(engine::Type<CreditsDefinition>& type);

    std::string ID() const override { return m_name; }
    const std::string& CreditsName() const { return m_name; }
    Type CreditsType() const { return m_type; }

private:
    std::string m_name;
    Type m_type = Type::NONE;
};

using CreditsDatabase = SerializableDatabase<CreditsDefinition>;

} // namespace vusk::game
