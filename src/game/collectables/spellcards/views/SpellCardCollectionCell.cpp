/*
 * Keeps one cell of the collection in step with its card. Initialise hands over the card, while
 * OnEnable and OnDisable start and stop the listening; m_hasRegisteredEvents keeps these paths
 * from subscribing twice. Changes of the card or the language lead to Refresh, which passes the
 * card on only while it is owned. A purchase takes a shorter way and touches the face alone.
 */
#include "game/collectables/spellcards/views/SpellCardCollectionCell.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void SpellCardCollectionCell::Describe(engine::Type<SpellCardCollectionCell>& type) {
    using V = SpellCardCollectionCell;
    type.Field("frameDisplay", &V::m_frameDisplay)
        .Field("newBadge", &V::m_newBadge)
        .Field("duplicateDisplay", &V::m_duplicateDisplay)
        .Action("OnClicked", &V::OnClicked);
}

void SpellCardCollectionCell::Initialise(std::shared_ptr<SpellCard> card) {
    // Must run before m_spellCard is replaced, because UnRegisterEvents reaches the old card
    // through that member. Afterwards the handlers would stay on a card that this cell no longer
    // shows.
    UnRegisterEvents();
    m_spellCard = std::move(card);
    if (m_spellCard) {
        GetNode().SetName(m_spellCard->Id());
    }
    RegisterEvents();
    Refresh();
}

void SpellCardCollectionCell::OnEnable() {
    // The card's name and words follow the language.
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &SpellCardCollectionCell::OnLanguageChanged);
    RegisterEvents();
    // Also after a change of language while it was hidden.
    OnLanguageChanged();
}

void SpellCardCollectionCell::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &SpellCardCollectionCell::OnLanguageChanged);
    UnRegisterEvents();
}

void SpellCardCollectionCell::RegisterEvents() {
    // Initialise and OnEnable may come in either order. A cell enabled without a card leaves the
    // flag false, so the later Initialise still subscribes.
    if (!m_spellCard || m_hasRegisteredEvents) {
        return;
    }
    m_spellCard->NewStatusChanged.Add(this, &SpellCardCollectionCell::Refresh);
    m_spellCard->DuplicatesChanged.Add(this, &SpellCardCollectionCell::Refresh);
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Add(this, &SpellCardCollectionCell::RefreshForLevelUp);
    }
    m_hasRegisteredEvents = true;
}

void SpellCardCollectionCell::UnRegisterEvents() {
    if (!m_hasRegisteredEvents) {
        return;
    }
    if (m_spellCard) {
        m_spellCard->NewStatusChanged.Remove(this, &SpellCardCollectionCell::Refresh);
        m_spellCard->DuplicatesChanged.Remove(this, &SpellCardCollectionCell::Refresh);
    }
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Remove(this, &SpellCardCollectionCell::RefreshForLevelUp);
    }
    m_hasRegisteredEvents = false;
}

void SpellCardCollectionCell::OnLanguageChanged() {
    Refresh();
    // The face draws again only for another card, so it is asked to write its words anew.
    if (m_spellCard && m_spellCard->IsOwned() && m_frameDisplay) {
        m_frameDisplay->RefreshDisplay();
    }
}

void SpellCardCollectionCell::Refresh() {
    // A card not owned yet shows its unrevealed face.
    ShowSpellCardWithCount(m_frameDisplay, m_duplicateDisplay, m_newBadge,
                           m_spellCard && m_spellCard->IsOwned() ? m_spellCard : nullptr);
}

void SpellCardCollectionCell::RefreshForLevelUp(SpellCard& card, int /*amount*/) {
    // The event belongs to the manager, not to one card, so the address decides whether the
    // purchase concerns this cell.
    if (m_frameDisplay && m_spellCard.get() == &card) {
        m_frameDisplay->SetSpellCard(m_spellCard, card.Level(), false);
    }
}

void SpellCardCollectionCell::OnClicked() {
    if (m_spellCard) {
        // A card not owned yet is raised too, so a listener that cares must check ownership
        // itself; an empty cell stays silent.
        OnCardSelected.Raise(m_spellCard);
    }
}

} // namespace vusk::game
