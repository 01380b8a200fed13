/*
 * Draws one monster's card and keeps it current as the monster, the purchases, the raids and the
 * language change. Initialise binds a monster and names the card's node after it, and the events
 * it hooks up lead back to Refresh, which chooses between the owned look and the unknown one. A
 * purchase redraws the frame alone, and a tap is passed to a clone's source or raised as
 * OnCardSelected. The monster is held weakly, so each method locks it first and copes with finding
 * none.
 */
#include "game/collectables/monsters/MonsterCollectionCell.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/tutorial/MonsterCollectionCellClone.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {

void MonsterCollectionCell::Describe(engine::Type<MonsterCollectionCell>& type) {
    type.Field("frameDisplay", &MonsterCollectionCell::m_frameDisplay)
        .Field("healthDisplay", &MonsterCollectionCell::m_healthDisplay)
        .Field("newBadge", &MonsterCollectionCell::m_newBadge)
        .Field("duplicateDisplay", &MonsterCollectionCell::m_duplicateDisplay)
        .Field("statusDisplay", &MonsterCollectionCell::m_statusDisplay)
        .Field("monsterRarity", &MonsterCollectionCell::m_monsterRarity)
        .Action("Clicked", &MonsterCollectionCell::OnClicked);
}

// Can be called again to give the card another monster. Null drops the old monster's events and
// leaves Refresh to draw the unknown look; the node then keeps the name it had.
void MonsterCollectionCell::Initialise(const std::shared_ptr<Defender>& defender) {
    // Must come before m_defender changes: UnRegisterEvents reaches the old monster through that
    // pointer, and after the assignment the handlers would stay on the old monster.
    UnRegisterEvents();
    m_defender = defender;
    if (defender) {
        // The card goes by its monster's identifier, and the tutorial points at it by that too.
        GetNode().SetName(defender->Id());
        // A card that is bound a second time already has its target, which is given the new
        // identifier instead of a second component being added.
        if (auto* target = GetNode().GetComponent<TutorialVisualTarget>()) {
            target->SetTargetId(defender->Id());
        } else {
            GetNode().AddComponent<TutorialVisualTarget>().SetTargetId(defender->Id());
        }
        if (!GetNode().GetComponent<MonsterCollectionCellClone>()) {
            GetNode().AddComponent<MonsterCollectionCellClone>();
        }
        // If the card is enabled afterwards, OnEnable asks for registration too; the flag in
        // RegisterEvents makes the second request do nothing.
        RegisterEvents();
    }
    Refresh();
}

void MonsterCollectionCell::OnEnable() {
    // The card's name and words follow the language.
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &MonsterCollectionCell::OnLanguageChanged);
    RegisterEvents();
    // Also after a change of language while it was hidden.
    OnLanguageChanged();
}

void MonsterCollectionCell::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &MonsterCollectionCell::OnLanguageChanged);
    UnRegisterEvents();
}

// Registers at most once for each UnRegisterEvents. Without a monster it returns with the flag
// still false, so a later call, once Initialise has bound one, can still register.
void MonsterCollectionCell::RegisterEvents() {
    const auto defender = m_defender.lock();
    if (!defender || m_hasRegisteredEvents) {
        return;
    }
    defender->NewStatusChanged.Add(this, &MonsterCollectionCell::Refresh);
    defender->DuplicatesChanged.Add(this, &MonsterCollectionCell::Refresh);
    defender->HealthChanged.Add(this, &MonsterCollectionCell::Refresh);
    // A manager that is not there is skipped, and the card still counts as registered for the
    // rest.
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Add(this, &MonsterCollectionCell::RefreshForLevelUp);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &MonsterCollectionCell::OnRaidStatus);
        raids->OnRaidStatusUpdated.Add(this, &MonsterCollectionCell::OnRaidStatus);
        raids->OnRaidEnded.Add(this, &MonsterCollectionCell::OnRaidStatus);
    }
    m_hasRegisteredEvents = true;
}

// Undoes RegisterEvents and may be called at any time, as the flag turns a surplus call into
// nothing.
void MonsterCollectionCell::UnRegisterEvents() {
    if (!m_hasRegisteredEvents) {
        return;
    }
    // A monster that has already been destroyed took its events with it, so just the managers are
    // left to detach from, and the flag is cleared either way.
    if (const auto defender = m_defender.lock()) {
        defender->NewStatusChanged.RemoveAll(this);
        defender->DuplicatesChanged.RemoveAll(this);
        defender->HealthChanged.RemoveAll(this);
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.RemoveAll(this);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.RemoveAll(this);
        raids->OnRaidStatusUpdated.RemoveAll(this);
        raids->OnRaidEnded.RemoveAll(this);
    }
    m_hasRegisteredEvents = false;
}

// Any raid's start, update or end redraws the card, without asking whether its own monster takes
// part.
void MonsterCollectionCell::OnRaidStatus(Raid& /*raid*/) {
    Refresh();
}

void MonsterCollectionCell::OnLanguageChanged() {
    Refresh();
    // The face draws again only for another card, so it is asked to write its words anew.
    if (const auto defender = m_defender.lock(); defender && defender->IsOwned() && m_frameDisplay) {
        m_frameDisplay->RefreshDisplay();
    }
}

// Draws the whole card from the monster's present state, so it can be called at any time and as
// often as wanted. A placeholder, a destroyed monster and one not yet owned all take the second
// half, which hides what the first half shows; a part added to one half needs its counterpart in
// the other, or a card that changes hands keeps stale pieces.
void MonsterCollectionCell::Refresh() {
    const auto defender = m_defender.lock();
    if (defender && defender->IsOwned()) {
        if (m_frameDisplay) {
            m_frameDisplay->SetDefender(defender, -1, false);
        }
        if (m_monsterRarity) {
            m_monsterRarity->Populate(defender.get());
        }
        if (m_statusDisplay) {
            m_statusDisplay->SetDefender(defender);
            m_statusDisplay->UpdateMonsterStatus();
        }
        UIExtensions::Show(m_duplicateDisplay);
        if (m_duplicateDisplay) {
            m_duplicateDisplay->Initialise(defender, -1);
        }
        UIExtensions::Show(m_healthDisplay);
        if (m_healthDisplay) {
            m_healthDisplay->SetDefender(defender, false);
        }
        UIExtensions::SetVisible(m_newBadge, defender->IsNew());
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->DisplayUnknownMonster();
    }
    // An unowned monster still tells whether it is a limited edition, though its rarity is
    // withheld; a placeholder counts as not limited.
    if (m_monsterRarity) {
        m_monsterRarity->Populate(Rarity::None, defender && defender->IsLimitedEdition());
    }
    if (m_statusDisplay) {
        m_statusDisplay->SetEmpty();
    }
    UIExtensions::Hide(m_duplicateDisplay);
    if (m_duplicateDisplay) {
        m_duplicateDisplay->HideMaxButton();
    }
    UIExtensions::Hide(m_healthDisplay);
    UIExtensions::Hide(m_newBadge);
}

// The manager raises this for whichever monster was bought, so the card compares addresses and
// ignores the others. It hands the frame the monster's level, where Refresh passes -1.
void MonsterCollectionCell::RefreshForLevelUp(Defender& defender, int /*amount*/) {
    const auto shown = m_defender.lock();
    if (m_frameDisplay && shown.get() == &defender) {
        m_frameDisplay->SetDefender(shown, defender.Level(), false);
    }
}

// Having a clone component is not enough to divert the tap, since Initialise gives one to each
// card with a monster. ForwardTap's result decides, and on false the card raises its own event.
void MonsterCollectionCell::OnClicked() {
    // A tutorial's copy of a card speaks for the card it was copied from.
    if (const auto* clone = GetNode().GetComponent<MonsterCollectionCellClone>(); clone && clone->ForwardTap()) {
        return;
    }
    if (const auto defender = m_defender.lock()) {
        OnCardSelected.Raise(defender);
    }
}

} // namespace vusk::game
