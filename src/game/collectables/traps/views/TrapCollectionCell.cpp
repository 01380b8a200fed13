/*
 * Fills one collection card from a trap and keeps it current through the trap's events, the
 * manager's purchase event and changes of language. Initialise swaps the trap, and OnEnable and
 * OnDisable bound the time it listens; both routes share Subscribe and Unsubscribe, guarded by one
 * flag. Most events lead to Refresh, which redraws the whole card in its owned or unrevealed form
 * by passing the trap on to the child displays.
 */
#include "game/collectables/traps/views/TrapCollectionCell.h"

#include "engine/canvas/widgets/Slider.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/traps/views/TrapHealthDisplay.h"
#include "game/collectables/traps/views/TrapRarityImage.h"
#include "game/collectables/traps/views/TrapStatus.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrapCollectionCell::Describe(engine::Type<TrapCollectionCell>& type) {
    using V = TrapCollectionCell;
    type.Field("frameDisplay", &V::m_frameDisplay)
        .Field("healthDisplay", &V::m_healthDisplay)
        .Field("newBadge", &V::m_newBadge)
        .Field("duplicateDisplay", &V::m_duplicateDisplay)
        .Field("duplicateBar", &V::m_duplicateBar)
        .Field("duplicateCount", &V::m_duplicateCount)
        .Field("statusDisplay", &V::m_statusDisplay)
        .Field("rarity", &V::m_rarity)
        .Action("OnClicked", &V::OnClicked);
}

void TrapCollectionCell::Initialise(std::shared_ptr<Trap> trap) {
    // This has to come before m_trap changes, because Unsubscribe removes the handlers from
    // whatever trap m_trap holds. After the swap, the old trap would go on refreshing this card.
    Unsubscribe();
    m_trap = std::move(trap);
    if (m_trap) {
        // Scripts and the collection find a card by its trap.
        GetNode().SetName(m_trap->Id());
    }
    // A disabled cell only stores the trap; OnEnable subscribes later.
    if (IsEnabled()) {
        Subscribe();
    }
    Refresh();
}

void TrapCollectionCell::InitialiseCell(const std::shared_ptr<ICollectable>& item) {
    // A collectable of another kind casts to null and so gives the same unrevealed card as a
    // placeholder.
    Initialise(std::dynamic_pointer_cast<Trap>(item));
}

void TrapCollectionCell::OnEnable() {
    // The card's name and words follow the language.
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &TrapCollectionCell::OnLanguageChanged);
    Subscribe();
    // Also after a change of language while it was hidden.
    OnLanguageChanged();
}

void TrapCollectionCell::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &TrapCollectionCell::OnLanguageChanged);
    Unsubscribe();
}

void TrapCollectionCell::Subscribe() {
    // Both Initialise and OnEnable come here, and the flag keeps the handlers from being added
    // twice. Without a trap the flag stays false, so a trap given later can still be subscribed.
    if (m_hasRegisteredEvents || !m_trap) {
        return;
    }
    m_hasRegisteredEvents = true;
    m_trap->NewStatusChanged.Add(this, &TrapCollectionCell::Refresh);
    m_trap->DuplicatesChanged.Add(this, &TrapCollectionCell::Refresh);
    m_trap->ChargesChanged.Add(this, &TrapCollectionCell::Refresh);
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->OnTrapPurchased.Add(this, &TrapCollectionCell::RefreshForLevelUp);
    }
}

void TrapCollectionCell::Unsubscribe() {
    // The flag, not the trap, tells whether there is anything to remove, so repeated calls do no
    // harm.
    if (!m_hasRegisteredEvents) {
        return;
    }
    m_hasRegisteredEvents = false;
    if (m_trap) {
        m_trap->NewStatusChanged.Remove(this, &TrapCollectionCell::Refresh);
        m_trap->DuplicatesChanged.Remove(this, &TrapCollectionCell::Refresh);
        m_trap->ChargesChanged.Remove(this, &TrapCollectionCell::Refresh);
    }
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        traps->OnTrapPurchased.Remove(this, &TrapCollectionCell::RefreshForLevelUp);
    }
}

void TrapCollectionCell::OnLanguageChanged() {
    Refresh();
    // The face draws again only for another card, so it is asked to write its words anew.
    if (m_trap && m_trap->IsOwned() && m_frameDisplay) {
        m_frameDisplay->RefreshDisplay();
    }
}

void TrapCollectionCell::Refresh() {
    if (m_trap && m_trap->IsOwned()) {
        if (m_frameDisplay) {
            // Level -1 means the trap's own level, and false means draw at once. The frame may
            // skip the drawing when neither trap nor level has changed, which keeps repeated
            // refreshes cheap.
            m_frameDisplay->SetTrap(m_trap, -1, false);
        }
        if (m_rarity) {
            m_rarity->SetRarity(m_trap->Rarity());
        }
        if (m_statusDisplay) {
            m_statusDisplay->SetTrap(m_trap);
        }
        UIExtensions::Show(m_duplicateDisplay);
        RefreshDuplicates();
        UIExtensions::Show(m_healthDisplay);
        if (m_healthDisplay) {
            // False keeps the bar on the live maximum, so a card shows a new level's charges
            // without waiting for a reveal.
            m_healthDisplay->SetTrap(m_trap, false);
        }
        UIExtensions::SetVisible(m_newBadge, m_trap->IsNew());
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->DisplayUnknownTrap();
    }
    if (m_rarity) {
        m_rarity->SetRarity(Rarity::None);
    }
    if (m_statusDisplay) {
        m_statusDisplay->SetEmpty();
    }
    UIExtensions::Hide(m_duplicateDisplay);
    UIExtensions::Hide(m_healthDisplay);
    UIExtensions::Hide(m_newBadge);
}

void TrapCollectionCell::RefreshDuplicates() {
    // Needs a trap: Refresh calls this in its owned branch, after the null check.
    const int needed = m_trap->DuplicatesRequiredForNextLevel();
    // At the top level, or with no requirement, there is no target to count towards: the plain
    // number stands beside a full bar. This also keeps a zero out of the division below.
    if (m_trap->IsLevelMaxed() || needed <= 0) {
        UIExtensions::SetText(m_duplicateCount.Get(), std::to_string(m_trap->Duplicates()));
        if (m_duplicateBar) {
            m_duplicateBar->SetNormalisedValue(1);
        }
        return;
    }
    UIExtensions::SetText(m_duplicateCount.Get(), Format("{0}/{1}", m_trap->Duplicates(), needed));
    // With 3 duplicates of 10 the text is "3/10" and the bar 0.3. With 14 of 10 the text still
    // says "14/10", but the bar stops at 1.
    if (m_duplicateBar) {
        m_duplicateBar->SetNormalisedValue(
            std::min(1.0F, static_cast<float>(m_trap->Duplicates()) / static_cast<float>(needed)));
    }
}

void TrapCollectionCell::OnClicked() {
    // Ownership is not checked, so a tap on an unrevealed card that has a trap is raised too; the
    // listener must allow for it.
    if (m_trap) {
        OnCardSelected.Raise(m_trap);
    }
}

void TrapCollectionCell::RefreshForLevelUp(Trap& trap, int /*amount*/) {
    // The manager raises this for purchases of other traps as well, so the cell compares
    // addresses. When the frame last drew level 3 and the trap is now level 4, passing 4 stores it
    // and redraws the frame.
    if (&trap == m_trap.get() && m_frameDisplay) {
        m_frameDisplay->SetTrap(m_trap, trap.Level(), false);
    }
}

} // namespace vusk::game
