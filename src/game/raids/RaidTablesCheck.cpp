/*
 * Loads the tables the audits depend on and stops at the first rule they break. Check fetches all
 * of them before judging one, because CheckRaids and CheckTapRows compare the rows of one table
 * with those of another. The rules for single values and for row order stand in Check itself. The
 * raid anchors are looked at last and come from a template, not from a table.
 */
#include "game/raids/RaidTablesCheck.h"

#include "base/Format.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/data/IDataLoader.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorLevelDefinition.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/TapDamageDefinition.h"
#include "game/rewards/chests/ChestDefinition.h"

#include <stdexcept>

namespace vusk::game {
namespace {

// A plain, case-sensitive search: the word may stand anywhere in the text.
bool Holds(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// Works in both directions: each raid must name a known location, and each known location must
// have a raid. The rows are walked once for their own rules, while the flags gather what the table
// as a whole must contain.
void CheckRaids(const RaidDatabase& raids, const CharacterDatabase& characters,
                const CurrencyGeneratorGroupDatabase& locations, const ChestDatabase& chests) {
    // The NUF environment is added by hand, so it is accepted as a raid's location and, in the
    // last loop, must have a raid too.
    std::vector<std::string> names{std::string(AuditManager::NUF_RAID_ENVIRONMENT_ID)};
    for (const auto& location : locations) {
        names.push_back(location->ID());
    }
    bool rare = false;
    bool epic = false;
    bool prince = false;
    for (const auto& raid : raids) {
        const std::string& location = raid->LocationId();
        raid->Require(std::find(names.begin(), names.end(), location) != names.end(),
                      "a raid is meant for a location of the location table, or for NUF");
        raid->Require(Holds(raid->ID(), location), "a raid's id holds the id of its location");
        raid->Require(raid->DelaySeconds() > 0, "a raid needs a countdown");
        raid->Require(!raid->ChestLoopIds().empty(), "a raid pays at least one chest");
        for (const std::string& chest : raid->ChestLoopIds()) {
            raid->Require(chests.GetDefinitionByStringId(chest, false) != nullptr,
                          Format("the chest {0} is not in the chest table", chest));
        }
        raid->Require(!raid->RaiderDefinitions().empty(), "a raid needs heroes");
        for (const auto& raider : raid->RaiderDefinitions()) {
            const auto row = characters.GetDefinitionByStringId(raider.Id, false);
            // This has to come before the two rules below, which read the row: Require throws on a
            // missing hero, so they are not reached with null.
            raid->Require(row != nullptr, Format("the hero {0} is not in the character table", raider.Id));
            raid->Require(!row->CanBeOwned(), Format("{0} is a monster of the player's, not a hero", raider.Id));
            // For a hero whose MaxLevel is 50, levels 1 and 50 pass while 0 and 51 are refused.
            raid->Require(raider.Level >= 1 && raider.Level <= row->MaxLevel(),
                          Format("{0} comes at a level its row can have", raider.Id));
            raid->Require(raider.DelaySeconds >= 0, "a hero waits no negative time");
            // The kinds are read from the hero's id, not from its rarity column. One hero of each
            // kind anywhere in the table is enough, and one id can count for several.
            rare = rare || Holds(raider.Id, "rare");
            epic = epic || Holds(raider.Id, "epic");
            prince = prince || Holds(raider.Id, "prince");
        }
    }
    if (!rare || !epic || !prince) {
        throw std::runtime_error("The raids need rare and epic heroes and a prince, for the tiers and the crown");
    }
    for (const std::string& name : names) {
        bool found = false;
        for (const auto& raid : raids) {
            found = found || raid->LocationId() == name;
        }
        if (!found) {
            throw std::runtime_error(Format("The location {0} has no raids", name));
        }
    }
}

// Covers the whole character table, not just the heroes that raids name. The enum is compared as a
// number because a loaded value may lie outside its named members.
void CheckHeroes(const CharacterDatabase& characters) {
    for (const auto& row : characters) {
        const auto range = static_cast<int>(row->AttackRange());
        row->Require(range >= 0 && range <= static_cast<int>(Range::LongRanged),
                     "the attack range is Melee, Ranged or LongRanged");
    }
}

// Every room level needs a tap row under the same id. Tap rows that match no level are accepted,
// but their damage must still be above 0.
void CheckTapRows(const TapDamageDatabase& taps, const CurrencyGeneratorLevelDatabase& levels) {
    if (!taps.GetDefinitionByStringId(TapDamageDefinition::NO_ROOM_LEVEL_ID, false)) {
        throw std::runtime_error("The tap damage table needs a row LVL000, for a hero tapped in no room");
    }
    for (const auto& level : levels) {
        level->Require(taps.GetDefinitionByStringId(level->ID(), false) != nullptr,
                       "every room level has a row in the tap damage table");
    }
    for (const auto& tap : taps) {
        tap->Require(tap->BaseTapDamage() > 0, "a tap does some damage");
    }
}

/// The rooms' raid anchors: raiders stand in their slots, and the defender at its anchor, inside the room.
void CheckLayout() {
    const auto* locators = engine::LoadTemplate("dungeon/RaidLocators").GetComponent<RaidLocators>();
    if (!locators || !locators->StartLocator() || !locators->EndLocator() || !locators->DefenderLocator()) {
        throw std::runtime_error("The rooms' raid anchors have a start, an end and a defender's place");
    }
    // A missing anchor is given -1, which lies below the range, so one test refuses both absent
    // and misplaced anchors. A position of 0.5 passes, 0.95 does not.
    auto within = [locators](const engine::Node* anchor) {
        const float position = anchor ? locators->GetLogicalPosition(anchor->LocalPosition().x, false) : -1.0F;
        return position >= 0.1F && position <= 0.9F;
    };
    for (int band = 0; band < static_cast<int>(Range::MAX); ++band) {
        for (int slot = 0; slot < RaidLocators::SLOTS_PER_BAND; ++slot) {
            if (!within(locators->GetRaiderLocator(static_cast<Range>(band), slot))) {
                throw std::runtime_error("The attack slots stand within 0.1 to 0.9 of their room");
            }
        }
    }
    if (!within(locators->DefenderLocator())) {
        throw std::runtime_error("The defender stands within 0.1 to 0.9 of its room");
    }
}

} // namespace

void RaidTablesCheck::Check(IDataLoader& loader) {
    const auto raids = loader.Load<RaidDatabase>("Data/RaidDatabase");
    const auto values = loader.Load<RaidValues>("Data/RaidValuesDatabase");
    const auto offsets = loader.Load<RaidStatOffsetDatabase>("Data/RaidStatOffsetDatabase");
    const auto timers = loader.Load<RaidTimerDatabase>("Data/RaidTimerDatabase");
    const auto taps = loader.Load<TapDamageDatabase>("Data/TapDamageDatabase");
    const auto characters = loader.Load<CharacterDatabase>("Data/CharacterDatabase");
    const auto locations = loader.Load<CurrencyGeneratorGroupDatabase>("Data/CurrencyGeneratorGroupDatabase");
    const auto levels = loader.Load<CurrencyGeneratorLevelDatabase>("Data/CurrencyGeneratorLevelDatabase");
    const auto chests = loader.Load<ChestDatabase>(ChestDatabase::ResourcesDataFile);
    // The checks below dereference these tables without asking again, so a table that failed to
    // load has to stop here.
    if (!raids || !values || !offsets || !timers || !taps || !characters || !locations || !levels || !chests) {
        throw std::runtime_error("The audits need their raid, value, offset, timer and tap tables");
    }
    CheckRaids(*raids, *characters, *locations, *chests);
    CheckHeroes(*characters);
    // Stealing nothing is allowed and stealing everything is not: 0 and 0.99 pass, 1 throws.
    if (values->EnemyGoldStealPercentage() < 0 || values->EnemyGoldStealPercentage() >= 1) {
        throw std::runtime_error("A hero steals a share of the gold below all of it");
    }
    if (values->RaidBootDelay() <= 0) {
        throw std::runtime_error("The boot delay of the audits is above 0");
    }
    // GetOffsetForPowerLevel returns null for an empty table, so at least one row is demanded.
    if (offsets->Count() == 0) {
        throw std::runtime_error("The level offsets need a row");
    }
    // The lookup takes the first row that reaches the power level, so order decides the result.
    // With thresholds 100, 300, 200, a power of 150 would get the row for 300 instead of the one
    // for 200. Equal neighbours are refused as well.
    for (int i = 1; i < offsets->Count(); ++i) {
        (*offsets)[i]->Require((*offsets)[i]->LifeTimePrestigeGained() > (*offsets)[i - 1]->LifeTimePrestigeGained(),
                               "the power thresholds ascend");
    }
    // These names are the keys by which the timer button finds its colours, through
    // GetDefinitionByRarity.
    for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
        if (!timers->GetDefinitionByStringId(ToString(rarity), false)) {
            throw std::runtime_error(Format("The audit timer has no look for a {0} first hero", ToString(rarity)));
        }
    }
    CheckTapRows(*taps, *levels);
    CheckLayout();
}

} // namespace vusk::game
