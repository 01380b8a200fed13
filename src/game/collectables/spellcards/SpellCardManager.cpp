/*
 * Builds the spell cards from four tables and keeps them in two containers: a vector in table
 * order for walks and counts, and a map by identifier for single look-ups. LoadData hands its
 * tables to UseTables, which makes a card through CreateSpellCard for each row that can be owned,
 * so loading the profile and unlocking cards need it to run first. A change to a card's new mark
 * is passed on as OnNewStatusChanged, which is also raised once after bulk changes. CheckTables
 * works on the tables alone, without the cards.
 */
#include "game/collectables/spellcards/SpellCardManager.h"

#include "base/Format.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/CharacterSortUtility.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/spells/SpellTablesCheck.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <stdexcept>

namespace vusk::game {

void SpellCardManager::LoadData(IDataLoader& loader) {
    Tables tables;
    tables.cards = loader.Load<game::SpellCardDatabase>(CARD_TABLE);
    tables.levels = loader.Load<game::SpellCardLevelDatabase>(LEVEL_TABLE);
    tables.unlocks = loader.Load<game::SpellCardUnlockDatabase>(UNLOCK_TABLE);
    tables.visuals = loader.Load<SpellCardVisualDatabase>(VISUAL_TABLE);
    UseTables(tables);
}

void SpellCardManager::UseTables(const Tables& tables, const SpellCard::SpellMaker& makeSpell) {
    m_tables = tables;
    m_makeSpell = makeSpell;
    // Other holders of a shared pointer can keep an old card alive past this rebuild, so the
    // handler comes off first; otherwise such a card would go on raising this manager's event.
    for (const auto& card : m_spellCards) {
        card->NewStatusChanged.Remove(this, &SpellCardManager::OnSpellCardNewStatus);
    }
    m_spellCards.clear();
    m_spellCardLookup.clear();
    if (!m_tables.cards) {
        return;
    }
    for (const auto& row : *m_tables.cards) {
        if (!row->CanBeOwned()) {
            continue;
        }
        auto card = CreateSpellCard(row, 1);
        // The map copies the pointer before the vector takes it by move, which leaves `card` null.
        // For a repeated identifier, emplace keeps the first card, while the vector holds both.
        m_spellCardLookup.emplace(row->ID(), card);
        card->NewStatusChanged.Add(this, &SpellCardManager::OnSpellCardNewStatus);
        m_spellCards.push_back(std::move(card));
    }
}

std::shared_ptr<SpellCard> SpellCardManager::CreateSpellCard(std::shared_ptr<const SpellCardDefinition> definition,
                                                             int level) {
    const std::string id = definition->ID();
    auto unlock = m_tables.unlocks ? m_tables.unlocks->GetDefinitionByStringId(id) : nullptr;
    std::shared_ptr<const SpellCardVisualDefinition> visuals;
    if (m_tables.visuals) {
        visuals = m_tables.visuals->FindVisualDefinition(id);
        // A card without a visual row is still made, with null visuals, and the warning tells of
        // it. When the whole visual table is absent, the visuals are null without a warning.
        if (!visuals) {
            Vorlan::ZVKLog::Warning(
                Format("Could not find definition with string ID {0} in {1}", id, m_tables.visuals->Name()));
        }
    }
    return SpellCard::Make(this, std::move(definition), std::move(visuals), std::move(unlock), level, m_makeSpell);
}

// The frame and the profile.

void SpellCardManager::UpdateTime(double deltaTime) {
    // Ownership is asked when the walk reaches a card, so a card gained earlier in the same walk
    // is advanced too if its turn is still to come.
    const auto cards = m_walk.Of(m_spellCards);
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if ((*it)->IsOwned()) {
            (*it)->UpdateTime(deltaTime);
        }
    }
}

void SpellCardManager::SaveProfile() {
    for (const auto& card : m_spellCards) {
        card->SaveProfile();
    }
}

void SpellCardManager::LoadProfile() {
    for (const auto& card : m_spellCards) {
        card->LoadProfile();
    }
}

void SpellCardManager::PostLoadProfile() {
    // Raised once when the loading is over, so a listener that counted before the profile was read
    // counts again over the loaded cards.
    OnNewStatusChanged.Raise();
}

// Look-ups and counts.

std::shared_ptr<SpellCard> SpellCardManager::GetSpellCardByStringId(std::string_view id) const {
    // The map holds only cards that can be owned, so the identifier of any other table row also
    // ends in the error and null. Its key is a std::string, hence the copy of the view.
    const auto found = m_spellCardLookup.find(std::string(id));
    if (found == m_spellCardLookup.end()) {
        Vorlan::ZVKLog::Error(Format("Tried to get SpellCard with id {0} but it doesn't exist.", id));
        return nullptr;
    }
    return found->second;
}

std::vector<std::shared_ptr<SpellCard>> SpellCardManager::OwnedSpellCards() const {
    std::vector<std::shared_ptr<SpellCard>> owned;
    for (auto it = m_spellCards.rbegin(); it != m_spellCards.rend(); ++it) {
        if ((*it)->IsOwned()) {
            owned.push_back(*it);
        }
    }
    return owned;
}

int SpellCardManager::OwnedSpellCardCount() const {
    return static_cast<int>(std::ranges::count_if(m_spellCards, [](const auto& card) { return card->IsOwned(); }));
}

int SpellCardManager::NewSpellCardCount(bool ignoreSeenInCollection) const {
    // With three new cards of which one was seen in the collection, the result is 3 for false and
    // 2 for true.
    return static_cast<int>(std::ranges::count_if(m_spellCards, [ignoreSeenInCollection](const auto& card) {
        return card->IsNew() && (!ignoreSeenInCollection || !card->HasSeenInCollection());
    }));
}

int SpellCardManager::ReadyToLevelSpellCardCount() const {
    return static_cast<int>(std::ranges::count_if(m_spellCards, [](const auto& card) { return card->CanLevelUp(); }));
}

int SpellCardManager::GetUnmaxedCollectablesCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_spellCards, [](const auto& card) { return !card->IsLevelMaxed(); }));
}

std::vector<std::shared_ptr<ICollectable>> SpellCardManager::GetUnlockedCollectables() const {
    std::vector<std::shared_ptr<ICollectable>> cards;
    for (const auto& card : m_spellCards) {
        if (!card->IsUnlocked() && !card->IsLevelMaxed()) {
            cards.push_back(card);
        }
    }
    return cards;
}

std::vector<std::shared_ptr<ICollectable>> SpellCardManager::Collectables() const {
    return {m_spellCards.begin(), m_spellCards.end()};
}

std::shared_ptr<ICollectable> SpellCardManager::GetCollectableById(std::string_view id) const {
    return GetSpellCardByStringId(id);
}

// Unlocking and resetting.

void SpellCardManager::UnlockStartingSpellCards(int environmentIndex) {
    std::string location;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        if (const auto* groups = rooms->GetCurrencyGeneratorGroupDatabase()) {
            // The index counts the groups in table order: with five groups, 0 to 4 are accepted,
            // and a value outside that range never reaches the array.
            if (environmentIndex >= 0 && environmentIndex < groups->Count()) {
                location = groups->Definitions()[environmentIndex]->ID();
            }
        }
    }
    if (!m_tables.unlocks) {
        return;
    }
    for (const auto& card : m_spellCards) {
        if (card->IsUnlocked()) {
            continue;
        }
        // A card without an unlock row stays locked, whatever the location.
        const auto row = m_tables.unlocks->GetDefinitionByStringId(card->Id(), false);
        if (row && row->LocationUnlockID() == location) {
            card->Unlock();
        }
    }
}

void SpellCardManager::MarkAllSeenInCollection() {
    for (const auto& card : m_spellCards) {
        card->MarkSeenInCollection();
    }
    // Comes after the loop so that listeners count with every card marked; a count taken midway
    // would still include the rest.
    OnNewStatusChanged.Raise();
}

void SpellCardManager::ResetSpellEffects() {
    for (const auto& card : m_spellCards) {
        card->ActiveSpell().StopAllEffects();
    }
}

// The content check.

void SpellCardManager::CheckContent() const {
    // Reads the tables through a loader of its own into local variables, so the cards and tables
    // in use stay as they are.
    ResourceDataLoader builtIn;
    Tables tables;
    tables.cards = builtIn.Load<game::SpellCardDatabase>(CARD_TABLE);
    tables.levels = builtIn.Load<game::SpellCardLevelDatabase>(LEVEL_TABLE);
    tables.unlocks = builtIn.Load<game::SpellCardUnlockDatabase>(UNLOCK_TABLE);
    tables.visuals = builtIn.Load<SpellCardVisualDatabase>(VISUAL_TABLE);
    CheckTables(tables, CharacterManager::ReadTables(builtIn).get());
}

void SpellCardManager::CheckTables(const Tables& tables, const CharacterTables* spellTables) {
    if (!tables.cards || !tables.levels || !tables.unlocks || !tables.visuals) {
        throw std::runtime_error("The spell cards need their card, level, unlock and visual tables");
    }
    for (const auto& row : *tables.cards) {
        if (!row->CanBeOwned()) {
            continue;
        }
        // None is also the value a row starts with, so a row that sets no rarity fails here.
        row->Require(row->Rarity() != Rarity::None && row->Rarity() != Rarity::MAX, "an ownable card needs a rarity");
        row->Require(row->MaxLevel() >= 1, "the highest level is at least 1");
        // One level past the highest must exist as well: a card with a highest level of 10 needs
        // rows 1 to 11.
        for (int level = 1; level <= row->MaxLevel() + 1; ++level) {
            row->Require(tables.levels->GetDataForLevel(level) != nullptr,
                         Format("the level table lacks level {0}, which this card can reach or grow into", level));
        }
        const auto unlock = tables.unlocks->GetDefinitionByStringId(row->ID(), false);
        // Require throws when its rule fails, so `unlock` is not null in the next check.
        row->Require(unlock != nullptr, "an ownable card needs an unlock row");
        unlock->Require(CharacterSortUtility::IsKnownLocation(unlock->LocationUnlockID()),
                        "the unlock location is one of L000 to L004, or LIMITED");
        row->Require(tables.visuals->FindVisualDefinition(row->ID()) != nullptr, "an ownable card needs a visual row");
        if (spellTables && spellTables->spells) {
            const auto spell = spellTables->spells->GetDefinitionByStringId(row->SpellID(), false);
            row->Require(spell != nullptr, "a card's spell has a row in the spell table");
            spell->Require(spell->TargetLocation() == SpellTargetLocation::EnemyDungeon,
                           "a card's spell targets EnemyDungeon, where the player plays it");
            spell->Require(spell->CastTrigger() == SpellCastTrigger::Castable, "a card's spell is cast by the player");
            // The scales are checked up to the same bound as the level rows, 11 for a highest
            // level of 10.
            SpellTablesCheck::CheckScales({row->SpellID()}, row->MaxLevel() + 1, spellTables->spells.get(),
                                          spellTables->spellEffects.get(), spellTables->scales.get());
        }
    }
}

} // namespace vusk::game
