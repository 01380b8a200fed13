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
    if (!m_spellCard) {
        if (m_frameDisplay) {
            m_frameDisplay->DisplayUnknownSpellCard();
        }
        UIExtensions::Hide(m_duplicateDisplay);
        UIExtensions::Hide(m_newBadge);
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_spellCard, -1, false);
    }
    UIExtensions::Show(m_duplicateDisplay);
    if (m_duplicateDisplay) {
        m_duplicateDisplay->Initialise(m_spellCard, -1);
    }
    UIExtensions::SetVisible(m_newBadge, m_spellCard->IsNew());
}

} // namespace vusk::game
