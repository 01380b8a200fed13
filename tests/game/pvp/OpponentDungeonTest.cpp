/*
 * Checks how an opponent's record is generated, accepted or refused, and filled up before a raid,
 * and how the scores of a finished raid are shown. The fixture wins a few monsters and reads the
 * dungeon's size from the game's own tables, so most expectations follow those tables and not
 * fixed numbers. A record travels inside a LeaderboardEntry, which MassageUserData changes in
 * place while its return value tells whether the opponent can be used. The last test needs no such
 * entry and works on result objects and static text helpers.
 */
#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/results/PvPResults.h"
#include "game/pvp/views/AttackResultsPopup.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"

#include <algorithm>
#include <set>

namespace vusk::game {
namespace {

/// The rules that make an opponent's record playable, on the real game's tables.
class OpponentDungeonTest : public test::GameTest {
protected:
    // The script comes first: the managers are asked only once loading is over and the monsters
    // are won. Three monsters are owned, but only two of them go raiding.
    OpponentDungeonTest() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_goblin_guard\nwin common_bat");
        const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
        m_locations = rooms->MaxGeneratorGroups();
        m_rooms = rooms->MaxGeneratorsPerGroup();
        const auto characters = ManagerCollection::Get<CharacterManager>();
        m_raiders = {characters->GetDefenderByStringId("rare_troll"),
                     characters->GetDefenderByStringId("common_goblin_guard")};
    }

    // Goes through the parser, so a test names just the fields it needs in JSON.
    static AppServer::UserState Record(const std::string& json) {
        return AppServer::UserState::Parse(JSON::Deserialise(json));
    }

    // Sizes, not last indices: valid locations run from 0 to m_locations - 1, and rooms likewise.
    int m_locations = 0;
    int m_rooms = 0;
    std::vector<std::shared_ptr<Character>> m_raiders;
};

TEST_F(OpponentDungeonTest, GeneratedDungeonsFollowTheirDifficultyAndNeverFallBelowLevelOne) {
    // Three monsters owned over every location make one defender per location: an easy bot has exactly one, in the
    // first room; a hard one seven, as far as the rooms and the kinds of monster unlocked allow, none twice.
    const int kinds = static_cast<int>(ManagerCollection::Get<CharacterManager>()->GetUnlockedMonsters().size());
    // The smallest limit decides for the hard bot: with 5 rooms and 12 kinds unlocked, min(7, 5,
    // 12) would expect 5 monsters.
    for (const auto& [type, monsters] :
         {std::pair{BotType::Easy, 1}, std::pair{BotType::Hard, std::min({7, m_rooms, kinds})}}) {
        LeaderboardEntry entry;
        entry.bot_type = type;
        // The entry carries only a bot type at this point; the whole record in u has to come from
        // this call.
        ASSERT_TRUE(PVPAttackRaidManager::MassageUserData(entry, m_raiders));
        ASSERT_TRUE(entry.u);
        EXPECT_EQ(static_cast<int>(entry.u->mon.size()), monsters) << ToString(type);
        EXPECT_EQ(entry.u->mon.front().Room(), 0) << "the first monster always holds the first room";
        // A set drops duplicates, so its size equals the number of monsters only if each stands in
        // a room of its own.
        std::set<int> rooms;
        for (const auto& monster : entry.u->mon) {
            EXPECT_GE(monster.Level(), 1);
            EXPECT_EQ(monster.Location(), entry.u->dloc);
            rooms.insert(monster.Room());
        }
        EXPECT_EQ(static_cast<int>(rooms.size()), monsters) << "no two monsters share a room";
        // Room levels cover every location of the dungeon, not just the defended one.
        EXPECT_EQ(static_cast<int>(entry.u->loc.size()), m_locations);
        // The player owns no relics: an easy bot brings none, a hard one at most four, all at level 1.
        EXPECT_LE(entry.u->rel.size(), type == BotType::Easy ? 0u : 4u);
        for (const auto& relic : entry.u->rel) {
            EXPECT_EQ(relic.lvl, 1);
        }
    }
    // The testers' matchmaking sends no raiders; the dungeon is then built for raiders of level 1.
    LeaderboardEntry lonely;
    lonely.bot_type = BotType::Medium;
    // With no raiders there is no level to measure against, and the result must still be a usable
    // dungeon with no monster below level 1.
    ASSERT_TRUE(PVPAttackRaidManager::MassageUserData(lonely, {}));
    for (const auto& monster : lonely.u->mon) {
        EXPECT_GE(monster.Level(), 1);
    }
}

// A bot's monsters are generated anew even when a record came with it, but its traps are kept.
// They must move to the newly defended location, or they would lie where no raid takes place; room
// 3 and level 2 stay as sent.
TEST_F(OpponentDungeonTest, AServerBotKeepsItsTrapsWhereItsNewMonstersStand) {
    LeaderboardEntry entry;
    entry.bot_type = BotType::Hard;
    entry.u = Record(R"({"lvl": 4, "dloc": 0, "mon": [{"id": "common_bat", "lvl": 1, "loc": 0, "rm": 0}],
                         "tra": [{"id": "trap-spikes", "lvl": 2, "loc": 0, "rm": 3}]})");
    // Each round takes the previous round's record as its input, so a trap that got lost, doubled
    // or left behind in any of the eight would show.
    for (int attempt = 0; attempt < 8; ++attempt) {
        ASSERT_TRUE(PVPAttackRaidManager::MassageUserData(entry, m_raiders));
        // The list of traps is optional, so its presence is tested before its size.
        ASSERT_TRUE(entry.u->tra && entry.u->tra->size() == 1);
        EXPECT_EQ(entry.u->tra->front().Location(), entry.u->dloc);
        EXPECT_EQ(entry.u->tra->front().Room(), 3);
        EXPECT_EQ(entry.u->tra->front().Level(), 2);
    }
}

TEST_F(OpponentDungeonTest, APlayersRecordIsKeptOnlyWhenEverythingItNamesIsKnownAndInRange) {
    // Indices start at 0, so the sizes themselves are the first values out of range and test the
    // exact edge.
    const std::string room = std::to_string(m_rooms);
    const std::string location = std::to_string(m_locations);
    struct Case {
        std::string record;
        bool kept;
    };
    // The first record is valid; each of the others has one thing wrong: an unknown monster, a
    // room past the last, or a defended location past the last.
    const std::vector<Case> cases{
        {R"({"lvl": 3, "dloc": 1, "mon": [{"id": "common_bat", "lvl": 2, "loc": 1, "rm": 2}]})", true},
        {R"({"lvl": 3, "dloc": 1, "mon": [{"id": "no_such_monster", "lvl": 2, "loc": 1, "rm": 2}]})", false},
        {R"({"lvl": 3, "dloc": 1, "mon": [{"id": "common_bat", "lvl": 2, "loc": 1, "rm": )" + room + "}]}", false},
        {R"({"lvl": 3, "dloc": )" + location + R"(, "mon": [{"id": "common_bat", "lvl": 2, "loc": 0, "rm": 1}]})",
         false},
    };
    for (const Case& test : cases) {
        LeaderboardEntry entry;
        // No bot type is set, so the record is judged as it stands and not replaced by a generated
        // one.
        entry.id = 77;
        entry.u = Record(test.record);
        EXPECT_EQ(PVPAttackRaidManager::MassageUserData(entry, m_raiders), test.kept) << test.record;
    }
}

TEST_F(OpponentDungeonTest, RoomLevelsArePaddedToEveryRoomAndAFullLocationKeepsItsZeroes) {
    LeaderboardEntry entry;
    entry.u = AppServer::UserState{};
    entry.u->loc.assign(m_locations, std::vector<int>(m_rooms, 0));
    // Cuts the first location to two rooms while the others keep their full length. Touching up
    // should turn {0, 3} into 1, 3 and then 1 for every missing room.
    entry.u->loc[0] = {0, 3};
    PVPAttackRaidManager::TouchUpUserData(entry);
    ASSERT_EQ(static_cast<int>(entry.u->loc[0].size()), m_rooms);
    EXPECT_EQ(entry.u->loc[0][0], 1) << "a short location's rooms are raised to 1";
    EXPECT_EQ(entry.u->loc[0][1], 3);
    EXPECT_EQ(entry.u->loc[0].back(), 1);
    // The length decides, not the values: this location already has an entry for every room, so
    // its zeroes are left alone.
    EXPECT_EQ(entry.u->loc[1][0], 0) << "a whole location stays as it was";
}

TEST_F(OpponentDungeonTest, TheResultScreensReadTheScoresOfBothSides) {
    // With R rooms, all rooms is the best result, half a draw, more a win, fewer a defeat, none the worst.
    const int R = m_rooms;
    // If R were 6, these calls would pass 6, 3, 4, 1 and 0 rooms, giving keys 1, 3, 2, 4 and 5.
    EXPECT_EQ(AttackResultsPopup::ResultTitleKey(R, R), "PVP_ATTACK_RESULT_1");
    EXPECT_EQ(AttackResultsPopup::ResultTitleKey(R / 2, R), "PVP_ATTACK_RESULT_3");
    EXPECT_EQ(AttackResultsPopup::ResultTitleKey(R / 2 + 1, R), "PVP_ATTACK_RESULT_2");
    EXPECT_EQ(AttackResultsPopup::ResultTitleKey(1, R), "PVP_ATTACK_RESULT_4");
    EXPECT_EQ(AttackResultsPopup::ResultTitleKey(0, R), "PVP_ATTACK_RESULT_5");
    // A draw does not count as won: exactly half is still false, and one room more turns it.
    for (const auto& [rooms, won] : {std::pair{R / 2, false}, std::pair{R / 2 + 1, true}, std::pair{0, false}}) {
        PvPAttackResult attack;
        attack.AttackScore = rooms;
        EXPECT_EQ(attack.IsWon(), won) << rooms;
    }
    // Fractions are cut off, not rounded, so 9.9 reads as 9, and the seconds always take two
    // digits: 75 is one minute and 15.
    for (const auto& [seconds, text] : {std::pair{75.0F, "1:15"}, std::pair{9.9F, "0:09"}, std::pair{0.0F, "0:00"}}) {
        EXPECT_EQ(PVPRaidUI::TimerText(seconds), text);
    }

    // A report without a score gives the attacker every room; a location from outside the dungeon reads as the first.
    const auto report = [](JsonObject data) {
        return std::make_shared<LocalInboxMessage>(InboxMessageType::Raided, 1, 1, std::move(data));
    };
    // The location is past the end here and negative in the second report; both must fall back to
    // location 0 before a name is looked up.
    PvPDefenseResult empty(report(JsonObject{{"raid_location", JsonValue(m_locations + 5)}}), nullptr);
    PVPResultSide local;
    PVPResultSide remote;
    empty.GetPlayerResults(local, remote);
    EXPECT_EQ(empty.GetScore(), 0);
    // The two sides share the rooms: the attacker gets R minus the defender's score, here R - 0.
    EXPECT_EQ(remote.Score, R);
    EXPECT_EQ(local.Name, LocalisationStrings::GetLocationName(0));
    EXPECT_TRUE(remote.Name.empty());
    PvPDefenseResult far(report(JsonObject{{"raid_location", JsonValue(-3)}, {"score", JsonValue(2)}}), nullptr);
    // The same two sides are passed again, so the values from the first report have to be
    // overwritten.
    far.GetPlayerResults(local, remote);
    EXPECT_EQ(local.Name, LocalisationStrings::GetLocationName(0));
    EXPECT_EQ(local.Score, 2);
    EXPECT_EQ(remote.Score, R - 2);
}

} // namespace
} // namespace vusk::game
