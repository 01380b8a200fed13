#pragma once

#include "game/app/data/Database.h"

#include <vector>

namespace vusk::game {

/// A growth curve written out level by level, for spell effects that do not grow by a formula: the value for caster
/// level 0, 1, 2 and so on.
class ScaleDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<ScaleDefinition>& type);

    std::string ID() const override { return m_id; }
    const std::vector<float>& Scale() const { return m_scale; }

private:
    std::string m_id;
    std::vector<float> m_scale;
};

/// "Data/ScaleDatabase": the curves that effect rows name by their custom scale id.
using ScaleDatabase = SerializableDatabase<ScaleDefinition>;

} // namespace vusk::game
