/*
 * Describes the material as a content field, beside those of Drawable.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void Renderer::Describe(Type<Renderer>& type) {
    type.Base<Drawable>().Field("material", &Renderer::m_material);
}

} // namespace vusk::engine
