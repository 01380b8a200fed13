/*
 * Runs traps, their collections and their views on small tables: charges and the clock, gems,
 * levels, records, opponents' dungeons, silencing, the content check, the card and the page. The
 * fixture adds the managers, boots the trap manager with its rows and loads the profile, which
 * leaves the traps locked. Owned then gives a test a trap ready for use. Time moves only when a
 * test calls RunFor, so the expected seconds and prices can be worked out exactly, and charges
 * that came due are counted when the trap is asked to update.
 */
#include "game/collectables/traps/Trap.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/collectables/traps/TrapInfo.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/TrapCollectionCell.h"
#include "game/economy/ProgressionTest.h"
#include "game/gameserver/AppServer.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

/// Two traps on small tables: "anvil" recharges a charge in 60 s and holds 3, 3 and then 5 charges; "fan" never
/// fires by itself at level 1. Half a gem buys a second of waiting.
class TrapTest : public ProgressionTest {
protected:
    // The return value carries nothing; it lets the call serve as the initialiser of a member.
    bool AddManagers() {
        for (const char* name : {"CharacterManager", "DefenseSetupManager", "TrapManager", "CharacterEffectManager"}) {
            engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers);
        }
        return true;
    }

    TrapTest() {
        // The set-ups size their grids by the rooms, which load after them here.
        ResourceDataLoader loader;
        Get<DefenseSetupManager>().LoadData(loader);
        m_traps.LoadProfile();
    }

    // Members are initialised in the order of declaration, so this line must stay above m_traps
    // for the other managers to exist when the trap manager boots.
    bool m_added = AddManagers();
    // A multiplier left out counts as 1: the anvil recharges in 60 seconds at level 1. The key
    // spellHealthMultipler is read in this spelling, and the health of 20 and 30 expected at
    // levels 2 and 3 depends on it. Level 4 is the row past the highest level of any trap here.
    TrapManager& m_traps = Booted<TrapManager>({
        {"data/collectables/TrapDatabase.yaml", R"(
- {trapId: anvil, rarity: Common, maxLevel: 3, baseRechargeTimePerChargeSeconds: 60, canBeOwned: true,
   baseSpellDamageMin: 4, baseSpellDamageMax: 8, baseSpellHealth: 10, basePowerLevel: 10}
- {trapId: fan, rarity: Rare, maxLevel: 2, baseRechargeTimePerChargeSeconds: 30, canBeOwned: true}
- {trapId: prop, rarity: Epic, maxLevel: 1, canBeOwned: false})"},
        {"data/collectables/TrapLevelDatabase.yaml", R"(
- {trapLevel: 1, nextLevelCostCommon: 2, nextLevelCostRare: 3}
- {trapLevel: 2, nextLevelCostCommon: 4, spellHealthMultipler: 2, rechargeTimePerChargeMultiplier: 0.5}
- {trapLevel: 3, spellHealthMultipler: 3, spellDamageMinMultiplier: 2.5, spellDamageMaxMultiplier: 2.5}
- {trapLevel: 4})"},
        {"data/collectables/TrapChargeDatabase.yaml", R"(
- {trapId: anvil, chargeCountLevel: [3, 3, 5]}
- {trapId: fan, chargeCountLevel: [0, 2]}
- {trapId: prop, chargeCountLevel: [1]})"},
        {"data/collectables/TrapRetriggerDatabase.yaml", R"(
- {trapId: anvil, retriggerTimeLevel: [2, 1.75]}
- {trapId: fan, retriggerTimeLevel: [1]})"},
        {"data/collectables/TrapUnlockDatabase.yaml", R"(
- {trapId: anvil, locationUnlock: L000, weight: 4, firstTimeWeight: 9}
- {trapId: fan, locationUnlock: L001})"},
        {"data/collectables/TrapVisualDatabase.yaml", R"(
- {id: anvil, trapTriggerMin: -0.1, trapTriggerMax: 0.1}
- {id: fan, trapTriggerMin: 0, trapTriggerMax: 0.3}
- {id: prop})"},
        {"data/app/TimerValuesDatabase.yaml", "trapRechargeCostPerSecond: 0.5"},
    });

    // Adopting directly uses up no copy, so such a trap starts with 0 duplicates, full charges and
    // the new flag, and copies added later all count.
    std::shared_ptr<Trap> Owned(std::string_view id) {
        auto trap = m_traps.GetTrapByStringId(id);
        trap->Unlock();
        trap->Adopt();
        return trap;
    }

    CharacterManager& Characters() { return Get<CharacterManager>(); }
    DefenseSetup& Audit() { return *Get<DefenseSetupManager>().GetCurrentDefenseSetup(); }
};

TEST_F(TrapTest, ChargesComeBackOnePerPeriodInSequenceAndAllAtOnceAfterTimeAway) {
    const auto anvil = Owned("anvil");
    ASSERT_EQ(anvil->RechargeTimePerCharge(), 60);
    anvil->ConsumeCharge();
    // Call the moment of this first shot T. The next charge is then due at T + 60.
    const double due = anvil->RechargeTimestamp();
    RunFor(10);
    anvil->ConsumeCharge();
    anvil->ConsumeCharge();
    EXPECT_EQ(anvil->RechargeTimestamp(), due) << "spending while a charge is on its way does not move the clock";
    EXPECT_TRUE(anvil->IsCoolingDown());
    EXPECT_FALSE(anvil->IsAlive());

    // The clock stands at T + 59.
    RunFor(49);
    anvil->UpdateAndRestoreCharges();
    EXPECT_EQ(anvil->Charges(), 0) << "a second early";

    // At T + 130 the charges of T + 60 and T + 120 have both come due, and one update gives both.
    // The next is due at T + 180, which is due + 120 and 50 seconds away.
    RunFor(71);
    anvil->UpdateAndRestoreCharges();
    EXPECT_EQ(anvil->Charges(), 2);
    EXPECT_NEAR(anvil->RechargeTimestamp(), due + 120, 1e-6);
    EXPECT_EQ(anvil->CalculateRemainingSecondsToFullyRecharge(), 50);

    // T + 190 is past the last period. A full trap has no charge on its way, which the timestamp 0
    // stands for.
    RunFor(60);
    anvil->UpdateAndRestoreCharges();
    EXPECT_EQ(anvil->Charges(), 3);
    EXPECT_EQ(anvil->RechargeTimestamp(), 0);
}

TEST_F(TrapTest, GemsBuyTheSecondsToAFullTrapAndAShortWalletChangesNothing) {
    const auto anvil = Owned("anvil");
    const double now = m_clock->UnixSeconds();
    // With 1 of 3 charges and the next due in 30 seconds, the wait is 30 + 60 = 90 seconds, and at
    // half a gem a second it costs 45.
    EXPECT_EQ(anvil->CalculateRemainingSecondsToFullyRecharge(1, now + 30), 90);
    EXPECT_EQ(anvil->CalculateTotalRechargePrice(1, now + 30), 45);
    EXPECT_EQ(anvil->CalculateTotalRechargePrice(), 0) << "a full trap";
    // An empty trap waits three periods of 60 seconds, 180 in all, which makes 90 gems.
    EXPECT_EQ(anvil->CalculateMaxRechargePrice(), 90);

    anvil->ConsumeCharge();
    anvil->ConsumeCharge();
    // Two missing charges are 120 seconds or 60 gems, so 59 is one short. The clock doesn't move
    // before the second try, so one more gem pays the price exactly and leaves 0.
    WalletOf(Currency::PremiumCurrency).Add(59, EconomyTracking::Context::Missions);
    m_traps.RechargeTrap(*anvil, "info popup");
    EXPECT_EQ(anvil->Charges(), 1) << "60 gems are needed";
    WalletOf(Currency::PremiumCurrency).Add(1, EconomyTracking::Context::Missions);
    m_traps.RechargeTrap(*anvil, "info popup");
    EXPECT_EQ(anvil->Charges(), 3);
    EXPECT_EQ(anvil->RechargeTimestamp(), 0);
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 0);
}

TEST_F(TrapTest, DuplicatesAdoptAnUnlockedTrapFullAndLevelsRefillAndStrengthenIt) {
    const auto anvil = m_traps.GetTrapByStringId("anvil");
    anvil->AddDuplicates(3);
    EXPECT_FALSE(anvil->IsOwned()) << "a locked trap loses them";

    anvil->Unlock();
    // One copy adopts the trap and two remain, just the common cost of level 1.
    anvil->AddDuplicates(3);
    EXPECT_TRUE(anvil->IsOwned());
    EXPECT_TRUE(anvil->IsNew());
    EXPECT_EQ(anvil->Duplicates(), 2);
    EXPECT_EQ(anvil->Charges(), 3);
    EXPECT_EQ(m_traps.NewTrapCount(true), 1);
    // The collection's count drops to 0, while the trap stays new for the count asked for with
    // false.
    m_traps.MarkAllSeenInCollection();
    EXPECT_EQ(m_traps.NewTrapCount(true), 0);
    EXPECT_EQ(m_traps.NewTrapCount(false), 1);

    int purchases = 0;
    m_traps.OnTrapPurchased.Add(this, [&purchases](Trap&, int levels) { purchases += levels; });
    // A charge is spent first, so that the refill by the level-up can be seen.
    anvil->ConsumeCharge();
    ASSERT_TRUE(anvil->CanLevelUp());
    anvil->LevelUp();
    EXPECT_EQ(anvil->Level(), 2);
    EXPECT_EQ(anvil->Duplicates(), 0);
    EXPECT_EQ(anvil->Charges(), 3);
    EXPECT_EQ(anvil->RechargeTimestamp(), 0);
    // The level 2 row halves the 60 seconds and doubles the base health of 10.
    EXPECT_EQ(anvil->RechargeTimePerCharge(), 30);
    EXPECT_EQ(anvil->MaxHealth(), 20) << "the spell health follows the level at once";
    EXPECT_EQ(purchases, 1);
    EXPECT_FALSE(anvil->CanLevelUp());
}

TEST_F(TrapTest, AStoredRecordComesBackWithinItsLevelAndItsCharges) {
    const auto anvil = Owned("anvil");
    anvil->LevelUp(); // not enough duplicates: nothing happens
    anvil->ConsumeCharge();
    SaveAndLoad(*anvil);
    EXPECT_TRUE(anvil->IsOwned());
    EXPECT_EQ(anvil->Charges(), 2);
    EXPECT_GT(anvil->RechargeTimestamp(), 0);

    struct Case {
        DictionaryValue::Members record;
        int level, charges;
    };
    const Case cases[] = {
        {{{"Level", 2}, {"LockState", 3}}, 2, 3},                           // no charges stored: full
        {{{"Level", 3}, {"LockState", 3}, {"ChargesRemaining", 9}}, 3, 5},  // more than the level holds
        {{{"Level", 42}, {"LockState", 3}, {"ChargesRemaining", 1}}, 3, 1}, // a level past the table
        {{{"Level", 0}, {"LockState", 3}, {"ChargesRemaining", -4}}, 1, 0}, // below the table
    };
    for (const Case& c : cases) {
        // The record is written straight into the store, past the trap's own save, so it can hold
        // values that the trap would not reach by itself.
        KeyValueStorage::SetDictionary(anvil->ProfileKey(), c.record);
        anvil->LoadProfile();
        EXPECT_EQ(anvil->Level(), c.level);
        EXPECT_EQ(anvil->Charges(), c.charges) << "level " << c.level;
        // The records hold no recharge time, so loading a trap that is short of charges has to
        // start the clock itself, and a full one must be left without it.
        EXPECT_EQ(anvil->RechargeTimestamp() > 0, c.charges < anvil->MaxCharges())
            << "a trap short of charges has one on its way";
    }
}

TEST_F(TrapTest, WhatChangesWhileAnotherDungeonIsShownIsSavedOnceThePlayerIsHome) {
    const auto anvil = Owned("anvil");
    // This puts a record with 0 duplicates in the store, to compare with after the save that is
    // held back.
    anvil->SaveProfile();
    Characters().SetInOwnDungeon(false);
    EXPECT_EQ(anvil->Team(), Teams::Enemy);
    anvil->AddDuplicates(5);
    anvil->SaveProfile();
    EXPECT_EQ(KeyValueStorage::TryGetKeyValue<DictionaryValue>(anvil->ProfileKey())->Get<int>("Duplicates"), 0)
        << "nothing is written while away";
    // An update while away must leave the held-back save pending.
    m_traps.UpdateTime(0.1);
    // Taking the pending save also clears it, which is why the trap is saved once more before the
    // player goes home.
    EXPECT_TRUE(anvil->TakeDeferredSave()) << "nor asked again";

    anvil->SaveProfile();
    Characters().SetInOwnDungeon(true);
    m_traps.UpdateTime(0.1);
    EXPECT_FALSE(anvil->TakeDeferredSave()) << "handed to the profile";
    anvil->SaveProfile(); // what the profile does with it
    EXPECT_EQ(KeyValueStorage::TryGetKeyValue<DictionaryValue>(anvil->ProfileKey())->Get<int>("Duplicates"), 5);
}

TEST_F(TrapTest, AnOpponentsTrapsFightWithTheNumbersOfTheirLevel) {
    TrapCollection remote(&m_traps, false);
    // The records given here belong to location 1 by the dloc set below. A player level of 0
    // selects the older form, where records of other locations are accepted.
    const auto dungeon = [](int playerLevel, std::vector<AppServer::Trap> traps) {
        AppServer::UserState state;
        state.level = playerLevel;
        state.dloc = 1;
        state.tra = std::move(traps);
        return state;
    };
    // Three records make two traps, since the second anvil is passed over and the fan's level 0 is
    // raised to 1.
    EXPECT_TRUE(remote.LoadRemoteDungeon(dungeon(5, {{"anvil", 3, 1, 0}, {"anvil", 1, 1, 1}, {"fan", 0, 1, 2}})));
    ASSERT_EQ(remote.Traps().size(), 2u);
    const auto anvil = remote.GetTrapByStringId("anvil");
    EXPECT_EQ(anvil->Level(), 3) << "the first record counts";
    EXPECT_EQ(anvil->Charges(), 5);
    // Level 3 triples the base health of 10, and its multiplier of 2.5 turns the least damage of 4
    // into 10.
    EXPECT_EQ(anvil->MaxHealth(), 30);
    EXPECT_EQ(anvil->DetermineMinDamage(), 10);
    EXPECT_TRUE(anvil->IsUnlocked());
    EXPECT_FALSE(anvil->IsOwned());
    EXPECT_NE(anvil, m_traps.GetTrapByStringId("anvil"));
    // The recharge and the save come from the opponent's copy, which shares its profile key with
    // the player's trap. Nothing has been saved for either, so the store must still be empty.
    anvil->Recharge();
    anvil->SaveProfile();
    EXPECT_EQ(KeyValueStorage::TryGetKeyValue<DictionaryValue>(anvil->ProfileKey()), nullptr)
        << "an opponent's trap never writes over the player's own record";
    EXPECT_EQ(remote.GetTrapByStringId("fan")->Level(), 1) << "a record below level 1";

    // The fan's record names location 2 while the dungeon is in 1, so the load fails there. The
    // two traps of the earlier load are gone, and only the anvil read before the failure remains.
    EXPECT_FALSE(remote.LoadRemoteDungeon(dungeon(5, {{"anvil", 1, 1, 0}, {"fan", 1, 2, 0}})));
    EXPECT_EQ(remote.Traps().size(), 1u) << "what came before the stray record stays";
    EXPECT_TRUE(remote.LoadRemoteDungeon(dungeon(0, {{"fan", 1, 2, 0}}))) << "the older form spreads over locations";
    EXPECT_FALSE(remote.LoadRemoteDungeon(dungeon(5, {{"ghost", 1, 1, 0}})));
    EXPECT_EQ(m_traps.GetTrapByStringId("prop"), nullptr) << "a row that cannot be owned gives the player no trap";
}

TEST_F(TrapTest, ALocationUnlocksOnlyTheTrapsThatComeWithIt) {
    const auto anvil = m_traps.GetTrapByStringId("anvil");
    const auto fan = m_traps.GetTrapByStringId("fan");
    fan->Unlock();
    fan->Adopt();
    // Location 1 brings only the fan; it doesn't take in the traps of location 0. The fan is owned
    // already and must not fall back to merely unlocked.
    m_traps.UnlockStartingTraps(1);
    EXPECT_EQ(anvil->GetLockState(), LockState::Locked);
    EXPECT_EQ(fan->GetLockState(), LockState::Owned);
    m_traps.UnlockStartingTraps(0);
    EXPECT_EQ(anvil->GetLockState(), LockState::Unlocked);
    EXPECT_EQ(anvil->FirstTimeWeight(), 9);
}

TEST_F(TrapTest, APlacedTrapKnowsItsRoomAndCastsOnlyThereAndUnsilenced) {
    const auto anvil = Owned("anvil");
    EXPECT_FALSE(anvil->IsAssigned());
    EXPECT_FALSE(anvil->IsAllowedToCastSpells());
    int news = 0;
    // A call adds 1 while the trap is still new and 100 otherwise, so a sum of 1 proves both a
    // single call and that it came before the flag was cleared.
    anvil->NewStatusChanged.Add(this, [&news, &anvil] { news += anvil->IsNew() ? 1 : 100; });
    // The arguments after the trap are the environment and the room, and placing the trap also
    // ends its being new.
    Audit().AssignTrap(anvil.get(), 0, 2);
    EXPECT_EQ(news, 1) << "told while still new";
    EXPECT_FALSE(anvil->IsNew());
    EXPECT_EQ(anvil->EnvironmentIndex(), 0);
    EXPECT_EQ(anvil->RoomIndex(), 2);
    EXPECT_TRUE(anvil->IsAllowedToCastSpells());
    EXPECT_FALSE(anvil->IsBusy());

    auto& registry = Get<CharacterEffectManager>();
    // The effect is built by hand with an id from the registry, a definition that disables traps
    // and a duration, then given to both the registry and the trap.
    auto hush = std::make_shared<OngoingEffect>();
    hush->Id = registry.TakeNextOngoingEffectId();
    auto row = std::make_shared<SpellEffectDefinition>(engine::ReadValue<SpellEffectDefinition>(
        engine::ContentValue::Parse("{spellEffectId: hush, disableTrap: true}", "row")));
    hush->Definition = row;
    hush->DurationSeconds = 5;
    registry.AddOngoingEffect(hush);
    EXPECT_TRUE(anvil->AddOngoingEffect(*hush));
    EXPECT_FALSE(anvil->AddOngoingEffect(*hush)) << "once is enough";
    EXPECT_TRUE(anvil->IsSilencedOrStopped());
    EXPECT_FALSE(anvil->IsAllowedToCastSpells());
    // The effect has ended but its id has not yet been cleared from the trap, and even so it must
    // no longer silence it.
    hush->Terminate();
    EXPECT_FALSE(anvil->IsSilencedOrStopped()) << "an ended effect counts for nothing";
    anvil->ClearOngoingEffect(hush->Id);
    EXPECT_FALSE(anvil->HasOngoingEffect(hush->Id));

    Audit().UnassignTrap("anvil");
    EXPECT_FALSE(anvil->IsAssigned());
}

TEST_F(TrapTest, ATrapWithoutChargesStaysAliveAndNeverRunsDry) {
    const auto fan = Owned("fan");
    // At level 1 the fan's charge count is 0, which means it needs no charges and not that it is
    // empty.
    EXPECT_EQ(fan->MaxCharges(), 0);
    EXPECT_TRUE(fan->IsAlive());
    EXPECT_TRUE(fan->IsTargetable());
    EXPECT_FALSE(fan->IsCoolingDown());
    EXPECT_EQ(fan->DuplicatesRequiredForNextLevel(), 3);
    EXPECT_EQ(fan->GetRetriggerTime(), 1);
    // Level 2 gives the fan real charges and it starts with both. Its retrigger list has a single
    // entry, so the time there is 0.
    fan->SetLevel(2);
    EXPECT_EQ(fan->Charges(), 2);
    EXPECT_EQ(fan->GetRetriggerTime(), 0) << "past the list";
}

TEST_F(TrapTest, TheContentCheckRefusesTablesThatWouldBreakTheGameQuietly) {
    EXPECT_NO_THROW(TrapManager::CheckTables(*m_traps.Tables(), nullptr));
    // Copies the set of tables and replaces only the one that the member pointer selects. The copy
    // shares the other tables with the manager, whose own set stays as it was.
    const auto changed = [this](auto member, std::string_view rows) {
        auto tables = std::make_shared<TrapTables>(*m_traps.Tables());
        using Table = typename std::remove_cvref_t<decltype(*(tables.get()->*member))>;
        auto table = std::make_shared<Table>();
        table->ReadRows("changed", engine::ContentValue::Parse(rows, "changed"));
        tables.get()->*member = table;
        return tables;
    };
    // Each entry swaps one table. Among the breaks are a charge list with two entries for the
    // anvil's three levels, a location L9, a trigger band from 0.1 to 0.1 and a rarity of None.
    const std::shared_ptr<TrapTables> broken[] = {
        changed(&TrapTables::charges, "[{trapId: anvil, chargeCountLevel: [3, 3]}, {trapId: fan}]"),
        changed(&TrapTables::levels, "[{trapLevel: 1}, {trapLevel: 2}, {trapLevel: 3}]"),
        changed(&TrapTables::unlocks, "[{trapId: anvil, locationUnlock: L000}, {trapId: fan, locationUnlock: L9}]"),
        changed(&TrapTables::visuals, "[{id: anvil, trapTriggerMin: 0.1, trapTriggerMax: 0.1}, {id: fan}]"),
        changed(&TrapTables::traps, "[{trapId: anvil, rarity: None, maxLevel: 1, canBeOwned: true, "
                                    "baseRechargeTimePerChargeSeconds: 60}]"),
    };
    for (const auto& tables : broken) {
        EXPECT_THROW(TrapManager::CheckTables(*tables, nullptr), engine::ContentError);
    }

    // A spell that grows by a curve needs the curve up to one level past the trap's highest.
    const auto anvil = changed(&TrapTables::traps, "[{trapId: anvil, rarity: Common, maxLevel: 3, canBeOwned: true, "
                                                   "baseRechargeTimePerChargeSeconds: 60, spellId: drop}]");
    // Builds just enough spell tables for the chain from the trap's spell through its effect to
    // the curve, with only the curve changing between calls.
    const auto spells = [](std::string_view curve) {
        auto made = std::make_shared<CharacterTables>();
        // The table is filled on its own before it is stored, and its type is taken from the
        // member passed in.
        const auto read = [](auto& table, std::string_view rows) {
            auto filled = std::make_shared<typename std::remove_cvref_t<decltype(*table)>>();
            filled->ReadRows("spells", engine::ContentValue::Parse(rows, "spells"));
            table = filled;
        };
        read(made->spells, "[{spellId: drop, trigger: OnTrap, spellEffectId1: thud}]");
        read(made->spellEffects, "[{spellEffectId: thud, nuke: 1, customScaleId: heavy}]");
        read(made->scales, curve);
        return made;
    };
    // Entries are indexed by level from 0, so five reach level 4, one past maxLevel 3, and four do
    // not. The temporary tables live until the call has returned, which makes the raw pointer
    // valid for the check.
    EXPECT_NO_THROW(TrapManager::CheckTables(*anvil, spells("[{id: heavy, scale: [0, 1, 2, 3, 4]}]").get()));
    EXPECT_THROW(TrapManager::CheckTables(*anvil, spells("[{id: heavy, scale: [0, 1, 2, 3]}]").get()),
                 engine::ContentError);
}

/// What a card or a page shows at a path below it: its text, or "" for a node that is hidden.
std::string Shown(const engine::Node& root, const char* path) {
    const engine::Node* node = root.Find(path);
    // A path that finds nothing also gives an empty text, and only the node's own switch counts,
    // not a hidden parent's.
    if (!node || !node->IsActiveSelf()) {
        return "";
    }
    const auto* text = node->GetComponent<Vorlan::SmartText>();
    // A node without a text, such as a bar, answers with the word shown.
    return text ? std::string(text->GetText()) : "shown";
}

TEST_F(TrapTest, ACardShowsChargesAsTheyAreOrInfinityAndAPlaceholderShowsNothing) {
    engine::Node& card = Spawn("{from: traps/TrapCell}");
    auto* cell = card.GetComponent<TrapCollectionCell>();
    cell->InitialiseCell(nullptr);
    EXPECT_EQ(Shown(card, "Name"), "???");
    EXPECT_EQ(Shown(card, "Charges"), "");
    EXPECT_EQ(Shown(card, "Bar"), "");

    const auto anvil = Owned("anvil");
    cell->InitialiseCell(anvil);
    EXPECT_EQ(Shown(card, "Charges/Count"), "3");
    EXPECT_EQ(Shown(card, "Charges/Track/Red"), "");
    // The cell isn't initialised again after the shot, so it must hear of the change from the
    // trap. Below the full 3 charges the track changes from green to red.
    anvil->ConsumeCharge();
    EXPECT_EQ(Shown(card, "Charges/Count"), "2") << "the card follows the trap";
    EXPECT_EQ(Shown(card, "Charges/Track/Green"), "");
    EXPECT_EQ(Shown(card, "Charges/Track/Red"), "shown");

    // The same cell now gets another trap, so the count left by the anvil has to go as well.
    cell->InitialiseCell(Owned("fan"));
    EXPECT_EQ(Shown(card, "Charges/Infinity"), "∞");
    EXPECT_EQ(Shown(card, "Charges/Count"), "");
    EXPECT_EQ(Shown(card, "Charges/Track/Green"), "shown");
}

TEST_F(TrapTest, TwoLevelUpsBeforeTheRevealAddUpTheirGainsAndTheBarKeepsTheOldMaximum) {
    const auto anvil = Owned("anvil");
    // Six copies pay for exactly two level-ups, 2 for the first and 4 for the second.
    anvil->AddDuplicates(6);
    engine::Node& page = Spawn("{from: traps/TrapInfo}");
    auto* info = page.GetComponent<TrapInfo>();
    info->Initialise({anvil, Owned("fan")}, anvil, SelectMenu::MonsterCollection, {}, -1, -1);
    // No time passes between the two clicks, so the second comes before the first gain has been
    // revealed.
    info->OnLevelupClicked();
    info->OnLevelupClicked();
    EXPECT_EQ(anvil->Level(), 3);
    EXPECT_EQ(info->LevelIncrease(), 2);
    // The maximum goes from 3 charges at level 1 to 5 at level 3.
    EXPECT_EQ(info->ChargesIncrease(), 2);
    // The retrigger time falls from 2 seconds at level 1 to 0 at level 3.
    EXPECT_FLOAT_EQ(info->AttackSpeedIncrease(), -2) << "level 3 is past the retrigger list";
    EXPECT_EQ(Shown(page, "Stats/Rest/Gain"), "") << "shown by the animation";
    // The text is read from the node directly, because Shown gives nothing while the node is
    // hidden.
    EXPECT_EQ(page.Find("Stats/Rest/Gain")->GetComponent<Vorlan::SmartText>()->GetText(), "-2.00")
        << "a fall keeps its own sign and gets no plus";
    EXPECT_EQ(page.Find("Stage/Level/Gain")->GetComponent<Vorlan::SmartText>()->GetText(), "+2");
    EXPECT_EQ(Shown(page, "Rows/Charges/Count"), "3") << "the old maximum until the reveal";

    // Two seconds are enough for the reveal to finish; the new maximum appears and the summed
    // gains start again from 0.
    RunFor(2);
    EXPECT_EQ(Shown(page, "Rows/Charges/Count"), "5");
    EXPECT_EQ(Shown(page, "Stage/Level/Number"), "3");
    EXPECT_EQ(info->LevelIncrease(), 0);

    // The page holds two traps in a row that doesn't wrap round, so stepping left from the first
    // or right from the last changes nothing.
    info->OnLeftNavigation();
    EXPECT_EQ(info->ShownTrap(), anvil) << "the first trap stays";
    info->OnRightNavigation();
    info->OnRightNavigation();
    EXPECT_EQ(info->ShownTrap()->Id(), "fan") << "the last trap stays";
    EXPECT_EQ(Shown(page, "Stats/Charges"), "") << "a trap without charges has no charge lines";
}

} // namespace
} // namespace vusk::game
