/*
 * Picks the badge that fits the requested type, then goes over all three and makes visible only
 * the one that was picked.
 */
#include "game/ui/bars/BadgeUI.h"

#include "engine/content/Type.h"
#include "game/ui/bars/Badge.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void BadgeUI::Describe(engine::Type<BadgeUI>& type) {
    type.Field("exclaimBadge", &BadgeUI::m_exclaimBadge)
        .Field("newBadge", &BadgeUI::m_newBadge)
        .Field("countBadge", &BadgeUI::m_countBadge);
}

void BadgeUI::SetBadge(BadgeTypes type, int count) {
    const Badge* chosen = nullptr;
    switch (type) {
    case BadgeTypes::Exclaimation: chosen = m_exclaimBadge.Get(); break;
    case BadgeTypes::Count:
        // The number is written before the badge is shown; for the other types the count is
        // ignored.
        if (CountBadge* badge = m_countBadge.Get()) {
            badge->SetCount(count);
        }
        chosen = m_countBadge.Get();
        break;
    case BadgeTypes::New: chosen = m_newBadge.Get(); break;
    default: break;
    }
    // With nothing picked, because of None or a badge that the layout leaves out, no badge matches
    // and all present ones are hidden.
    for (const Badge* badge : {m_exclaimBadge.Get(), m_newBadge.Get(), static_cast<Badge*>(m_countBadge.Get())}) {
        if (badge) {
            UIExtensions::SetVisible(badge, badge == chosen);
        }
    }
}

} // namespace vusk::game
