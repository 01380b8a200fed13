#include "game/collectables/spellcards/SpellCard.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/MissionTracker.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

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
    if (!card->m_activeSpell) {
        card->m_activeSpell = SpellFactory::CreateFromDefinitionID(*card, {});
    }
    return card;
}

std::shared_ptr<SpellCard> SpellCard::Named(std::string id) {
    return Make(
        nullptr, std::make_shared<SpellCardDefinition>(std::move(id)), nullptr, nullptr, 1,
        [](ISpellCaster& caster, std::string_view) { return SpellFactory::CreateFromDefinitionID(caster, {}); });
}

const SpellCardLevelDatabase* SpellCard::LevelTable() const {
    return m_manager ? m_manager->LevelTable() : nullptr;
}

void SpellCard::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Owning and levelling.

void SpellCard::Adopt() {
    if (IsOwned()) {
        return;
    }
    m_lockState = LockState::Owned;
    m_isNew = true;
    NewStatusChanged.Raise();
    if (auto* missions = MissionTracker::Get()) {
        missions->OnOwnNewICollectable(*this);
    }
    Tracking::OnSpellCardAcquired(Id());
    QueueSave();
}

void SpellCard::AddDuplicates(int quantity) {
    if (m_lockState == LockState::None || m_lockState == LockState::Locked) {
        return;
    }
    if (IsOwned()) {
        m_duplicates += quantity;
    } else {
        Adopt();
        m_duplicates = quantity - 1;
    }
    DuplicatesChanged.Raise();
    QueueSave();
}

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

bool SpellCard::CanLevelUp() const {
    if (m_level >= MaxLevel()) {
        return false;
    }
    const int required = DuplicatesRequiredForNextLevel();
    // A level that cannot be priced cannot be reached, and the next one must have its row.
    return required >= 0 && m_duplicates >= required && ClampLevel(m_level + 1) == m_level + 1;
}

void SpellCard::LevelUp() {
    if (!CanLevelUp()) {
        return;
    }
    m_duplicates -= DuplicatesRequiredForNextLevel();
    ++m_level;
    DuplicatesChanged.Raise();
    m_activeSpell->RecalculateLevelMultipliers();
    if (m_manager) {
        m_manager->OnSpellCardPurchasedEvent(*this, 1);
    }
    if (auto* missions = MissionTracker::Get()) {
        missions->OnICollectableLevelUp(*this, 1);
    }
    QueueSave();
}

int SpellCard::ClampLevel(int level) const {
    int highest = std::max(MaxLevel(), 1);
    if (const SpellCardLevelDatabase* levels = LevelTable()) {
        while (highest > 1 && !levels->GetDataForLevel(highest)) {
            --highest;
        }
    }
    return std::clamp(level, 1, highest);
}

void SpellCard::SetLevel(int level) {
    m_level = ClampLevel(level);
}

int SpellCard::CalculateTotalDuplicatesAcquired() const {
    constexpr std::string_view REPORT = "CalculateTotalDuplicatesAcquiredException";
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
    const int rows = levels->Count();
    if (rows < 2 || m_level == 0) {
        return total;
    }
    for (int level = 1; level <= std::min(m_level, rows - 1); ++level) {
        const auto row = levels->GetDataForLevel(level);
        if (!row) {
            CrashlyticsCustomExceptionLogging::Report(REPORT, "Missing level data for index: " + std::to_string(level));
            continue;
        }
        total += std::max(row->NextLevelCost(Rarity()), 0);
    }
    return total;
}

void SpellCard::ClearNewFlag() {
    if (!m_isNew) {
        return;
    }
    m_isNew = false;
    m_hasSeenInCollection = true;
    NewStatusChanged.Raise();
    QueueSave();
}

void SpellCard::MarkSeenInCollection() {
    if (m_isNew && !m_hasSeenInCollection) {
        m_hasSeenInCollection = true;
        QueueSave();
    }
}

// Casting.

void SpellCard::CastSpell() {
    m_activeSpell->PlayerCast();
    if (m_visualsDefinition) {
        PlaySound(m_visualsDefinition->AttackSound());
    }
    if (const auto sounds = CollectionSoundManager::Instance()) {
        sounds->PlaySound(CollectionAudioKey::Attack, this);
    }
}

Teams SpellCard::Team() const {
    return EnvironmentManager::IsInOwnDungeon() ? Teams::Enemy : Teams::Player;
}

float SpellCard::DeterminePowerLevel() const {
    const SpellCardLevelDefinition* row = GetLevelData();
    return (row ? row->PowerLevelMultiplier() : 1.0f) * static_cast<float>(m_definition->BasePowerLevel());
}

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
    const int high = std::max(low, DetermineMaxDamage());
    return engine::GameRandom().Range(low, high + 1);
}

// Stored state.

void SpellCard::SaveProfile() {
    const auto record = KeyValueStorage::GrabDictionary(m_profileKey);
    record->BulkClear();
    record->BulkSet("Level", m_level);
    record->BulkSet("LockState", static_cast<int>(m_lockState));
    record->BulkSet("Duplicates", m_duplicates);
    record->BulkSet("IsNew", m_isNew);
    record->BulkSet("HasSeenInCollection", m_hasSeenInCollection);
    m_activeSpell->SaveProfile(*record);
    record->FinishBulk();
}

void SpellCard::LoadProfile() {
    const auto record = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey);
    if (!record) {
        m_lockState = LockState::Locked;
        m_isNew = false;
        m_hasSeenInCollection = false;
        m_duplicates = 0;
        m_level = 1;
        return;
    }
    m_level = ClampLevel(record->Get<int>("Level", 1));
    const int lockState = record->Get<int>("LockState", 0);
    m_lockState = lockState >= static_cast<int>(LockState::None) && lockState <= static_cast<int>(LockState::Owned)
                      ? static_cast<LockState>(lockState)
                      : LockState::Locked;
    m_duplicates = record->Get<int>("Duplicates", 0);
    m_isNew = record->Get<bool>("IsNew", false);
    m_hasSeenInCollection = record->Get<bool>("HasSeenInCollection", false);
    m_activeSpell->LoadProfile(record.get());
}

} // namespace vusk::game
