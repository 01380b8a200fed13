/*
 * Shows one card through the same helper as the collection cell, but without an ownership test and
 * without listening to the card. A change in the card therefore appears only at the next
 * Initialise, Refresh or enabling.
 */
#include "game/collectables/spellcards/views/StandaloneSpellCard.h"

#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void StandaloneSpellCard::Describe(engine::Type<StandaloneSpellCard>& type) {
    using V = StandaloneSpellCard;
    type.Field("frameDisplay", &V::m_frameDisplay)
        .Field("newBadge", &V::m_newBadge)
        .Field("duplicateDisplay", &V::m_duplicateDisplay);
}

void StandaloneSpellCard::Initialise(std::shared_ptr<SpellCard> card) {
    m_spellCard = std::move(card);
    Refresh();
}

void StandaloneSpellCard::Refresh() {
    ShowSpellCardWithCount(m_frameDisplay, m_duplicateDisplay, m_newBadge, m_spellCard);
}

} // namespace vusk::game
