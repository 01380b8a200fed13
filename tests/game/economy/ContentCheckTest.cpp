/*
 * Runs the content checks of the rooms, trophies and player levels, first on the built-in tables
 * and then on broken ones. A TableLoader replaces single tables with rows written in the test and
 * takes the others from the built-in data. A refusal is an exception, and its message must contain
 * words that point to the broken rule.
 */
#include "EconomyTest.h"

#include "game/economy/level/PlayerLevel.h"

namespace vusk::game {
namespace {

using ContentCheckTest = EconomyTest;

TEST_F(ContentCheckTest, TheTablesKeepTheRulesThatTheRoomsRelyOn) {
    EXPECT_NO_THROW(m_rooms->CheckContent());
    EXPECT_NO_THROW(m_trophies->CheckContent());
    ResourceDataLoader builtIn;
    EXPECT_NO_THROW(PlayerLevel::CheckTables(builtIn));
}

TEST_F(ContentCheckTest, APerkWhoseSpellIsMissingIsRefused) {
    // Only the level table is replaced at first, so the built-in spells still hold the perk of
    // level 1 and the complaint is about level 2.
    TableLoader tables;
    tables.m_tables["PlayerLevelDatabase"] =
        "- {playerLevel: 1, nextLevelCost: 100, spellId: player_level_gold_boost}\n"
        "- {playerLevel: 2, nextLevelCost: 0, spellId: perk_of_nothing}";
    EXPECT_THAT([&] { PlayerLevel::CheckTables(tables); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("level 2"), testing::HasSubstr("perk_of_nothing"))));
    // Now the spell table holds nothing but the perk of level 2, so the check stops at level 1
    // instead.
    tables.m_tables["SpellDatabase"] = "- {spellId: perk_of_nothing}";
    EXPECT_THAT([&] { PlayerLevel::CheckTables(tables); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("player_level_gold_boost")));
}

TEST_F(ContentCheckTest, BrokenTablesAreRefused) {
    struct Case {
        const char* table;
        const char* rows;
        const char* complaint;
    };
    // Each case breaks one rule. A first room for 2 costs more than the gold at the start, and an
    // inflation of 1 never raises the price. The level rows must begin at count 0 with Bronze, so
    // a first row of count 1 and one of Silver bring the same complaint. The counts 0, 5, 5 do not
    // ascend. Gold in second place stands where Silver belongs, and Bronze alone leaves rarities
    // out.
    for (const auto& [table, rows, complaint] : {
             Case{"CurrencyGeneratorDatabase", "- {id: R0, basePrice: 2, inflation: 1.1, baseOutput: 1, baseTime: 1}",
                  "no more than the gold"},
             Case{"CurrencyGeneratorDatabase", "- {id: R0, basePrice: 1, inflation: 1, baseOutput: 1, baseTime: 1}",
                  "cost more"},
             Case{"CurrencyGeneratorLevelDatabase", "- {id: A, count: 1, level: 0, rarity: Bronze}", "count 0"},
             Case{"CurrencyGeneratorLevelDatabase",
                  "- {id: A, count: 0, level: 0, rarity: Silver}\n- {id: B, count: 5, level: 1, rarity: Gold}",
                  "count 0"},
             Case{"CurrencyGeneratorLevelDatabase",
                  "- {id: A, count: 0, level: 0, rarity: Bronze}\n- {id: B, count: 5, level: 2, rarity: Gold}\n"
                  "- {id: C, count: 5, level: 3, rarity: Gold}",
                  "ascend"},
             Case{"LocationRarityDatabase",
                  "- {rarity: Bronze, multiplier: 1}\n- {rarity: Gold, multiplier: 2}\n- {rarity: Silver, multiplier: "
                  "3}\n- {rarity: Platinum, multiplier: 5}",
                  "must be Silver"},
             Case{"LocationRarityDatabase", "- {rarity: Bronze, multiplier: 1}", "each rarity"},
         }) {
        TableLoader tables;
        tables.m_tables["CurrencyGeneratorGroupDatabase"] = "- {id: L0, index: 0, basePrice: 0}";
        tables.m_tables[table] = rows;
        // The tables are divided between two managers, so both checks run for every case and
        // whichever throws first gives the message.
        const auto check = [&] {
            CurrencyGeneratorManager::CheckTables(tables);
            TrophyManager::CheckTables(tables);
        };
        EXPECT_THAT(check, testing::ThrowsMessage<std::exception>(testing::HasSubstr(complaint))) << rows;
    }
}

} // namespace
} // namespace vusk::game
