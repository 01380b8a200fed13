/*
 * Builds spell cards together with the spell each one carries, and turns a card's level into its
 * strength, its upgrade price and its stored record. What depends on the level is read through
 * GetLevelData, which finds the row in the manager's level table. A card without a manager has no
 * table: its strength falls back to the unscaled base values and it can't level up. Cards must
 * come from Make, because casting, levelling, saving and loading a stored record use the spell
 * without checking it.
 */
#include "game/collectables/spellcards/SpellCard.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view REPORT = "CalculateTotalDuplicatesAcquiredException";

} // namespace

// The key is formatted from m_definition and not from the parameter, which has been moved from by
// then; this relies on m_definition being declared before m_profileKey. The level is kept as
// given, without clamping, and the spell stays null until Make fills it in.
SpellCard::SpellCard(SpellCardManager* manager, std::shared_ptr<const SpellCardDefinition> definition,
                     std::shared_ptr<const SpellCardVisualDefinition> visuals,
                     std::shared_ptr<const SpellCardUnlockDefinition> unlock, int level)
    : m_manager(manager),
      m_definition(std::move(definition)),
      m_unlockDefinition(std::move(unlock)),
      m_visualsDefinition(std::move(visuals)),
      m_profileKey(Format(PROFILE_KEY_FORMAT, m_definition->ID())),
      m_level(level) {}

std::shared_ptr<SpellCard> SpellCard::Make(SpellCardManager* manager,
                                           std::shared_ptr<const SpellCardDefinition> definition,
                                           std::shared_ptr<const SpellCardVisualDefinition> visuals,
                                           std::shared_ptr<const SpellCardUnlockDefinition> unlock, int level,
                                           const SpellMaker& makeSpell) {
    auto card =
        std::make_shared<SpellCard>(manager, std::move(definition), std::move(visuals), std::move(unlock), level);
    // The spell may ask its caster anything, so it is made once the card stands.
    const std::string& spellId = card->m_definition->SpellID();
    card->m_activeSpell = makeSpell ? makeSpell(*card, spellId) : SpellFactory::CreateFromDefinitionID(*card, spellId);
    // Other methods dereference the spell unchecked, so a null from either way of making it leads
    // to a second request to the factory.
    if (!card->m_activeSpell) {
        card->m_activeSpell = SpellFactory::CreateFromDefinitionID(*card, {});
    }
    return card;
}

// The maker passed here ignores the identifier it is handed, so the bare definition's spell id is
// never looked up.
std::shared_ptr<SpellCard> SpellCard::Named(std::string id) {
    return Make(
        nullptr, std::make_shared<SpellCardDefinition>(std::move(id)), nullptr, nullptr, 1,
        [](ISpellCaster& caster, std::string_view) { return SpellFactory::CreateFromDefinitionID(caster, {}); });
}

const SpellCardLevelDatabase* SpellCard::LevelTable() const {
    return m_manager ? m_manager->LevelTable() : nullptr;
}

// Only puts the card in the profile's queue; the writing happens in SaveProfile. Without a profile
// the request is dropped, not kept for later.
void SpellCard::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Owning and levelling.

void SpellCard::OnAdopted() {
    if (auto* missions = MissionTracker::Get()) {
        missions->OnOwnNewICollectable(*this);
    }
    Tracking::OnSpellCardAcquired(*this);
}

// The cached row is reused while its own level equals m_level, so code that changes the level
// needs no reset here: with row 3 cached and m_level raised to 4, the next call fetches row 4. A
// missing row isn't remembered, so each call looks again and logs again. The pointer belongs to
// m_levelData; don't keep it across a level change.
const SpellCardLevelDefinition* SpellCard::GetLevelData() const {
    if (m_levelData && m_levelData->Level() == m_level) {
        return m_levelData.get();
    }
    const SpellCardLevelDatabase* levels = LevelTable();
    m_levelData = levels ? levels->GetDataForLevel(m_level) : nullptr;
    if (!m_levelData) {
        Vorlan::ZVKLog::Error("No level data for level " + std::to_string(m_level));
    }
    return m_levelData.get();
}

int SpellCard::DuplicatesRequiredForNextLevel() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    return row ? row->NextLevelCost(Rarity()) : -1;
}

// Without a level row the price is -1, which would pass the comparison with the duplicates, hence
// the test for zero or more. The clamp catches a table shorter than the card's maximum: at level 4
// of 10, with rows up to 4 only, ClampLevel(5) gives 4 and the card stays put.
bool SpellCard::CanLevelUp() const {
    if (m_level >= MaxLevel()) {
        return false;
    }
    const int required = DuplicatesRequiredForNextLevel();
    // A level that cannot be priced cannot be reached, and the next one must have its row.
    return required >= 0 && m_duplicates >= required && ClampLevel(m_level + 1) == m_level + 1;
}

void SpellCard::OnLeveledUp() {
    // The spell is recalculated before the manager and the missions are told, so whatever they set
    // off meets it with its new multipliers.
    m_activeSpell->RecalculateLevelMultipliers();
    if (m_manager) {
        m_manager->OnSpellCardPurchasedEvent(*this, 1);
    }
    if (auto* missions = MissionTracker::Get()) {
        missions->OnICollectableLevelUp(*this, 1);
    }
}

int SpellCard::ClampLevel(int level) const {
    return ClampToLevelTable(level, MaxLevel(), LevelTable());
}

void SpellCard::SetLevel(int level) {
    m_level = ClampLevel(level);
}

// Adds the duplicates spent on earlier levels to those still held: 5 held and 6 spent give 11.
// Without a manager or a table it reports the problem and returns the 5 alone, so the result can
// be too low but the caller still gets a number.
int SpellCard::CalculateTotalDuplicatesAcquired() const {
    int total = m_duplicates;
    if (!m_manager) {
        CrashlyticsCustomExceptionLogging::Report(REPORT, "Missing manager");
        return total;
    }
    const SpellCardLevelDatabase* levels = LevelTable();
    if (!levels) {
        CrashlyticsCustomExceptionLogging::Report(REPORT, "Missing database");
        return total;
    }
    return total + levels->DuplicatesSpentToReach(m_level, Rarity(), [](int level) {
        CrashlyticsCustomExceptionLogging::Report(REPORT, "Missing level data for index: " + std::to_string(level));
    });
}

// Casting.

void SpellCard::CastSpell() {
    m_activeSpell->PlayerCast();
    // A card made without visuals, as Named does, skips this sound; the collection sound below
    // doesn't depend on them.
    if (m_visualsDefinition) {
        PlaySound(m_visualsDefinition->AttackSound());
    }
    if (const auto sounds = CollectionSoundManager::Instance()) {
        sounds->PlaySound(CollectionAudioKey::Attack, this);
    }
}

Teams SpellCard::Team() const {
    // A card fights with the raiders: on their side in the player's own dungeon, and on the player's side once the
    // characters have moved to the dungeon under attack.
    const auto characters = ManagerCollection::Get<CharacterManager>();
    // Worked out on each call, so the side follows the characters as they move. Without a
    // character manager the card counts as Enemy.
    return !characters || characters->InOwnDungeon() ? Teams::Enemy : Teams::Player;
}

float SpellCard::DeterminePowerLevel() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    return (row ? row->PowerLevelMultiplier() : 1.0f) * static_cast<float>(m_definition->BasePowerLevel());
}

// Rounds down: a base of 55 at a multiplier of 1.5 is 82.5 and gives 82.
int SpellCard::MaxHealth() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    return static_cast<int>(
        std::floor((row ? row->SpellHealthMultiplier() : 1.0f) * static_cast<float>(m_definition->BaseSpellHealth())));
}

int SpellCard::DetermineMinDamage() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    const int base = m_definition->BaseSpellDamageMin();
    return row ? static_cast<int>(std::floor(row->SpellDamageMinMultiplier() * static_cast<float>(base))) : base;
}

int SpellCard::DetermineMaxDamage() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    const int base = m_definition->BaseSpellDamageMax();
    return row ? static_cast<int>(std::floor(row->SpellDamageMaxMultiplier() * static_cast<float>(base))) : base;
}

int SpellCard::GenerateRandomUnmodifiedAttackDamage() {
    const int low = DetermineMinDamage();
    // If the table puts the maximum below the minimum, the minimum wins: 30 and 20 become the
    // range 30 to 30. The + 1 lets the highest value itself be drawn.
    const int high = std::max(low, DetermineMaxDamage());
    return engine::GameRandom().Range(low, high + 1);
}

// Stored state.

void SpellCard::SaveProfile() {
    const auto record = KeyValueStorage::GrabDictionary(m_profileKey);
    // Clearing first keeps values of an earlier save from surviving. Card and spell write into
    // this one record, so the spell's keys must not clash with the card's.
    record->BulkClear();
    record->BulkSet("Level", m_level);
    SaveCollectionState(*record);
    m_activeSpell->SaveProfile(*record);
    record->FinishBulk();
}

void SpellCard::LoadProfile() {
    const auto record = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey);
    if (!record) {
        ResetCollectionState();
        m_level = 1;
        return;
    }
    // A record without a level counts as level 1, and one above the table is lowered: 12 stored
    // with rows up to 10 loads as 10. The level is set before the collection state and the spell
    // read their parts.
    m_level = ClampLevel(record->Get<int>("Level", 1));
    LoadCollectionState(*record, LockState::None);
    m_activeSpell->LoadProfile(record.get());
}

} // namespace vusk::game
