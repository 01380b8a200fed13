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

PVEEventRaidManager* EventRuns() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace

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

// Entries.

void RaiderPickerItem::Describe(engine::Type<RaiderPickerItem>& type) {
    using P = RaiderPickerItem;
    type.Field("rarity", &P::m_rarity)
        .Field("picked", &P::m_picked)
        .Field("notPicked", &P::m_notPicked)
        .Field("full", &P::m_full)
        .Field("darkenator", &P::m_darkenator)
        .Field("newBadge", &P::m_newBadge)
        .Field("monsterFrameDisplay", &P::m_monsterFrameDisplay)
        .Field("revive", &P::m_revive)
        .Field("reviveCosts", &P::m_reviveCosts)
        .Field("isPvE", &P::isPvE)
        .Action("OnPortraitClicked", &P::OnPortraitClicked)
        .Action("OnCheckClicked", &P::OnCheckClicked)
        .Action("OnDetailsClicked", &P::OnDetailsClicked);
}

void RaiderPickerItem::OnEnable() {
    RegisterEvents();
    UpdateNewBadge();
}

void RaiderPickerItem::Refresh() {
    if (!m_item) {
        return;
    }
    m_isDead = isPvE && IsFallen(*m_item);
    if (m_revive) {
        m_revive->SetActive(m_isDead);
        const std::string cost = std::to_string(ReviveCost(*m_item));
        for (const auto& text : m_reviveCosts) {
            if (text) {
                text->SetText(cost);
            }
        }
    }
    if (m_monsterFrameDisplay) {
        m_monsterFrameDisplay->SetDead(m_isDead);
        m_monsterFrameDisplay->SetDefender(m_item, REAL_LEVEL, false);
    }
    if (auto defender = std::dynamic_pointer_cast<Defender>(m_item)) {
        m_defender = std::move(defender);
        RegisterEvents();
        UpdateNewBadge();
        if (m_rarity) {
            m_rarity->Populate(m_defender.get());
        }
    }
}

void RaiderPickerItem::RegisterEvents() {
    if (m_hasRegisteredEvents || !m_defender) {
        return;
    }
    m_hasRegisteredEvents = true;
    m_registeredDefender = m_defender;
    m_defender->NewStatusChanged.Add(this, &RaiderPickerItem::UpdateNewBadge);
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Add(this, &RaiderPickerItem::RefreshForLevelUp);
    }
}

void RaiderPickerItem::UnRegisterEvents() {
    if (!m_hasRegisteredEvents) {
        return;
    }
    m_hasRegisteredEvents = false;
    if (m_registeredDefender) {
        m_registeredDefender->NewStatusChanged.Remove(this, &RaiderPickerItem::UpdateNewBadge);
        m_registeredDefender.reset();
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Remove(this, &RaiderPickerItem::RefreshForLevelUp);
    }
}

void RaiderPickerItem::UpdateNewBadge() {
    Show(m_newBadge, m_defender && m_defender->IsNew());
}

void RaiderPickerItem::RefreshForLevelUp(Defender& /*upgraded*/, int /*amount*/) {
    if (m_monsterFrameDisplay && m_item) {
        m_monsterFrameDisplay->SetDefender(m_item, REAL_LEVEL, false);
    }
}

void RaiderPickerItem::OnPortraitClicked() {
    Opened.Raise(m_defender.get());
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
        Revived.Raise(m_defender.get());
        Refresh();
    } else {
        Selected.Raise(m_defender.get());
    }
}

void SpellCardPickerItem::Describe(engine::Type<SpellCardPickerItem>& type) {
    using P = SpellCardPickerItem;
    type.Field("rarity", &P::m_rarity)
        .Field("picked", &P::m_picked)
        .Field("notPicked", &P::m_notPicked)
        .Field("full", &P::m_full)
        .Field("darkenator", &P::m_darkenator)
        .Field("newBadge", &P::m_newBadge)
        .Field("spellCardFrameDisplay", &P::m_spellCardFrameDisplay)
        .Action("OnPortraitClicked", &P::OnPortraitClicked)
        .Action("OnCheckClicked", &P::OnCheckClicked)
        .Action("OnDetailsClicked", &P::OnDetailsClicked);
}

void SpellCardPickerItem::OnEnable() {
    RegisterEvents();
    UpdateNewBadge();
}

void SpellCardPickerItem::Refresh() {
    if (!m_item) {
        return;
    }
    if (m_spellCardFrameDisplay) {
        m_spellCardFrameDisplay->SetSpellCard(m_item, REAL_LEVEL, false);
    }
    if (m_rarity) {
        m_rarity->Populate(m_item.get());
    }
    RegisterEvents();
    UpdateNewBadge();
}

void SpellCardPickerItem::RegisterEvents() {
    if (m_hasRegisteredEvents || !m_item) {
        return;
    }
    m_hasRegisteredEvents = true;
    m_registeredCard = m_item;
    m_item->NewStatusChanged.Add(this, &SpellCardPickerItem::UpdateNewBadge);
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Add(this, &SpellCardPickerItem::RefreshForLevelUp);
    }
}

void SpellCardPickerItem::UnRegisterEvents() {
    if (!m_hasRegisteredEvents) {
        return;
    }
    m_hasRegisteredEvents = false;
    if (m_registeredCard) {
        m_registeredCard->NewStatusChanged.Remove(this, &SpellCardPickerItem::UpdateNewBadge);
        m_registeredCard.reset();
    }
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Remove(this, &SpellCardPickerItem::RefreshForLevelUp);
    }
}

void SpellCardPickerItem::UpdateNewBadge() {
    Show(m_newBadge, m_item && m_item->IsNew());
}

void SpellCardPickerItem::RefreshForLevelUp(SpellCard& /*upgraded*/, int /*amount*/) {
    if (m_spellCardFrameDisplay && m_item) {
        m_spellCardFrameDisplay->SetSpellCard(m_item, REAL_LEVEL, false);
    }
}

void SpellCardPickerItem::OnPortraitClicked() {
    Opened.Raise(m_item.get());
}

void SpellCardPickerItem::OnDetailsClicked() {
    if (DetailsOpened.HasListeners()) {
        DetailsOpened.Raise(this);
    } else {
        OnPortraitClicked();
    }
}

void SpellCardPickerItem::OnCheckClicked() {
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

void RaiderPickerSlot::RegisterEvents() {
    if (m_registered || !m_character) {
        return;
    }
    m_registered = m_character;
    m_registered->HealthChanged.Add(this, &RaiderPickerSlot::Refresh);
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Add(this, &RaiderPickerSlot::RefreshLevel);
    }
}

void RaiderPickerSlot::UnRegisterEvents() {
    if (!m_registered) {
        return;
    }
    m_registered->HealthChanged.Remove(this, &RaiderPickerSlot::Refresh);
    m_registered.reset();
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Remove(this, &RaiderPickerSlot::RefreshLevel);
    }
}

void RaiderPickerSlot::Refresh() {
    if (!m_character) {
        return;
    }
    if (m_monsterFrameDisplay) {
        m_monsterFrameDisplay->SetDefender(m_character, REAL_LEVEL, false);
    }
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

void RaiderPickerSlot::RefreshLevel(Defender& /*upgraded*/, int /*amount*/) {
    if (m_character && m_monsterFrameDisplay) {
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

void SpellCardPickerSlot::RegisterEvents() {
    if (m_registered || !m_character) {
        return;
    }
    m_registered = m_character;
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Add(this, &SpellCardPickerSlot::RefreshForLevelUp);
    }
}

void SpellCardPickerSlot::UnRegisterEvents() {
    if (!m_registered) {
        return;
    }
    m_registered.reset();
    if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
        cards->OnSpellCardPurchased.Remove(this, &SpellCardPickerSlot::RefreshForLevelUp);
    }
}

void SpellCardPickerSlot::Refresh() {
    if (!m_character) {
        return;
    }
    if (m_frameDisplay) {
        m_frameDisplay->SetSpellCard(m_character, REAL_LEVEL, false);
    }
    if (m_monsterRarity) {
        m_monsterRarity->SetRarity(m_character->Rarity());
    }
}

void SpellCardPickerSlot::RefreshForLevelUp(SpellCard& /*upgraded*/, int /*amount*/) {
    if (m_frameDisplay && m_character) {
        m_frameDisplay->SetSpellCard(m_character, REAL_LEVEL, false);
    }
}

} // namespace vusk::game
