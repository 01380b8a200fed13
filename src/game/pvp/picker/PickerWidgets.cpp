/*
 * Drives the attack picker's entries and party slots: two templates handle the listening, and a
 * class per kind does the drawing. An entry's Refresh sets m_shown before it registers, while a
 * slot registers in SetItem and then draws. OnEnable and OnDisable register and let go as well, so
 * both operations must tolerate being called twice in a row. Level-ups arrive through one event
 * per kind; the new mark and a raider's health come from the item itself. Whether a raider has
 * fallen, and what reviving costs, is asked of the event raid manager at each Refresh.
 */
#include "game/pvp/picker/PickerWidgets.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/monsters/MonsterHealthDisplay.h"
#include "game/collectables/monsters/MonsterRarityImage.h"
#include "game/collectables/monsters/MonsterStatus.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

namespace {

/// A frame shows a collectable at its own level when given this.
constexpr int REAL_LEVEL = -1;

// Null when there is no online service; IsFallen then answers false and ReviveCost 0.
PVEEventRaidManager* EventRuns() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace

// Null without a character manager, which is why registering and letting go both test the result.
// The pointer leads into the manager, so callers fetch it anew each time and do not store it.
Event<Defender&, int>* PickerKind<Character>::Upgrades() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return characters ? &characters->OnDefenderPurchased : nullptr;
}

Event<SpellCard&, int>* PickerKind<SpellCard>::Upgrades() {
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    return cards ? &cards->OnSpellCardPurchased : nullptr;
}

bool IsFallen(const Character& raider) {
    const PVEEventRaidManager* runs = EventRuns();
    if (!runs) {
        return false;
    }
    const auto& dead = runs->DeadCharacterIDs();
    return std::ranges::find(dead, raider.Definition().ID()) != dead.end();
}

int ReviveCost(const Character& raider) {
    const PVEEventRaidManager* runs = EventRuns();
    return runs ? runs->DetermineCostToRevive(raider.Definition().ID()) : 0;
}

// What entries and slots of both kinds follow.

template <class T>
void APickerItem<T>::RegisterEvents() {
    // OnEnable can come before an item is set, when m_shown is still null, and a Refresh after a
    // revive comes while the handlers are already in place. The flag keeps them from being added a
    // second time.
    if (m_hasRegisteredEvents || !m_shown) {
        return;
    }
    m_hasRegisteredEvents = true;
    m_registered = m_shown;
    m_registered->NewStatusChanged.Add(this, &APickerItem::UpdateNewBadge);
    if (auto* upgrades = PickerKind<T>::Upgrades()) {
        upgrades->Add(this, &APickerItem::RefreshForLevelUp);
    }
}

template <class T>
void APickerItem<T>::UnRegisterEvents() {
    if (!m_hasRegisteredEvents) {
        return;
    }
    m_hasRegisteredEvents = false;
    if (m_registered) {
        m_registered->NewStatusChanged.Remove(this, &APickerItem::UpdateNewBadge);
        m_registered.reset();
    }
    if (auto* upgrades = PickerKind<T>::Upgrades()) {
        upgrades->Remove(this, &APickerItem::RefreshForLevelUp);
    }
}

template <class T>
void APickerItem<T>::UpdateNewBadge() {
    // OnEnable also calls this on an entry without an item, where the test of m_shown hides the
    // badge and avoids a null dereference.
    Show(m_newBadge, m_shown && m_shown->IsNew());
}

template <class T>
void APickerItem<T>::RefreshForLevelUp(Collectable& /*upgraded*/, int /*amount*/) {
    // The upgraded collectable is not compared with the item, so one level-up redraws the frame of
    // each listening entry of that kind.
    if (m_item) {
        ShowAtRealLevel();
    }
}

template <class T>
void ARaidingPickerSlot<T>::RegisterEvents() {
    // Here m_registered doubles as the flag: non-null means the handlers are in place. If OnEnable
    // follows SetItem for the same item, the second call does nothing.
    if (m_registered || !m_character) {
        return;
    }
    m_registered = m_character;
    Follow(*m_registered, true);
    if (auto* upgrades = PickerKind<T>::Upgrades()) {
        upgrades->Add(this, &ARaidingPickerSlot::RefreshLevel);
    }
}

template <class T>
void ARaidingPickerSlot<T>::UnRegisterEvents() {
    if (!m_registered) {
        return;
    }
    // Follow takes the item by reference, so it must run before the reset, which may drop the last
    // owner.
    Follow(*m_registered, false);
    m_registered.reset();
    if (auto* upgrades = PickerKind<T>::Upgrades()) {
        upgrades->Remove(this, &ARaidingPickerSlot::RefreshLevel);
    }
}

template <class T>
void ARaidingPickerSlot<T>::RefreshLevel(Collectable& /*upgraded*/, int /*amount*/) {
    if (m_character) {
        ShowAtRealLevel();
    }
}

// The template members above are defined in this source file, so other sources can link to them
// only through these instantiations. A further kind needs its lines here as well as a PickerKind
// specialisation.
template class APickerItem<Character>;
template class APickerItem<SpellCard>;
template class ARaidingPickerSlot<Character>;
template class ARaidingPickerSlot<SpellCard>;

// Entries.

void RaiderPickerItem::Describe(engine::Type<RaiderPickerItem>& type) {
    // DescribeEntry also binds OnCheckClicked and OnDetailsClicked, which APickerItem does not
    // declare, so each entry class has to provide both.
    DescribeEntry(type);
    type.Field("monsterFrameDisplay", &RaiderPickerItem::m_monsterFrameDisplay)
        .Field("revive", &RaiderPickerItem::m_revive)
        .Field("reviveCosts", &RaiderPickerItem::m_reviveCosts)
        .Field("isPvE", &RaiderPickerItem::isPvE);
}

void RaiderPickerItem::Refresh() {
    if (!m_item) {
        return;
    }
    // With isPvE off, the list of the fallen is not consulted and the raider counts as alive.
    // OnCheckClicked decides by this stored value, so it is only as fresh as the last Refresh.
    m_isDead = isPvE && IsFallen(*m_item);
    // The card goes grey before the revive control shows, so that the control keeps its colours.
    if (m_monsterFrameDisplay) {
        m_monsterFrameDisplay->SetDead(m_isDead);
    }
    if (m_revive) {
        m_revive->SetActive(m_isDead);
        const std::string cost = std::to_string(ReviveCost(*m_item));
        for (const auto& text : m_reviveCosts) {
            if (text) {
                text->SetText(cost);
            }
        }
    }
    ShowAtRealLevel();
    // If the character is not a Defender, m_shown stays as Initialise left it, null, and the entry
    // gets its frame but no events, badge update or rarity. RegisterEvents must follow the
    // assignment because it returns early on a null m_shown.
    if (auto defender = std::dynamic_pointer_cast<Defender>(m_item)) {
        m_shown = std::move(defender);
        RegisterEvents();
        UpdateNewBadge();
        if (m_rarity) {
            m_rarity->Populate(m_shown.get());
        }
    }
}

void RaiderPickerItem::ShowAtRealLevel() {
    if (m_monsterFrameDisplay) {
        m_monsterFrameDisplay->SetDefender(m_item, REAL_LEVEL, false);
    }
}

void RaiderPickerItem::OnDetailsClicked() {
    if (DetailsOpened.HasListeners()) {
        DetailsOpened.Raise(this);
    } else {
        OnPortraitClicked();
    }
}

void RaiderPickerItem::OnCheckClicked() {
    if (m_isDead) {
        Revived.Raise(m_shown.get());
        // The listeners run first, so a revival they complete during the call is picked up here:
        // m_isDead is worked out again and the next tap selects the raider.
        Refresh();
    } else {
        Selected.Raise(m_shown.get());
    }
}

void SpellCardPickerItem::Describe(engine::Type<SpellCardPickerItem>& type) {
    DescribeEntry(type);
    type.Field("spellCardFrameDisplay", &SpellCardPickerItem::m_spellCardFrameDisplay);
}

void SpellCardPickerItem::Refresh() {
    if (!m_item) {
        return;
    }
    ShowAtRealLevel();
    if (m_rarity) {
        m_rarity->Populate(m_item.get());
    }
    // A card is its own collectable type, so no cast is needed, but the assignment still has to
    // precede RegisterEvents.
    m_shown = m_item;
    RegisterEvents();
    UpdateNewBadge();
}

void SpellCardPickerItem::ShowAtRealLevel() {
    if (m_spellCardFrameDisplay) {
        m_spellCardFrameDisplay->SetSpellCard(m_item, REAL_LEVEL, false);
    }
}

void SpellCardPickerItem::OnDetailsClicked() {
    if (DetailsOpened.HasListeners()) {
        DetailsOpened.Raise(this);
    } else {
        OnPortraitClicked();
    }
}

void SpellCardPickerItem::OnCheckClicked() {
    // A card has no fallen state and so no revive branch. Listeners receive null if the entry
    // holds no item.
    Selected.Raise(m_item.get());
}

// Slots.

void RaiderPickerSlot::Describe(engine::Type<RaiderPickerSlot>& type) {
    using P = RaiderPickerSlot;
    type.Field("filledRoot", &P::m_filledRoot)
        .Field("monsterRarity", &P::m_monsterRarity)
        .Field("monsterFrameDisplay", &P::m_monsterFrameDisplay)
        .Field("monsterHealth", &P::m_monsterHealth)
        .Field("monsterStatus", &P::m_monsterStatus)
        .Action("OnClicked", &P::OnClicked);
}

// Called by the base slot with true on registering and false on letting go; both branches must
// name the same handler, or the slot would stay subscribed to a raider it no longer holds.
void RaiderPickerSlot::Follow(Character& raider, bool follow) {
    if (follow) {
        raider.HealthChanged.Add(this, &RaiderPickerSlot::Refresh);
    } else {
        raider.HealthChanged.Remove(this, &RaiderPickerSlot::Refresh);
    }
}

// Runs from SetItem and on each health change of the raider, so the frame and rarity are redrawn
// along with the health. It registers nothing, which lets it serve as an event handler.
void RaiderPickerSlot::Refresh() {
    if (!m_character) {
        return;
    }
    ShowAtRealLevel();
    if (m_monsterRarity) {
        m_monsterRarity->SetRarity(m_character->Definition().Rarity());
    }
    if (m_monsterHealth) {
        m_monsterHealth->SetDefender(m_character, false);
    }
    if (m_monsterStatus) {
        if (auto defender = std::dynamic_pointer_cast<Defender>(m_character)) {
            m_monsterStatus->SetDefender(defender);
        }
    }
}

void RaiderPickerSlot::ShowAtRealLevel() {
    if (m_monsterFrameDisplay) {
        m_monsterFrameDisplay->SetDefender(m_character, REAL_LEVEL, false);
    }
}

void SpellCardPickerSlot::Describe(engine::Type<SpellCardPickerSlot>& type) {
    using P = SpellCardPickerSlot;
    type.Field("filledRoot", &P::m_filledRoot)
        .Field("monsterRarity", &P::m_monsterRarity)
        .Field("frameDisplay", &P::m_frameDisplay)
        .Action("OnClicked", &P::OnClicked);
}

// Runs only from SetItem, as this slot does not override Follow. A level-up goes through
// RefreshLevel to ShowAtRealLevel and leaves the rarity alone.
void SpellCardPickerSlot::Refresh() {
    if (!m_character) {
        return;
    }
    ShowAtRealLevel();
    if (m_monsterRarity) {
        m_monsterRarity->SetRarity(m_character->Rarity());
    }
}

void SpellCardPickerSlot::ShowAtRealLevel() {
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_character, REAL_LEVEL, false);
    }
}

} // namespace vusk::game
