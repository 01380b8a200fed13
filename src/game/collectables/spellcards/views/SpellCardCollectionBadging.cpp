/*
 * Keeps a badge in step with the count of new spell cards by listening to the card manager's event
 * while the component is enabled.
 */
#include "game/collectables/spellcards/views/SpellCardCollectionBadging.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/ui/bars/BadgeUI.h"

namespace vusk::game {

void SpellCardCollectionBadging::Describe(engine::Type<SpellCardCollectionBadging>& /*type*/) {}

void SpellCardCollectionBadging::OnCreate() {
    m_badge = GetNode().GetComponent<BadgeUI>();
}

void SpellCardCollectionBadging::OnEnable() {
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnNewStatusChanged.Add(this, &SpellCardCollectionBadging::Refresh);
    }
    // Changes made while this was disabled raised no Refresh here, so the badge is counted afresh.
    Refresh();
}

void SpellCardCollectionBadging::OnDisable() {
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnNewStatusChanged.Remove(this, &SpellCardCollectionBadging::Refresh);
    }
}

void SpellCardCollectionBadging::Refresh() {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    if (!m_badge || !cards) {
        return;
    }
    // Cards already seen in the collection are left out: three new cards, one of them seen, give
    // 2.
    const int count = cards->NewSpellCardCount(true);
    m_badge->SetBadge(count > 0 ? BadgeTypes::New : BadgeTypes::None, count);
}

} // namespace vusk::game
