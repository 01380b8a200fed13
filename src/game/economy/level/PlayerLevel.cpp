/*
 * Keeps the total experience as the source of truth and derives the level by paying off the cost
 * of one row after another. Perks are the levels whose row names a spell. ApplyPerks switches them
 * to match the level and reports newly active ones to the missions. It runs after the table loads,
 * after a profile load and on each AddXP, while SetLevel leaves it out. Changes of experience and
 * of the viewed values queue a save.
 */
#include "game/economy/level/PlayerLevel.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/data/DataLoaders.h"
#include "game/profile/Profile.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellFactory.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <ranges>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view TABLE = "Data/PlayerLevelDatabase";
constexpr std::string_view SPELL_TABLE = "Data/SpellDatabase";
constexpr std::string_view PROFILE_KEY = "pl";
constexpr std::string_view PERKS_PREFERENCE = "perks";

} // namespace

void PlayerLevel::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void PlayerLevel::SetViewedLevel(int level) {
    m_viewedLevel = level;
    QueueSave();
}

void PlayerLevel::SetViewedXP(int xp) {
    m_viewedXp = xp;
    QueueSave();
}

void PlayerLevel::SetViewedLevelUp(bool viewed) {
    m_viewedLevelUp = viewed;
    QueueSave();
}

// If the table is missing, the levels built earlier stay. ApplyPerks follows because rebuilt perks
// start without having been activated.
void PlayerLevel::LoadData(IDataLoader& loader) {
    if (const auto table = loader.Load<PlayerLevelDatabase>(TABLE)) {
        BuildLevels(*table);
    }
    ApplyPerks();
}

void PlayerLevel::BuildLevels(const PlayerLevelDatabase& table) {
    // Spells are deactivated while their levels still exist, since clearing the vector destroys
    // them. The perk list points into the same levels and must be emptied with them.
    for (const auto& level : m_levels) {
        level->Deactivate();
    }
    m_levels.clear();
    m_perks.clear();

    const PlayerLevelInfo::SpellMaker makeSpell =
        m_makeSpell ? m_makeSpell : [](ISpellCaster& caster, std::string_view id) {
            return SpellFactory::CreateFromDefinitionID(caster, id);
        };
    for (const auto& row : table) {
        m_levels.push_back(std::make_unique<PlayerLevelInfo>(row, makeSpell));
    }
    // DetermineLevel and SetLevel find the row of a level at index level - 1, so the order matters
    // whatever order the table has.
    std::ranges::stable_sort(m_levels, {}, &PlayerLevelInfo::RequiredLevel);
    for (const auto& level : m_levels) {
        if (!level->SpellID().empty()) {
            // The plain pointer stays valid until the next BuildLevels, because each level is a
            // separate heap object owned by m_levels.
            m_perks.push_back(level.get());
        }
    }
}

int PlayerLevel::DetermineLevel() const {
    int unspent = 0;
    int required = 0;
    return DetermineLevel(unspent, required);
}

int PlayerLevel::DetermineLevel(int& unspentXp, int& requiredXpForNextLevel) const {
    return DetermineLevel(m_totalXpAvailable, unspentXp, requiredXpForNextLevel);
}

// With three rows costing 100, 200 and 0, a total of 250 pays the first 100 and stops at level 2
// with 150 unspent and 200 required. A total of 350 reaches level 3 with 50 unspent and 0
// required, which marks the highest level. An empty table gives level 1.
int PlayerLevel::DetermineLevel(int totalXpAvailable, int& unspentXp, int& requiredXpForNextLevel) const {
    unspentXp = totalXpAvailable;
    requiredXpForNextLevel = 0;
    int level = 1;
    while (level - 1 < LevelCount() - 1) {
        const int cost = m_levels[level - 1]->NextLevelCost();
        if (unspentXp < cost) {
            requiredXpForNextLevel = cost;
            break;
        }
        unspentXp -= cost;
        ++level;
    }
    return level;
}

void PlayerLevel::AddXP(int amount) {
    m_totalXpAvailable += amount;
    // Perks are settled before the event, so listeners see those of the new level.
    ApplyPerks();
    XpAdded.Raise(*this);
    QueueSave();
}

// With the same costs of 100, 200 and 0, level 2 at 0.5 gives 100 + 100 = 200 experience. A level
// beyond the table uses the total of the highest one.
void PlayerLevel::SetLevel(int level, double percent) {
    const int index = std::min(level, LevelCount()) - 1;
    int total = 0;
    for (int below = 0; below < index; ++below) {
        total += m_levels[below]->NextLevelCost();
    }
    // The highest level has no next one, so `percent` is ignored there.
    if (index >= 0 && index < LevelCount() - 1) {
        total += RoundToInt(m_levels[index]->NextLevelCost() * percent);
    }
    m_totalXpAvailable = total;
    m_viewedLevelUp = false;
    m_viewedLevel = level;
    m_viewedXp = total;
    XpAdded.Raise(*this);
    QueueSave();
}

void PlayerLevel::ApplyPerks() {
    int active = 0;
    if (m_totalXpAvailable >= 1) {
        // Counted anew on each pass, otherwise every AddXP would add the same perks again.
        m_attackDamageMultiplier = 0;
        const int level = DetermineLevel();
        for (PlayerLevelInfo* perk : std::views::reverse(m_perks)) {
            if (level < perk->RequiredLevel()) {
                perk->Deactivate();
            } else if (perk->Spell().IsFullSpell()) {
                if (perk->Spell().FirstEffectId() == ATTACK_DAMAGE_EFFECT) {
                    ++m_attackDamageMultiplier;
                }
                perk->Activate();
                ++active;
            }
        }
    }
    ReportNewPerks(active);
}

// The preference holds the largest count reported so far. If it holds 2 and 5 perks are active,
// the missions are told three times and 5 is stored. A lower count, as after SetLevel to a smaller
// level, reports nothing and leaves the preference as it is.
void PlayerLevel::ReportNewPerks(int activePerks) {
    auto* preferences = engine::FindService<engine::IPreferences>();
    if (!preferences) {
        return;
    }
    const int reported = preferences->GetInt(PERKS_PREFERENCE, 0);
    if (reported >= activePerks) {
        return;
    }
    if (MissionTracker* missions = MissionTracker::Get()) {
        for (int perk = reported; perk < activePerks; ++perk) {
            missions->UnlockAllPerks();
        }
    }
    preferences->SetInt(PERKS_PREFERENCE, activePerks);
}

// Leaves the experience alone, so a later ApplyPerks can activate the reached perks again.
void PlayerLevel::DeactivateAllPerks() {
    for (PlayerLevelInfo* perk : std::views::reverse(m_perks)) {
        perk->Deactivate();
    }
}

void PlayerLevel::UpdateTime(double deltaTime) {
    for (PlayerLevelInfo* perk : m_perks) {
        if (perk->Spell().HasOngoingEffects()) {
            perk->Spell().UpdateTime(deltaTime);
        }
    }
}

void PlayerLevel::SaveProfile() {
    KeyValueStorage::SetDictionary(PROFILE_KEY, DictionaryValue::Members{{"xp", m_totalXpAvailable},
                                                                         {"viewed", m_viewedLevel},
                                                                         {"xpviewed", m_viewedXp},
                                                                         {"lvlviewed", m_viewedLevelUp}});
    for (const PlayerLevelInfo* perk : m_perks) {
        if (perk->Spell().CanSaveProfile()) {
            const auto spell = KeyValueStorage::GrabDictionary(perk->SpellProfileKey());
            // Emptied first, so that entries the spell no longer writes do not linger from an
            // earlier save.
            spell->BulkClear();
            perk->Spell().SaveProfile(*spell);
            spell->FinishBulk();
        }
    }
}

// Missing entries fall back to 0 or false, as for a new player. Perks are not switched here but in
// PostLoadProfile, once the experience and the state of each spell have been read.
void PlayerLevel::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    m_totalXpAvailable = Vorlan::SafeGet<int>(stored, "xp", 0);
    m_viewedLevel = Vorlan::SafeGet<int>(stored, "viewed", 0);
    m_viewedXp = Vorlan::SafeGet<int>(stored, "xpviewed", 0);
    m_viewedLevelUp = Vorlan::SafeGet<bool>(stored, "lvlviewed", false);
    for (PlayerLevelInfo* perk : m_perks) {
        const auto spell = KeyValueStorage::TryGetKeyValue<DictionaryValue>(perk->SpellProfileKey());
        perk->Spell().LoadProfile(spell.get());
    }
}

void PlayerLevel::CheckContent() const {
    ResourceDataLoader builtIn;
    CheckTables(builtIn);
}

void PlayerLevel::CheckTables(IDataLoader& loader) {
    const auto table = loader.Load<PlayerLevelDatabase>(TABLE);
    if (!table || table->Count() == 0) {
        throw std::runtime_error("The player needs at least one level");
    }
    // A perk whose spell is missing would quietly become a spell that does nothing, and never be granted.
    const auto spells = loader.Load<SpellDatabase>(SPELL_TABLE);
    int expected = 1;
    for (const auto& row : *table) {
        row->Require(row->PlayerLevel() == expected, "the levels must count up from 1, one row each");
        // A cost of 0 would let DetermineLevel pass the level for free, so a new player could
        // start at level 2. The last row is exempt because its cost is never paid.
        row->Require(expected == table->Count() || row->NextLevelCost() > 0, "each level must cost experience");
        if (!row->SpellID().empty()) {
            // The spell table is needed only if some row names a perk; in that case a missing
            // table fails the check as well.
            row->Require(spells && spells->GetDefinitionByStringId(row->SpellID(), false) != nullptr,
                         Format("the perk of level {0} names the spell {1}, which the spell table lacks",
                                row->PlayerLevel(), row->SpellID()));
        }
        ++expected;
    }
}

} // namespace vusk::game
