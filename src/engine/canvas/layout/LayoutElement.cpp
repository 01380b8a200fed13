/*
 * Registers the element's four overrides under their content names, each paired with MarkDirty,
 * the same call that the setters make after a change.
 */
#include "engine/canvas/layout/LayoutElement.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void LayoutElement::Describe(Type<LayoutElement>& type) {
    type.Field("min", &LayoutElement::m_min, &LayoutElement::MarkDirty)
        .Field("preferred", &LayoutElement::m_preferred, &LayoutElement::MarkDirty)
        .Field("flexible", &LayoutElement::m_flexible, &LayoutElement::MarkDirty)
        .Field("ignore", &LayoutElement::m_ignoreLayout, &LayoutElement::MarkDirty);
}

} // namespace vusk::engine
