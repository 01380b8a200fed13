/*
 * Checks how the JSON of an event reply becomes an EventData record and how strict that reading
 * is. A record is read as a whole: a wrong member anywhere in it gives no record at all, while
 * rows without an id of their own take on the event's. Given the game's dungeon limits, the reader
 * is gentler and leaves out single opponents whose dungeon does not fit. The tests build their
 * replies by joining text around a shared row, so each case differs from a good reply in one known
 * place.
 */
#include "game/gameserver/EventData.h"
#include "base/Json.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vusk::game {
namespace {

// Has the members that a row must have, but no rank, partition or event id. Whatever the tests
// find in those three was filled in by the reader.
const char* const ROW = R"({"id": 12, "alias": "ANNA", "score": 80, "faction": 2, "bot_type": "NoType",
                            "monster_id": "imp", "raided_count": 3})";

// Reads without dungeon limits. The result is empty when the reply cannot be read.
std::optional<EventData> Read(const std::string& text) {
    return EventData::Parse(JSON::Deserialise(text));
}

TEST(EventDataTest, AnIdAloneGivesARecordWithNoListsAndAllRowsCarryTheEvent) {
    const auto bare = Read(R"({"id": 7})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->id, 7);
    EXPECT_FALSE(bare->lb);
    EXPECT_FALSE(bare->m);
    EXPECT_FALSE(bare->us);
    EXPECT_FALSE(bare->cm);
    EXPECT_EQ(bare->cms, 0);
    EXPECT_EQ(bare->cmr, std::make_pair(0.0f, 0.0f));

    // The same row goes into each place that can hold one. It names no event, so the 7 found in
    // each of them comes from the record's own id.
    const auto full = Read(std::string(R"({"id": 7, "lb": [)") + ROW + "], \"m\": [" + ROW + "], \"us\": " + ROW +
                           R"(, "cm": {"a": {}, "b": {"x": )" + ROW +
                           R"(}}, "cmr": {"min_rank": 10, "max_rank": 250}, "lm": [4, 5], "mp": {"tier": 2}})");
    ASSERT_TRUE(full);
    ASSERT_EQ(full->lb->size(), 1u);
    EXPECT_EQ((*full->lb)[0].EventID, 7);
    EXPECT_EQ((*full->lb)[0].alias, "ANNA");
    EXPECT_EQ((*full->lb)[0].faction, Faction::Crane);
    EXPECT_EQ((*full->lb)[0].partition, 1) << "the default partition";
    EXPECT_EQ((*full->m)[0].EventID, 7);
    EXPECT_EQ(full->us->EventID, 7);
    // The outer object's members become one list each, in order. "a" has no candidates and still
    // keeps its place as an empty list, so "b" stays at index 1.
    ASSERT_EQ(full->cm->size(), 2u);
    EXPECT_TRUE((*full->cm)[0].empty());
    ASSERT_EQ((*full->cm)[1].size(), 1u);
    EXPECT_EQ((*full->cm)[1][0].EventID, 7);
    EXPECT_EQ(full->cmr, std::make_pair(10.0f, 250.0f));
    EXPECT_EQ(*full->lm, (std::vector<std::int64_t>{4, 5}));
    EXPECT_EQ(full->mp->Find("tier")->AsInt(), 2);
}

TEST(EventDataTest, AMemberOfTheWrongKindMakesTheWholeReplyUnreadable) {
    // Each text has a single fault: an id that is missing, fractional or a string, a list given as
    // an object, a fraction in a list of whole numbers, a count as a string, half of a rank range,
    // or a row without its required members.
    for (const std::string text : {
             R"({"lb": []})",
             R"({"id": 7.5})",
             R"({"id": "7"})",
             R"({"id": 7, "lb": {}})",
             R"({"id": 7, "lm": [1.5]})",
             R"({"id": 7, "cms": "3"})",
             R"({"id": 7, "cmr": {"min_rank": 1}})",
             R"({"id": 7, "m": [{"id": 1}]})",
         }) {
        EXPECT_FALSE(Read(text)) << text;
    }
}

TEST(EventDataTest, ARowNeedsItsRequiredMembersAndNamesAKnownFactionAndBotType) {
    const JsonValue good = JSON::Deserialise(ROW);
    ASSERT_TRUE(LeaderboardEntry::Parse(good));
    // The row can be read without a rank, but it does not count as valid. Code that needs a
    // standing has to ask IsValid as well as check that parsing worked.
    EXPECT_FALSE(LeaderboardEntry::Parse(good)->IsValid()) << "no rank is no standing";
    // The alias and the monster are null here and the row still reads. A null is accepted where
    // the member is present; the last check of this test shows that leaving monster_id out is not.
    const auto bot = LeaderboardEntry::Parse(JSON::Deserialise(
        R"({"id": 0, "alias": null, "score": 0, "faction": 0, "bot_type": "Hard", "monster_id": null,
            "raided_count": 0, "rank": 4, "partition": 2})"));
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->bot_type, BotType::Hard);
    EXPECT_EQ(bot->rank, 4);
    EXPECT_EQ(bot->partition, 2);

    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"id", "\"12\""},
             {"score", "80.5"},
             {"faction", "9"},
             {"faction", "-1"},
             {"bot_type", "\"Boss\""},
             {"raided_count", "\"3\""},
             {"alias", "5"},
         }) {
        JsonValue row = good;
        (*row.AsObject())[key] = JSON::Deserialise(value);
        EXPECT_FALSE(LeaderboardEntry::Parse(row)) << key << ": " << value;
    }
    JsonValue missing = good;
    missing.AsObject()->erase(missing.AsObject()->find("monster_id"));
    EXPECT_FALSE(LeaderboardEntry::Parse(missing));
}

TEST(EventDataTest, RowsSortByScoreThenByTheBetterRank) {
    std::vector<LeaderboardEntry> rows(3);
    rows[0].score = 50, rows[0].rank = 3;
    rows[1].score = 80, rows[1].rank = 2;
    rows[2].score = 80, rows[2].rank = 1;
    // The order puts the higher score first although the sort is ascending. The two rows with 80
    // are then ordered by the lower rank number, which gives 80 at rank 1, 80 at rank 2 and 50 at
    // rank 3.
    std::stable_sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_EQ(rows[2].rank, 3);
}

TEST(EventDataTest, ACandidateReadsItsMessageCountLeniently) {
    // A number in quotes is read here and an unreadable one counts as 0, whereas a quoted "cms"
    // makes the whole reply unreadable.
    for (const auto& [count, expected] :
         std::vector<std::pair<std::string, std::int64_t>>{{"", 0},
                                                           {R"(, "message_count": 4)", 4},
                                                           {R"(, "message_count": "6")", 6},
                                                           {R"(, "message_count": "x")", 0}}) {
        std::string row = ROW;
        // The last closing brace is the row's own, so the extra member lands inside the object,
        // after its other members.
        row.insert(row.rfind('}'), count);
        const auto match = EventData::ConsideredMatch::Parse(JSON::Deserialise(row));
        ASSERT_TRUE(match) << row;
        EXPECT_EQ(match->MessageCount, expected) << row;
    }
}

/// A row of player `id` with the dungeon `user`.
std::string RowWith(int id, const std::string& user) {
    // The dungeon goes in as raw JSON text, so `user` must be a complete value with its own
    // braces.
    return R"({"id": )" + std::to_string(id) +
           R"(, "alias": "A", "score": 1, "faction": 0, "bot_type": "NoType", "monster_id": "imp", "raided_count": 0,
               "u": )" +
           user + "}";
}

TEST(EventDataTest, AnOpponentWhoseDungeonThisGameCannotHoldIsLeftOut) {
    AppServer::DungeonLimits limits;
    limits.locations = 2;
    limits.roomsPerLocation = 3;
    limits.roomLevelCap = 4;
    limits.playerLevelCap = 20;
    // Builds a lookup that knows one id and its cap and gives nothing for any other, which is how
    // an unknown monster, trap or relic shows itself. The name and cap are captured by value
    // because the lookup outlives this call.
    const auto only = [](std::string known, int cap) {
        return [known, cap](const std::string& id) { return id == known ? std::optional(cap) : std::nullopt; };
    };
    limits.monsterLevelCap = only("imp", 5);
    limits.trapLevelCap = only("spikes", 3);
    limits.relicLevelCap = only("ring", 2);

    // Stands exactly on each limit: level 20, location 1 of 0 to 1, rooms up to 2 of 0 to 2, and a
    // monster, trap and relic at their caps of 5, 3 and 2. A check that is off by one would drop
    // this row.
    const std::string good = R"({"lvl": 20, "dloc": 1, "mon": [{"id": "imp", "rm": 2, "lvl": 5}],
        "tra": [{"id": "spikes", "rm": 0, "lvl": 3}], "rel": [{"id": "ring", "lvl": 2}]})";
    // The other form of a dungeon lists room levels by location in "loc" instead of naming a
    // "dloc", and its monsters say which location they are in. Two locations, three rooms and
    // level 4 are again the most allowed.
    const std::string older =
        R"({"lvl": 0, "loc": [[4, 4, 0], [1]], "mon": [{"id": "imp", "loc": 1, "rm": 0, "lvl": 1}]})";
    // Each dungeon goes past one limit or names one unknown id, so a missing check shows up as its
    // own failure. Location 2 and room 3 are the first numbers out of range, as both count from 0.
    for (const std::string& bad : {
             R"({"lvl": 9, "dloc": 2})",
             R"({"lvl": 21, "dloc": 0})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "imp", "rm": 3, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "imp", "rm": 0, "lvl": 6}]})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "bat", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "tra": [{"id": "spikes", "rm": 3, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "tra": [{"id": "spikes", "rm": 0, "lvl": 4}]})",
             R"({"lvl": 9, "dloc": 0, "tra": [{"id": "nails", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "rel": [{"id": "ring", "lvl": 3}]})",
             R"({"lvl": 0, "loc": [[1], [1], [1]]})",
             R"({"lvl": 0, "loc": [[1, 1, 1, 1]]})",
             R"({"lvl": 0, "loc": [[5]]})",
             R"({"lvl": 0, "loc": [[1]], "mon": [{"id": "imp", "loc": 2, "rm": 0, "lvl": 1}]})",
         }) {
        // The bad row, id 2, is put in every place that can hold one and next to good rows where
        // there is a list, to show that its neighbours and their order are kept.
        const std::string text = R"({"id": 7, "lb": [)" + RowWith(1, good) + ", " + RowWith(2, bad) + ", " +
                                 RowWith(3, older) + R"(], "m": [)" + RowWith(2, bad) + ", " + RowWith(1, good) +
                                 R"(], "us": )" + RowWith(2, bad) + R"(, "cm": {"a": {"x": )" + RowWith(2, bad) +
                                 R"(, "y": )" + RowWith(1, good) + "}}}";
        // One opponent that does not fit must not cost the player the whole reply, so the record
        // itself is still expected here.
        const auto record = EventData::Parse(JSON::Deserialise(text), limits);
        ASSERT_TRUE(record) << bad;
        ASSERT_EQ(record->lb->size(), 2u) << bad;
        EXPECT_EQ((*record->lb)[0].id, 1) << bad;
        ASSERT_TRUE((*record->lb)[0].u) << bad;
        EXPECT_EQ((*record->lb)[0].u->mon.size(), 1u) << bad;
        EXPECT_EQ((*record->lb)[1].id, 3) << bad;
        EXPECT_TRUE((*record->lb)[1].u) << bad;
        ASSERT_EQ(record->m->size(), 1u) << bad;
        EXPECT_EQ((*record->m)[0].id, 1) << bad;
        ASSERT_EQ((*record->cm)[0].size(), 1u) << bad;
        EXPECT_EQ((*record->cm)[0][0].id, 1) << bad;
        ASSERT_TRUE(record->us) << "the player's own standing stays: " << bad;
        // The player's own row is treated differently from an opponent's: the standing is kept and
        // only the dungeon is taken off it.
        EXPECT_FALSE(record->us->u) << bad;
    }
}

} // namespace
} // namespace vusk::game
