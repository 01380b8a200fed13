/*
 * Runs a relic's life: Make builds it with its spell and icon, Buy and LevelUpAndCheck raise its
 * level, and the profile methods store and restore it. Level 0 means not bought, and the spell
 * gets time only above that. Changes of level follow one pattern: stop the spell's effects, set
 * the level, then call OnTimer so that the spell works at the new level. LoadRemoteDungeonState
 * turns the relic into an opponent's, which cuts it off from storage.
 */
#include "game/collectables/artifacts/Artifact.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/render/Sprite.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/profile/Profile.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

// Members initialise in the order the class declares them, so m_definition must stay ahead of
// m_profileKey, and that ahead of the two keys built from it. A relic "x" gets ART-x, ART-x_s and
// ART-x_d.
Artifact::Artifact(std::shared_ptr<const ArtifactDefinition> definition, ArtifactManager* manager)
    : m_definition(std::move(definition)),
      m_manager(manager),
      m_profileKey(Format(PROFILE_KEY_FORMAT, m_definition->ID())),
      m_abilityProfileKey(m_profileKey + "_s"),
      m_duplicateProfileKey(m_profileKey + "_d") {}

std::shared_ptr<Artifact> Artifact::Make(std::shared_ptr<const ArtifactDefinition> definition,
                                         const ArtifactVisualDatabase* visuals, ArtifactManager* manager,
                                         const SpellMaker& makeSpell) {
    auto relic = std::make_shared<Artifact>(std::move(definition), manager);
    // The spell may ask its caster anything, so it is made once the relic stands.
    relic->m_ability = makeSpell ? makeSpell(*relic, relic->m_definition->SpellID())
                                 : SpellFactory::CreateFromDefinitionID(*relic, relic->m_definition->SpellID());
    // The other methods use m_ability without a null check, so when no spell was made the factory
    // is asked again with an empty identifier.
    if (!relic->m_ability) {
        relic->m_ability = SpellFactory::CreateFromDefinitionID(*relic, {});
    }
    if (visuals) {
        if (const auto row = visuals->FindVisualDefinition(relic->Id())) {
            relic->m_sprite = row->Sprite();
        } else {
            Vorlan::ZVKLog::Error("Missing visual definition for " + relic->Id());
        }
    }
    return relic;
}

void Artifact::SetLevel(int level) {
    m_level = std::min(level, m_definition->MaxLevel());
}

int Artifact::NextUpgradeCost() const {
    const auto& costs = m_definition->UpgradeCostPerLevel();
    // With costs {0, 10, 20}, a relic at level 1 pays 10 and one at level 2 pays 20; level 3 is
    // past the end.
    return m_level >= 0 && m_level < static_cast<int>(costs.size()) ? costs[m_level] : UNAFFORDABLE;
}

// Takes no payment: charging the shards or currency is up to the caller.
bool Artifact::LevelUpAndCheck() {
    if (m_level < 1 || m_level >= m_definition->MaxLevel()) {
        return false;
    }
    // Effects begun at the old level must end before the level changes.
    m_ability->StopAllEffects();
    ++m_level;
    m_ability->OnTimer();
    m_ability->RecalculateLevelMultipliers();
    return true;
}

bool Artifact::Buy() {
    if (m_level > 0) {
        return false;
    }
    m_ability->StopAllEffects();
    m_level = 1;
    m_ability->OnTimer();
    return true;
}

// Shards held are kept.
void Artifact::ResetArtifact() {
    m_level = 0;
    m_ability->StopAllEffects();
}

void Artifact::AddDuplicates(int quantity) {
    // The total logged is the one before the change.
    Vorlan::ZVKLog::Warning(
        Format("Debug: reward shards for artifacts acquired. Quantity:{0} Total:{1}", quantity, m_duplicates));
    m_duplicates += quantity;
    // Won shards are stored with the next save of the relics, which this asks for: a restart before it would lose
    // them otherwise.
    if (m_ownedByPlayer && m_manager) {
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(m_manager);
        }
    }
}

bool Artifact::UseDuplicates(int quantity) {
    Vorlan::ZVKLog::Warning(
        Format("Debug: reward shards for artifacts used. Quantity:{0} Total:{1}", quantity, m_duplicates));
    if (quantity < 0 || m_duplicates < quantity) {
        return false;
    }
    m_duplicates -= quantity;
    return true;
}

float Artifact::DeterminePowerLevel() const {
    // Base 10, level 3 and multiplier 1.5 give 45; a relic not bought gives 0.
    return m_definition->BasePowerLevel() * static_cast<float>(m_level) * m_definition->RelicPowerLevelMultiplier();
}

void Artifact::UpdateTime(double deltaTime) {
    if (m_level > 0) {
        m_ability->UpdateTime(deltaTime);
    }
}

void Artifact::SaveProfile() const {
    if (!m_ownedByPlayer || m_profileKey.empty()) {
        return;
    }
    KeyValueStorage::SetValue(m_profileKey, m_level);
    KeyValueStorage::SetValue(m_duplicateProfileKey, m_duplicates);
    if (m_ability->CanSaveProfile()) {
        const auto record = KeyValueStorage::GrabDictionary(m_abilityProfileKey);
        // Emptied first, so that no entry of an earlier save outlives the state that the spell
        // writes now.
        record->BulkClear();
        m_ability->SaveProfile(*record);
        record->FinishBulk();
    }
}

void Artifact::LoadProfile() {
    m_ability->StopAllEffects();
    // A relic with no stored entry reads as level 0, not bought. The spell is not started here;
    // PostLoadProfile does that and has to run afterwards.
    m_level = KeyValueStorage::GetValue<int>(m_profileKey, 0);
    m_duplicates = KeyValueStorage::GetValue<int>(m_duplicateProfileKey, 0);
    if (const auto record = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_abilityProfileKey)) {
        m_ability->LoadProfile(record.get());
    }
}

void Artifact::PostLoadProfile() {
    if (m_level > 0) {
        m_ability->OnTimer();
    }
}

void Artifact::LoadRemoteDungeonState(const AppServer::Relic& record, int playerLevel) {
    // From here on SaveProfile returns early, AddDuplicates asks for no save and Team answers
    // Enemy.
    m_ownedByPlayer = false;
    m_profileKey.clear();
    m_abilityProfileKey.clear();
    m_duplicateProfileKey.clear();
    int level = record.lvl;
    if (m_ability->Definition().TargetLocation() == SpellTargetLocation::PlayersDungeon) {
        // A level 12 relic of a level 8 player works at 8; with another target location it keeps
        // 12. SetLevel then applies the relic's own maximum.
        level = std::min(level, playerLevel);
    }
    m_ability->StopAllEffects();
    SetLevel(level);
    if (m_level > 0) {
        m_ability->OnTimer();
    }
}

} // namespace vusk::game
