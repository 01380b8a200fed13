/*
 * Runs the courier spell from its cast until its effects end, and carries it through the profile.
 * A spell enters the active list by a fresh cast or by a load, takes time through the two time
 * methods, and leaves once it has no ongoing effects. A load under the indexed keys only restores
 * the spell's state; the re-cast that follows picks it up again and marks the moment up to which
 * the absence is counted.
 */
#include "game/rewards/presents/PresentSpells.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/spells/ASpell.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

PresentSpells::PresentSpells() = default;

// Runs while the members still exist, so the effects end with their caster alive.
PresentSpells::~PresentSpells() {
    StopSpells();
}

// Without a character manager the factory gets null for the tables.
std::shared_ptr<ISpell> PresentSpells::Create(std::string_view id) const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return SpellFactory::Create(*m_caster, id, characters ? characters->Tables().get() : nullptr);
}

bool PresentSpells::ActivateSpell(const SpellDefinition& spell) {
    if (!m_activeSpells.empty()) {
        return false;
    }
    std::shared_ptr<ISpell> created = Create(spell.ID());
    // Listed before the cast, so that a call coming back here during the cast finds a spell
    // running and is refused.
    m_activeSpells.push_back(created);
    created->PlayerCast();
    OnSpellStarted.Raise();
    return true;
}

void PresentSpells::ActivateSpells() {
    m_countedUntil = ZVKTime::UtcNow();
    // A copy, since a re-cast or a listener may change the list; it also keeps each spell alive
    // through its own call.
    const auto spells = m_activeSpells;
    for (const auto& spell : spells) {
        spell->Recast();
        OnSpellStarted.Raise();
    }
}

void PresentSpells::UpdateTime(double deltaTime) {
    const auto spells = m_activeSpells;
    for (const auto& spell : spells) {
        spell->UpdateTime(deltaTime);
    }
    // Ended spells go only after each one has had its time.
    RemoveEnded();
}

void PresentSpells::AddTime(double deltaTime) {
    // A re-cast after a load already counted the time since the stored cast, the absence included.
    const DateTime now = ZVKTime::UtcNow();
    const double counted = (m_countedUntil - now.AddSeconds(-deltaTime)).TotalSeconds();
    // With 600 seconds away and a re-cast 10 seconds ago, 590 are counted already and 10 remain.
    // Without a re-cast the count is far below zero, clamps to 0 and the full time is added.
    // `deltaTime` must not be negative, as it is the clamp's upper bound.
    deltaTime -= std::clamp(counted, 0.0, deltaTime);
    const auto spells = m_activeSpells;
    for (const auto& spell : spells) {
        spell->AddTime(deltaTime);
    }
    RemoveEnded();
}

void PresentSpells::RemoveEnded() {
    for (int i = static_cast<int>(m_activeSpells.size()) - 1; i >= 0; --i) {
        // Walking backwards keeps the lower indices valid after an erase. The size is checked
        // again because a listener of the end event may have shortened the list.
        if (i < static_cast<int>(m_activeSpells.size()) && !m_activeSpells[i]->HasOngoingEffects()) {
            m_activeSpells.erase(m_activeSpells.begin() + i);
            OnSpellEnded.Raise();
        }
    }
}

// Raises no end event, unlike the removal of a spell that ran out.
void PresentSpells::StopSpells() {
    // Copies: ending an effect may reach back here.
    const auto spells = std::exchange(m_activeSpells, {});
    for (const auto& spell : spells) {
        spell->StopAllEffects();
    }
}

void PresentSpells::SaveProfile() const {
    const ISpell* spell = m_activeSpells.empty() ? nullptr : m_activeSpells.front().get();
    // A spell whose effects are over but which is still listed is stored as none.
    const bool running = spell && spell->HasOngoingEffects();
    KeyValueStorage::SetValue(m_profileSpellKeys[0], running ? spell->Definition().ID() : std::string());
    const auto state = KeyValueStorage::GrabDictionary(m_profileSpellStateKeys[0]);
    // Cleared even when nothing runs, so no state of an earlier spell stays behind for the next
    // one.
    state->BulkClear();
    if (running) {
        spell->SaveProfile(*state);
        // A timed courier spell is no spell that stores itself, but its cast times are what it resumes from.
        if (const auto* cast = dynamic_cast<const ASpell*>(spell)) {
            cast->SaveCastTimes(*state);
        }
    }
    state->FinishBulk();
}

void PresentSpells::LoadProfile() {
    // A second load must not leave the spell of the first running beside its copy.
    StopSpells();
    if (const auto older = KeyValueStorage::TryGetValue<std::string>(m_profileSpellKey); older && !older->empty()) {
        // Removed before the cast, so a later load does not cast the same spell anew.
        KeyValueStorage::Remove(m_profileSpellKey);
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const auto& tables = characters ? characters->Tables() : nullptr;
        if (const auto definition =
                tables && tables->spells ? tables->spells->GetDefinitionByStringId(*older) : nullptr) {
            ActivateSpell(*definition);
        }
    }
    const std::string id = KeyValueStorage::GetValue<std::string>(m_profileSpellKeys[0], "");
    if (id.empty()) {
        return;
    }
    std::shared_ptr<ISpell> spell = Create(id);
    if (!spell) {
        return;
    }
    // Listed without a cast or a start event; `ActivateSpells` does both, from the cast times read
    // below.
    m_activeSpells.push_back(spell);
    if (const auto state = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileSpellStateKeys[0])) {
        spell->LoadProfile(state.get());
        if (auto* cast = dynamic_cast<ASpell*>(spell.get())) {
            cast->LoadCastTimes(state.get());
        }
    }
}

} // namespace vusk::game
