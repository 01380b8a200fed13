/*
 * Keeps one badge in step with the player's monsters, traps and spell cards. While enabled it
 * listens to the three managers, and each event leads to a full recount in Refresh, so no running
 * total can drift. Items ready to level take precedence over new ones, and nothing shows while the
 * collection area is unavailable.
 */
#include "game/collectables/monsters/MonsterCollectionBadging.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/ui/bars/BadgeUI.h"

namespace vusk::game {

void MonsterCollectionBadging::Describe(engine::Type<MonsterCollectionBadging>& type) {
    type.Field("monstersBadge", &MonsterCollectionBadging::m_monstersBadge);
}

void MonsterCollectionBadging::OnCreate() {
    // A badge already set in the field wins; otherwise one on the same object is used. With
    // neither, Refresh does nothing.
    if (!m_monstersBadge) {
        m_monstersBadge = GetComponent<BadgeUI>();
    }
    m_characterManager = ManagerCollection::Get<CharacterManager>();
    m_trapManager = ManagerCollection::Get<TrapManager>();
    m_spellCardManager = ManagerCollection::Get<SpellCardManager>();
}

void MonsterCollectionBadging::OnEnable() {
    if (auto* characters = m_characterManager.Get()) {
        characters->OnNewStatusChanged.Add(this, &MonsterCollectionBadging::Refresh);
        // The purchase events carry arguments that Refresh does not take, so a lambda drops them.
        // It is still registered under this object, which lets OnDisable remove it.
        characters->OnDefenderPurchased.Add(this, [this](Defender&, int) { Refresh(); });
    }
    if (auto* traps = m_trapManager.Get()) {
        traps->OnNewStatusChanged.Add(this, &MonsterCollectionBadging::Refresh);
        traps->OnTrapPurchased.Add(this, [this](Trap&, int) { Refresh(); });
    }
    if (auto* cards = m_spellCardManager.Get()) {
        cards->OnNewStatusChanged.Add(this, &MonsterCollectionBadging::Refresh);
        cards->OnSpellCardPurchased.Add(this, [this](SpellCard&, int) { Refresh(); });
    }
    // Catches up with whatever changed while nothing was listening.
    Refresh();
}

void MonsterCollectionBadging::OnDisable() {
    // A manager that is gone gives null entries, which the loop skips. Every event added in
    // OnEnable needs its entry here, or its handler would outlast the disabling and be added again
    // at the next enabling.
    for (EventBase* event :
         std::initializer_list<EventBase*>{m_characterManager ? &m_characterManager->OnNewStatusChanged : nullptr,
                                           m_characterManager ? &m_characterManager->OnDefenderPurchased : nullptr,
                                           m_trapManager ? &m_trapManager->OnNewStatusChanged : nullptr,
                                           m_trapManager ? &m_trapManager->OnTrapPurchased : nullptr,
                                           m_spellCardManager ? &m_spellCardManager->OnNewStatusChanged : nullptr,
                                           m_spellCardManager ? &m_spellCardManager->OnSpellCardPurchased : nullptr}) {
        if (event) {
            event->RemoveAll(this);
        }
    }
}

void MonsterCollectionBadging::Refresh() {
    if (!m_monstersBadge) {
        return;
    }
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    const bool available = areas && areas->GetArea(GameAreas::MonsterCollection).IsAvailable();
    // A missing manager adds nothing to either sum, so the badge still works with the others.
    int ready = 0;
    int fresh = 0;
    if (const auto* characters = m_characterManager.Get()) {
        ready += characters->ReadyToLevelDefenderCount();
        fresh += characters->NewDefenderCount(true);
    }
    if (const auto* traps = m_trapManager.Get()) {
        ready += traps->ReadyToLevelTrapCount();
        fresh += traps->NewTrapCount(true);
    }
    if (const auto* cards = m_spellCardManager.Get()) {
        ready += cards->ReadyToLevelSpellCardCount();
        fresh += cards->NewSpellCardCount(true);
    }
    // With 2 monsters and 1 trap ready and 4 new cards, the badge shows 3 and the new cards go
    // unmentioned. Only with none ready do they bring up the New badge, which is given 0 rather
    // than their number.
    if (available && ready != 0) {
        m_monstersBadge->SetBadge(BadgeTypes::Count, ready);
    } else if (!available || fresh == 0) {
        m_monstersBadge->SetBadge(BadgeTypes::None, 0);
    } else {
        m_monstersBadge->SetBadge(BadgeTypes::New, 0);
    }
}

} // namespace vusk::game
