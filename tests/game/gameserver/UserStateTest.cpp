/*
 * Checks how a dungeon state is read from JSON in its current and older forms, and how ParseWithin
 * turns down a state that exceeds the game's limits. Parse is lenient and drops single entries it
 * cannot use, while ParseWithin refuses the whole state for one bad value.
 */
#include "base/Json.h"
#include "game/gameserver/AppServer.h"

#include <gtest/gtest.h>

namespace vusk::game::AppServer {
namespace {

UserState Read(std::string_view json) {
    return UserState::Parse(JSON::Deserialise(json));
}

TEST(UserStateTest, TheCurrentFormPutsEveryUnitInTheDefendedLocation) {
    // Only the first monster survives. The others have an empty id, no room, a room of -1, or are
    // not an object at all. The survivor names location 1 and the trap location 9, yet both end up
    // in the defended location 3.
    const UserState state = Read(R"({"lvl": 12, "dloc": 3, "sub": true, "fac": 2,
        "loc": [[1, 2]],
        "mon": [{"id": "common_imp", "loc": 1, "rm": 4, "lvl": 2}, {"id": "", "rm": 1, "lvl": 1},
                {"id": "common_bat", "lvl": 1}, {"id": "common_bat", "rm": -1, "lvl": 1}, 7],
        "tra": [{"id": "spikes", "rm": 0, "lvl": 3, "loc": 9}],
        "rel": [{"id": "amulet", "lvl": 2}, {"id": "ring"}]})");
    EXPECT_EQ(state.level, 12);
    EXPECT_EQ(state.dloc, 3);
    EXPECT_TRUE(state.sub);
    EXPECT_EQ(state.fac, 2);
    // The room list in the input is ignored in this form.
    EXPECT_TRUE(state.loc.empty());
    ASSERT_EQ(state.mon.size(), 1u);
    EXPECT_EQ(state.mon[0].Id(), "common_imp");
    EXPECT_EQ(state.mon[0].Location(), 3);
    EXPECT_EQ(state.mon[0].Room(), 4);
    ASSERT_EQ(state.tra->size(), 1u);
    EXPECT_EQ((*state.tra)[0].Location(), 3);
    // The ring has no level and is dropped, which leaves the amulet.
    ASSERT_EQ(state.rel.size(), 1u);
    EXPECT_EQ(state.rel[0].lvl, 2);
}

TEST(UserStateTest, TheOlderFormKeepsEachMonstersLocationAndHasNoDefendedOne) {
    const UserState state = Read(R"({"lvl": 0, "dloc": 2, "loc": [[1, 0, 3, 4, 5, 6], [1]],
        "mon": [{"id": "common_imp", "loc": 1, "rm": 0, "lvl": 2}, {"id": "common_imp", "rm": 0, "lvl": 2}],
        "tra": [{"id": "spikes", "rm": 0, "lvl": 3}]})");
    // The input has a dloc of 2, but with a level of 0 it reads back as -1, meaning no defended
    // location.
    EXPECT_EQ(state.dloc, -1);
    // The second monster names no location and is dropped. A trap without one is kept, at location
    // -1.
    ASSERT_EQ(state.mon.size(), 1u);
    EXPECT_EQ(state.mon[0].Location(), 1);
    EXPECT_EQ((*state.tra)[0].Location(), -1);
    // Of the six entries 1, 0, 3, 4, 5, 6 the zero is a locked room, so five count as unlocked.
    EXPECT_EQ(state.RoomsUnlockedCount(0), 5);
    EXPECT_TRUE(state.IsValidRaidLocation(0));
    EXPECT_FALSE(state.IsValidRaidLocation(1));
    // An index beyond the two listed locations gives false rather than an error.
    EXPECT_FALSE(state.IsValidRaidLocation(7));
    EXPECT_TRUE(state.HasMonstersInRaidLocation(1));

    const UserState defaults = Read(R"({})");
    EXPECT_EQ(defaults.level, 1);
    EXPECT_EQ(defaults.dloc, -1);
}

TEST(UserStateTest, ADungeonThatThisGameCannotHoldIsNotTakenIn) {
    DungeonLimits limits;
    limits.locations = 4;
    limits.roomsPerLocation = 6;
    limits.roomLevelCap = 10;
    limits.playerLevelCap = 50;
    // Builds a lookup that gives the cap for ids starting with "known" and nothing for the rest,
    // which is how a limit reports an id that the game does not have.
    const auto known = [](int cap) {
        return [cap](const std::string& id) { return id.starts_with("known") ? std::optional(cap) : std::nullopt; };
    };
    limits.monsterLevelCap = known(5);
    limits.trapLevelCap = known(3);
    limits.relicLevelCap = known(4);

    // These values sit on the limits: room 5 is the last of six, monster level 5 and relic level 4
    // equal their caps.
    const std::string good = R"("mon": [{"id": "known_imp", "rm": 5, "lvl": 5}], "tra": [{"id": "known_spikes",
        "rm": 0, "lvl": 1}], "rel": [{"id": "known_ring", "lvl": 4}])";
    EXPECT_TRUE(UserState::ParseWithin(JSON::Deserialise(R"({"lvl": 9, "dloc": 3, )" + good + "}"), limits));
    // No defended location is accepted as long as no unit needs one; the second bad case adds a
    // monster to the same state.
    EXPECT_TRUE(UserState::ParseWithin(JSON::Deserialise(R"({"lvl": 9, "dloc": -1})"), limits));

    // Each case breaks a limit, mostly by one step: location 4 of 0 to 3, player level 51 over 50,
    // room 6 of 0 to 5. The last four use the older form, with five locations, seven rooms, a room
    // level of 11 and a monster in location 4.
    for (const char* bad : {
             R"({"lvl": 9, "dloc": 4, "mon": [{"id": "known_imp", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": -1, "mon": [{"id": "known_imp", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": -7})",
             R"({"lvl": 51, "dloc": 0})",
             R"({"lvl": -3, "dloc": 0})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "known_imp", "rm": 6, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "known_imp", "rm": 0, "lvl": 6}]})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "known_imp", "rm": 0, "lvl": 0}]})",
             R"({"lvl": 9, "dloc": 0, "mon": [{"id": "stranger", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "tra": [{"id": "stranger", "rm": 0, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "tra": [{"id": "known_spikes", "rm": -5, "lvl": 1}]})",
             R"({"lvl": 9, "dloc": 0, "rel": [{"id": "known_ring", "lvl": 5}]})",
             R"({"lvl": 0, "loc": [[1], [1], [1], [1], [1]]})",
             R"({"lvl": 0, "loc": [[1, 2, 3, 4, 5, 6, 7]]})",
             R"({"lvl": 0, "loc": [[11]]})",
             R"({"lvl": 0, "loc": [[1]], "mon": [{"id": "known_imp", "loc": 4, "rm": 0, "lvl": 1}]})",
         }) {
        EXPECT_FALSE(UserState::ParseWithin(JSON::Deserialise(bad), limits)) << bad;
    }
}

} // namespace
} // namespace vusk::game::AppServer
