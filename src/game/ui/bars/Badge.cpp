/*
 * Writes a count into a badge's text: 9 gives "9", 10 gives "9+", and zero is written as "0",
 * since hiding the badge is left to the caller.
 */
#include "game/ui/bars/Badge.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void CountBadge::Describe(engine::Type<CountBadge>& type) {
    type.Field("text", &CountBadge::m_text);
}

void CountBadge::SetCount(int count) {
    UIExtensions::SetText(m_text.Get(), count > 9 ? std::string("9+") : std::to_string(count));
}

} // namespace vusk::game
