/*
 * Holds the defenders of one dungeon, the player's own or an opponent's, as a list that gives the
 * order and a lookup by id that shares the same objects. UseOwnDefenders fills it with existing
 * units, while LoadRemoteDungeon builds new ones from records through AddDefender. Both empty it
 * through Clear first, which stops the effects on the units it lets go. Time and the ending of
 * effects are then passed on to the units held.
 */
#include "game/collectables/characters/CharacterCollection.h"

#include "base/Format.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

CharacterCollection::CharacterCollection(std::shared_ptr<const CharacterTables> tables, bool ownDungeon)
    : m_tables(tables ? std::move(tables) : std::make_shared<CharacterTables>()), m_ownDungeon(ownDungeon) {}

std::shared_ptr<Defender> CharacterCollection::GetDefenderByStringId(std::string_view id) const {
    const auto found = m_defenderLookup.find(id);
    if (found == m_defenderLookup.end()) {
        Vorlan::ZVKLog::Error(Format("Tried to get Defender with id {0} but it doesn't exist.", id));
        return nullptr;
    }
    return found->second;
}

// The quiet counterpart of GetDefenderByStringId: a missing id logs nothing. The pointer does not
// own the defender, so do not keep it past a Clear.
Defender* CharacterCollection::FindDefender(std::string_view id) const {
    const auto found = m_defenderLookup.find(id);
    return found == m_defenderLookup.end() ? nullptr : found->second.get();
}

std::vector<std::shared_ptr<ICollectable>> CharacterCollection::Collectables() const {
    return {m_defenders.begin(), m_defenders.end()};
}

std::shared_ptr<ICollectable> CharacterCollection::GetCollectableById(std::string_view id) const {
    return GetDefenderByStringId(id);
}

// With duplicate ids the list keeps both units, but the lookup keeps the first, since emplace does
// not overwrite.
void CharacterCollection::UseOwnDefenders(const std::vector<std::shared_ptr<Defender>>& defenders) {
    Clear();
    m_defenders = defenders;
    for (const auto& defender : m_defenders) {
        m_defenderLookup.emplace(defender->Id(), defender);
    }
}

// Asking twice for an id returns the same unit. Null means that there is no character table or no
// row for the id, and nothing is added.
std::shared_ptr<Defender> CharacterCollection::AddDefender(std::string_view id) {
    if (const auto found = m_defenderLookup.find(id); found != m_defenderLookup.end()) {
        return found->second;
    }
    const auto row = m_tables->characters ? m_tables->characters->GetDefinitionByStringId(id) : nullptr;
    if (!row) {
        return nullptr;
    }
    auto defender = Character::Make<Defender>(m_tables, row, 1);
    // A new unit is switched to the enemy side before it is stored, so nobody can look it up here
    // with the wrong team.
    if (!m_ownDungeon) {
        defender->SetTeam(Teams::Enemy);
        defender->SetInOwnDungeon(false);
    }
    m_defenderLookup.emplace(row->ID(), defender);
    m_defenders.push_back(defender);
    return defender;
}

void CharacterCollection::Clear() {
    for (const auto& defender : m_walk.Of(m_defenders)) {
        defender->StopAllEffects();
    }
    m_defenderLookup.clear();
    m_defenders.clear();
}

// Stops at the first record that fails and keeps those already added: with location 3 defended,
// records at 3, 3 and 5 return false after two were loaded. So false means an incomplete dungeon.
// A location of -1 accepts records from anywhere, and an empty list succeeds.
bool CharacterCollection::LoadRemoteDungeon(const std::vector<MonsterRecord>& monsters, int defendedLocation) {
    Clear();
    for (const MonsterRecord& record : monsters) {
        if (defendedLocation != -1 && record.location != defendedLocation) {
            return false;
        }
        const auto defender = AddDefender(record.id);
        if (!defender) {
            return false;
        }
        // The level alone would leave the health of level 1; the opponent's monster fights at its level's full health.
        // A level that our tables lack would read a row that is not there: it is held to the levels they have.
        defender->ForceSetLevel(defender->ClampStoredLevel(record.level));
    }
    return true;
}

void CharacterCollection::UpdateTime(double deltaTime) {
    // Walks a copy, so an update that changes the collection neither breaks the loop nor destroys
    // a defender in the middle of its turn.
    const auto defenders = m_defenders;
    for (const auto& defender : defenders) {
        if (!defender->IsAssigned()) {
            continue;
        }
        defender->AssignedUpdate(deltaTime);
        if (!m_ownDungeon) {
            defender->UpdateTime(deltaTime);
        }
    }
}

// Goes to each defender, assigned or not, as the collection does not track who carries the effect.
// The copy guards the loop against listeners that react to a change of health.
void CharacterCollection::ClearOngoingEffect(std::uint64_t effectId) {
    const auto defenders = m_defenders;
    for (const auto& defender : defenders) {
        defender->ClearOngoingEffect(effectId);
    }
}

} // namespace vusk::game
