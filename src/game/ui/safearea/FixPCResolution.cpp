/*
 * Binds the two sizes to their content fields; each stays 0 unless content sets it.
 */
#include "game/ui/safearea/FixPCResolution.h"

#include "engine/content/Type.h"

namespace vusk::game {

void FixPCResolution::Describe(engine::Type<FixPCResolution>& type) {
    type.Field("BaseWidth", &FixPCResolution::m_baseWidth).Field("BaseHeight", &FixPCResolution::m_baseHeight);
}

} // namespace vusk::game
