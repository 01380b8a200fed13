/*
 * Drives the game's routes end to end: a server runs inside the test process, requests are signed
 * and posted to it, and the JSON replies are compared with what the database then holds. A fixture
 * builds the server, two users and their sessions afresh for each parameterised test, and tests
 * that need finer control call the game functions or write rows directly on a connection. Time
 * comes from the server's clock, which tests move forward, so a deadline is reached without
 * waiting. A competition has to be started with RunningEvent before anything can score in it, and
 * a fight has to be offered before its score counts. Tests about races open extra connections,
 * since each stands for another process on the same store.
 */
#include "server/game/GameRoutes.h"
#include "ServerTesting.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Sessions.h"
#include "server/game/Board.h"
#include "server/game/Competition.h"
#include "server/game/GameTables.h"
#include "server/game/Prizes.h"
#include "server/game/Raids.h"
#include "server/game/Scores.h"
#include "server/platform/Inbox.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <random>
#include <set>
#include <thread>
#include <tuple>

namespace vusk::server {
namespace {

using test::At;
using test::FullDungeon;
using test::GameCalls;
using test::InProcessServer;

/// One server in this process with the game's content, and two players with live sessions.
class GameRoutes : public ::testing::TestWithParam<sql::Backend> {
protected:
    void SetUp() override {
        VUSK_NEED_BACKEND(GetParam());
        ServerSettings settings;
        settings.secrets = test::TestSecrets();
        settings.contentDir = VUSK_CONTENT_DIR;
        // The server is built from these settings, and tests later change single switches through
        // server.Settings() while it runs, such as allowAdmin and acceptProfiles.
        m_local = std::make_unique<InProcessServer>(GetParam(), settings);
        // The rows are written directly, so neither player has any game record yet; that is why
        // tests can compare GameRecords() with an empty string. Player 2 starts without an alias,
        // player 1 with one.
        for (const std::int64_t user : {1, 2}) {
            Db().Prepare("INSERT INTO users (id, name, alias, created_at) VALUES (?, '', ?, 0)")
                .Bind(1, user)
                .Bind(2, user == 1 ? "GOB KING" : "")
                .Run();
        }
        m_session = CreateSession(Db(), 1, std::chrono::hours(1));
        m_other = CreateSession(Db(), 2, std::chrono::hours(1));
    }

    sql::Connection& Db() { return m_local->Db(); }

    JsonValue PostRaw(const std::string& path, const std::string& body, std::map<std::string, std::string> headers) {
        // Refusals arrive with status 200 as well, with the error inside the body, so any other
        // status is a failure here. EXPECT rather than ASSERT lets the function go on and return
        // its value.
        const HttpResponse response = m_local->Post(path, body, std::move(headers));
        EXPECT_EQ(response.status, 200) << path;
        return JSON::Deserialise(response.body);
    }

    /// A signed call of the game, as the player of `session`.
    JsonValue Call(const std::string& path, JsonObject args = {}, std::optional<std::string> session = std::nullopt) {
        // The body is made anew for every call because its nonce is accepted once; sending the
        // same body again would be refused with 1000. It is built before the headers, since the
        // signature covers its exact bytes together with the session.
        const std::string& who = session ? *session : m_session;
        const std::string body = m_calls.Body(std::move(args));
        return PostRaw("/vusk" + path, body, m_calls.Headers(body, who));
    }

    // No value means that the reply holds no error, so EXPECT_FALSE(ErrorCode(...)) reads as "the
    // call succeeded". A reply without "error" must therefore index through to an empty value, not
    // fail.
    static std::optional<int> ErrorCode(const JsonValue& reply) { return reply["error"]["code"].AsInt(); }

    // A text picture of the game's records, empty when there are none. Tests take it before a
    // batch of refused calls and compare it afterwards, which catches a stray write to any record
    // it covers.
    std::string GameRecords() { return test::GameRecords(Db()); }

    std::string StoredDungeon(std::int64_t user) {
        // Prepare hands back a reference, so the statement outlives this function and has to be
        // reset by hand. The text is copied into a string first, because the row is gone after the
        // reset. A player without a row gives "".
        sql::Statement& find = Db().Prepare("SELECT dungeon FROM game_players WHERE user_id = ?");
        find.Bind(1, user);
        const std::string dungeon = find.Step() ? find.Text(0) : "";
        find.Reset();
        return dungeon;
    }

    // The move is relative to the present time, so a test reaches a fixed moment with
    // MoveClock(moment - Now()). The server:: prefix is needed: without it the name would find
    // this one-argument member and not compile.
    void MoveClock(std::int64_t seconds) { server::MoveClock(Db(), seconds); }

    /// The competition of the kind that runs now, started if need be; -1 for none.
    std::int64_t RunningEvent(game::CompetitionKind kind) {
        // Advancing comes first: it ends what is over and starts what is due, so a test that moved
        // the clock past an end gets the next competition here. The -1 for none is also the id
        // with which requests ask for the running event, so a test that depends on a real id
        // checks it first.
        game::AdvanceCompetitions(Db(), TablesOf(VUSK_CONTENT_DIR), Now());
        const std::optional<game::Competition> running = game::RunningCompetition(Db(), kind, Now());
        return running ? running->eventId : -1;
    }

    /// Ends the running competitions and starts the next, as the tester command does.
    void EndEvents() { game::EndCompetitionsNow(Db(), TablesOf(VUSK_CONTENT_DIR), Now()); }
    // The server's time in whole seconds, with any move applied. While the clock runs, two calls
    // may differ by a second, which is why tests compare computed deadlines with a tolerance of 2.
    std::int64_t Now() { return ServerSeconds(Db()); }

    GameCalls m_calls;
    std::unique_ptr<InProcessServer> m_local;
    // Player 1's session, which Call uses when no other is given; m_other is player 2's.
    std::string m_session;
    std::string m_other;
};

// Each case spoils one thing about an otherwise valid request. Most of them send the same body,
// and that body is accepted afterwards, which also shows that a refused call does not use up its
// nonce.
TEST_P(GameRoutes, EveryCallIsCheckedBeforeItsRouteRuns) {
    const std::string good = m_calls.Body();
    const auto headers = m_calls.Headers(good, m_session);
    // A second session of player 1, which stays live: the line below ends the sessions of player
    // 2, m_other among them. The last call of the test uses this one.
    const std::string ended = CreateSession(Db(), 1, std::chrono::hours(1));
    EndSessions(Db(), 2);
    const std::string otherBody = m_calls.Body();
    struct Case {
        const char* what;
        std::string path, body;
        std::map<std::string, std::string> headers;
        int code;
    };
    // The platform's envelopes sign with a key other than the game's, so the right bytes under
    // this signature must still be refused.
    test::Envelopes platform;
    const std::string noNonce = R"({"version":1.0})";
    // Both nonces are fresh and well formed, so the repeated member is the only reason left to
    // refuse the body.
    const std::string twice = R"({"vusk-n":")" + NewNonce() + R"(","vusk-n":")" + NewNonce() + R"("})";
    // Code 1000 stands for a request that is malformed, wrongly signed or for no route, and 1004
    // for a session that does not hold. The 1004 cases are signed to match the session they name,
    // even the empty one, so that the signature passes and the session decides. The changed body
    // gains one space, which leaves its JSON the same and breaks only the signature.
    const Case cases[] = {
        {"no signature", "/vusk/daily/get", good, {{"session-id", m_session}}, 1000},
        {"signed without the session",
         "/vusk/daily/get",
         good,
         {{"session-id", m_session}, {"vusk-rh", m_calls.Sign(good, "")}},
         1000},
        {"signed with another key",
         "/vusk/daily/get",
         good,
         {{"session-id", m_session}, {"vusk-rh", platform.Sign(good + m_session)}},
         1000},
        {"a body that was changed", "/vusk/daily/get", good + " ", headers, 1000},
        {"not an object", "/vusk/daily/get", "[1]", m_calls.Headers("[1]", m_session), 1000},
        {"no nonce", "/vusk/daily/get", noNonce, m_calls.Headers(noNonce, m_session), 1000},
        {"a member twice", "/vusk/daily/get", twice, m_calls.Headers(twice, m_session), 1000},
        {"no session", "/vusk/daily/get", good, m_calls.Headers(good, ""), 1004},
        {"a session never given", "/vusk/daily/get", good, m_calls.Headers(good, NewNonce()), 1004},
        {"an ended session", "/vusk/daily/get", otherBody, m_calls.Headers(otherBody, m_other), 1004},
        {"no such route", "/vusk/daily/gets", good, headers, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorCode(PostRaw(c.path, c.body, c.headers)), c.code) << c.what;
    }
    EXPECT_EQ(GameRecords(), "") << "a refused call changed nothing";

    // The very body and headers that the cases above reused are taken now, and refused when sent a
    // second time.
    EXPECT_FALSE(ErrorCode(PostRaw("/vusk/daily/get", good, headers)));
    EXPECT_EQ(ErrorCode(PostRaw("/vusk/daily/get", good, headers)), 1000) << "a nonce is taken once";
    EXPECT_FALSE(ErrorCode(Call("/daily/get", {}, ended))) << "another live session of the same player";
}

TEST_P(GameRoutes, LogInGivesThePlayerTheChestAndTheDaysStoreSeed) {
    const JsonValue login = Call("/2/user/login", {{"alias", JsonValue("GOB KING")}, {"ts", JsonValue(1.5)}});
    ASSERT_FALSE(ErrorCode(login)) << JSON::Serialise(login);
    EXPECT_EQ(login["user"]["id"].AsInt64(), 1);
    EXPECT_EQ(login["chest"]["o"].AsBool(), true);
    EXPECT_EQ(login["chest"]["ts"].AsInt64(), 0);
    // A missing member becomes 0 here, and the checks below then fail: the seed must be above 0
    // and the end must lie after the present time.
    const std::int64_t seed = login["store"]["offers"]["seed"].AsInt64().value_or(0);
    const std::int64_t ends = login["store"]["offers"]["ts"].AsInt64().value_or(0);
    EXPECT_GT(seed, 0);
    // A multiple of 86400 seconds is a midnight in UTC, so the offers end with the UTC day and not
    // a day after the login.
    EXPECT_EQ(ends % 86400, 0) << "the offers end with the day";
    EXPECT_GT(ends, Now());

    // Asking for a new seed before the day ends gives the same one; after it, a new seed with a new end.
    const JsonValue same = Call("/store/seed", {{"reset_seed", JsonValue(true)}});
    EXPECT_EQ(same["store"]["offers"]["seed"].AsInt64(), seed);
    EXPECT_EQ(same["store"]["offers"]["ts"].AsInt64(), ends);
    // The clock goes to the end itself, not past it: the old offers are over at that second, and
    // the new ones end exactly one day later.
    MoveClock(ends - Now());
    const JsonValue next = Call("/store/seed", {{"reset_seed", JsonValue(true)}});
    EXPECT_NE(next["store"]["offers"]["seed"].AsInt64(), seed);
    EXPECT_EQ(next["store"]["offers"]["ts"].AsInt64(), ends + 86400);
    EXPECT_EQ(Call("/2/user/login", {{"ts", JsonValue(2.0)}})["store"], next["store"]);

    // Both refusals are 1003, the code for arguments that break a rule, as the signature and
    // session of Call are valid.
    EXPECT_EQ(ErrorCode(Call("/2/user/login", {{"alias", JsonValue("<b>me</b>")}, {"ts", JsonValue(1.0)}})), 1003);
    EXPECT_EQ(ErrorCode(Call("/2/user/login", {{"alias", JsonValue("GOB KING")}})), 1003) << "no ts";
}

// While the testers' clock stands, what the server throws for a player at one moment comes out the same every time:
// the daily store's seed, the bots' next raid and the bots offered. While it runs, the system's random source throws.
TEST_P(GameRoutes, WhileTheClockStandsThePlayersThrowsRepeat) {
    // Throws afresh for player 1 and returns the three results side by side: the store's seed, the
    // end of the bot raid timer, and the offered bots as text. Comparing two such tuples compares
    // all of them at once.
    const auto throwAgain = [&] {
        // What the last throws left is forgotten, so that the next are thrown afresh.
        for (const char* kept : {"game_store_seeds", "game_timers", "game_offer_rounds"}) {
            // A table's name cannot be bound as a parameter, so it is joined into the statement
            // from the fixed list above. Rows left in these tables would be answered again, and
            // the test would then compare stored values with themselves.
            Db().Prepare(std::string("DELETE FROM ") + kept + " WHERE user_id = 1").Run();
        }
        const JsonValue login = Call("/2/user/login", {{"ts", JsonValue(1.0)}});
        const JsonValue match = Call("/5/event/matchmake", test::Matchmaking(1));
        EXPECT_EQ(match["event_data"]["m"].AsArray()->size(), 3u) << "one bot of each strength";
        return std::tuple(login["store"]["offers"]["seed"].AsInt64().value_or(0),
                          game::ReadTimer(Db(), 1, "bot_raid").value_or(game::Timer{}).endsAt,
                          JSON::Serialise(match["event_data"]["m"]));
    };
    // The clock is stopped before it is moved. Moved while still running, it could tick between
    // two throws, and the time is one of the inputs of a throw.
    StandClock(Db());
    MoveClock(1'767'268'800 - Now());
    const auto first = throwAgain();
    EXPECT_EQ(throwAgain(), first);
    EXPECT_EQ(Now(), 1'767'268'800);
    const JsonValue other = Call("/2/user/login", {{"ts", JsonValue(1.0)}}, m_other);
    EXPECT_NE(other["store"]["offers"]["seed"].AsInt64(), std::get<0>(first)) << "another player throws other dice";

    // With the clock running again the same two throws must differ. Only the seeds are compared,
    // since the bots could come out alike twice by chance.
    ResetClock(Db());
    EXPECT_NE(std::get<0>(throwAgain()), std::get<0>(throwAgain()));
}

// The first throw is the reference. Each check after it changes one input, the player, the second,
// the purpose or the last number, and expects another result. Each Dice is built anew, so it is
// the first number of each that is compared. With a running clock even equal inputs give different
// numbers.
TEST(ServerDice, EveryInputOfAStandingThrowChangesIt) {
    const ServerClock stands{.seconds = 1'767'268'800, .stands = true};
    const std::uint64_t first = Dice(stands, 7, "bot raid", 2)();
    EXPECT_EQ(Dice(stands, 7, "bot raid", 2)(), first);
    EXPECT_NE(Dice(stands, 8, "bot raid", 2)(), first);
    EXPECT_NE(Dice({.seconds = stands.seconds + 1, .stands = true}, 7, "bot raid", 2)(), first);
    EXPECT_NE(Dice(stands, 7, "matchmaking", 2)(), first);
    EXPECT_NE(Dice(stands, 7, "bot raid", 3)(), first);
    const ServerClock runs{.seconds = stands.seconds};
    EXPECT_NE(Dice(runs, 7, "bot raid", 2)(), Dice(runs, 7, "bot raid", 2)());
}

TEST_P(GameRoutes, AnUploadIsCheckedWholeAndAttackersGetTheCheckedRecord) {
    const JsonValue stored = Call("/2/user/update", FullDungeon());
    ASSERT_FALSE(ErrorCode(stored)) << JSON::Serialise(stored);
    EXPECT_EQ(stored["user"]["id"].AsInt64(), 1);
    // Read from the table and not from the reply, because this stored record is what other players
    // are later offered.
    const JsonValue dungeon = JSON::Deserialise(StoredDungeon(1));
    EXPECT_EQ(dungeon["dloc"].AsInt(), 3);
    EXPECT_EQ(dungeon["lvl"].AsInt(), 12);
    EXPECT_EQ(At(dungeon["mon"], 1)["id"].AsString(), "rare_troll");
    EXPECT_EQ(At(dungeon["tra"], 0)["rm"].AsInt(), 2);
    EXPECT_EQ(At(At(dungeon["loc"], 1), 2).AsInt(), 3);
    EXPECT_EQ(dungeon["fac"].AsInt(), 2);
    // Taken after the good upload, so the refused ones below have a stored dungeon that they could
    // have damaged.
    const std::string before = GameRecords();

    // Returns a whole valid dungeon with one member replaced, so that each refusal can come from
    // that member only.
    const auto with = [](std::string_view key, JsonValue value) {
        JsonObject dungeon = FullDungeon();
        dungeon[std::string(key)] = std::move(value);
        return dungeon;
    };
    // Gives a list with one defender that is valid by default: a known monster at level 1, in room
    // 0 of location 3, which is the location FullDungeon defends. The given fields overwrite the
    // defaults, so monster({{"rm", -1}}) is wrong in its room alone.
    const auto monster = [](JsonObject fields) {
        JsonObject record{
            {"id", JsonValue("rare_troll")}, {"lvl", JsonValue(1)}, {"loc", JsonValue(3)}, {"rm", JsonValue(0)}};
        for (auto& [key, value] : fields) {
            record[key] = value;
        }
        return JsonValue(JsonArray{JsonValue(std::move(record))});
    };
    // Each of these goes just past a limit or breaks one shape. A defended location of 5 is
    // refused below, so locations run from 0 to 4 and six are too many; room 8 is refused too, so
    // rooms run from 0 to 7 and nine are too many.
    JsonArray tooManyLocations(6, JsonValue(JsonArray{}));
    JsonArray roomTooHigh{JsonValue(JsonArray{JsonValue(15)})};
    JsonArray tooManyRooms{JsonValue(JsonArray(9, JsonValue(0)))};
    JsonArray twoGoblets(2, JsonValue(JsonObject{{"id", JsonValue("gold_goblet")}, {"lvl", JsonValue(1)}}));
    JsonObject noSub = FullDungeon();
    noSub.erase("sub");
    // Several entries depend on the rest of the dungeon. The unknown trap is a monster's id placed
    // among the traps; the dungeon with no defended location is refused because its defenders
    // remain; and the 257 defenders are each valid, so their number alone is at fault. The level
    // sent as text shows that "12" is not converted to 12.
    const std::pair<const char*, JsonObject> bad[] = {
        {"a defended location past the last", with("dloc", JsonValue(5))},
        {"a level past the table's", with("lvl", JsonValue(13))},
        {"level 0", with("lvl", JsonValue(0))},
        {"a level as text", with("lvl", JsonValue("12"))},
        {"more locations than the game has", with("loc", JsonValue(tooManyLocations))},
        {"more rooms than a location has", with("loc", JsonValue(tooManyRooms))},
        {"a room level past the table's", with("loc", JsonValue(roomTooHigh))},
        {"an unknown monster", with("mon", monster({{"id", JsonValue("dragon")}}))},
        {"a hero that nobody owns", with("mon", monster({{"id", JsonValue("nobody")}}))},
        {"a monster past its highest level", with("mon", monster({{"lvl", JsonValue(11)}}))},
        {"a monster outside the defended location", with("mon", monster({{"loc", JsonValue(1)}}))},
        {"a monster in no room", with("mon", monster({{"rm", JsonValue(-1)}}))},
        {"a monster past the last room", with("mon", monster({{"rm", JsonValue(8)}}))},
        {"an unknown trap", with("tra", monster({}))},
        {"a relic twice", with("rel", JsonValue(twoGoblets))},
        {"records that are not a list", with("rel", JsonValue(JsonObject{}))},
        {"defenders with no defended location", with("dloc", JsonValue(-1))},
        {"a faction that does not exist", with("fac", JsonValue(4))},
        {"an alias that breaks the rule", with("alias", JsonValue("GOB  KING"))},
        {"an alias in small letters", with("alias", JsonValue("gob king"))},
        {"a negative power", with("dun_pow", JsonValue(-1))},
        {"no subscriber flag", noSub},
        {"too many defenders", with("mon", JsonValue(JsonArray(257, At(monster({}), 0))))},
    };
    for (const auto& [what, upload] : bad) {
        // The envelope is valid each time, so the answer has to be 1003 from the check of the
        // upload, not 1000 from the check of the call.
        EXPECT_EQ(ErrorCode(Call("/2/user/update", upload)), 1003) << what;
    }
    EXPECT_EQ(GameRecords(), before) << "a refused upload changed nothing";

    // A player who has not chosen a name yet, in no faction, with no defence.
    JsonObject plain = FullDungeon();
    // The empty alias and the missing faction are accepted, unlike a wrong value in either. The
    // missing faction is stored as 0, which is what marks a player of no faction.
    plain["alias"] = JsonValue("");
    plain.erase("fac");
    plain["mon"] = JsonValue(JsonArray{});
    plain["tra"] = JsonValue(JsonArray{});
    EXPECT_FALSE(ErrorCode(Call("/2/user/update", plain, m_other)));
    EXPECT_EQ(JSON::Deserialise(StoredDungeon(2))["fac"].AsInt(), 0);
}

TEST_P(GameRoutes, TimersAreKeptPerPlayerAndFollowTheClock) {
    // The chest opens, then stays shut for its cool-down, for this player only.
    const JsonValue opened = Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(3600)}});
    EXPECT_EQ(opened["chest"]["o"].AsBool(), true);
    const std::int64_t unlock = opened["chest"]["ts"].AsInt64().value_or(0);
    // The clock runs on between the server's answer and this reading, hence the tolerance of two
    // seconds.
    EXPECT_NEAR(double(unlock), double(Now() + 3600), 2.0);
    const JsonValue shut = Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(3600)}});
    EXPECT_EQ(shut["chest"]["o"].AsBool(), false);
    // An attempt while the chest is shut reports the old time. If it set a new one, a player who
    // kept trying would push the opening away each time.
    EXPECT_EQ(shut["chest"]["ts"].AsInt64(), unlock);
    EXPECT_EQ(Call("/2/user/login", {{"ts", JsonValue(1.0)}})["chest"], shut["chest"]);
    EXPECT_EQ(Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(60)}}, m_other)["chest"]["o"]
                  .AsBool(),
              true);
    // The chest opens at the very second it named, not one later.
    MoveClock(unlock - Now());
    EXPECT_EQ(Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(60)}})["chest"]["o"].AsBool(),
              true);

    // The energy period starts with the first matchmaking, holds, and starts again once it has ended.
    const JsonObject match{{"event_id", JsonValue(-1)},
                           {"cooldown", JsonValue(600)},
                           {"underdog_bonus", JsonValue(false)},
                           {"attack_top_bonus", JsonValue(false)},
                           {"player_attack_power", JsonValue(120)}};
    const JsonValue first = Call("/5/event/matchmake", match);
    ASSERT_FALSE(ErrorCode(first)) << JSON::Serialise(first);
    EXPECT_EQ(first["event_data"]["id"].AsInt64(), RunningEvent(game::CompetitionKind::Tournament));
    const std::int64_t period = first["energy"]["ts"].AsInt64().value_or(0);
    // Asked for in the middle of a period, a cool-down of 5 seconds changes nothing: the period of
    // 600 that the first matchmaking began is reported again.
    EXPECT_EQ(Call("/event/set_energy", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(5)}})["energy"]["ts"],
              JsonValue(period));
    // 600 seconds is the whole period, so the next matchmaking finds it over and starts another
    // with a later end.
    MoveClock(600);
    EXPECT_GT(Call("/5/event/matchmake", match)["energy"]["ts"].AsInt64().value_or(0), period);
    const JsonValue reset = Call("/event/reset_energy");
    // After a reset no period is running, which shows as a time of 0 with "r" set.
    EXPECT_EQ(reset["energy"]["ts"].AsInt64(), 0);
    EXPECT_EQ(reset["energy"]["r"].AsBool(), true);

    // A daily calendar may start, then not again for a week.
    const JsonValue daily = Call("/daily/get");
    EXPECT_EQ(daily["daily"]["nc"].AsBool(), true);
    EXPECT_EQ(Call("/daily/get")["daily"]["nc"].AsBool(), false);
    EXPECT_EQ(Call("/daily/get")["daily"]["ts"], daily["daily"]["ts"]);
    // A week is 604800 seconds, and a new calendar may start once it has passed.
    MoveClock(7 * 86400);
    EXPECT_EQ(Call("/daily/get")["daily"]["nc"].AsBool(), true);

    // A cool-down below 0 and an event id sent as text are refused as arguments, with 1003.
    EXPECT_EQ(ErrorCode(Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(-1)}})), 1003);
    EXPECT_EQ(ErrorCode(Call("/event/set_energy", {{"event_id", JsonValue("7")}, {"cooldown", JsonValue(5)}})), 1003);
}

TEST_P(GameRoutes, DebuggingTimersNeedTheSwitchAndTheCallersOwnAccount) {
    const JsonObject own{{"tessix_id", JsonValue(1)}, {"cooldown", JsonValue(0)}};
    const JsonObject other{{"tessix_id", JsonValue(2)}, {"cooldown", JsonValue(0)}};
    for (const char* path : {"/admin/daily/set_timer", "/admin/event/set_energy_timer"}) {
        // The id is the caller's own here, so the switch is the only thing that stands in the way.
        EXPECT_EQ(ErrorCode(Call(path, own)), 1003) << path << " without --allow-admin";
    }
    // Settings() gives access to the settings the running server reads, so the switch takes effect
    // with the next call and no restart.
    m_local->server.Settings().allowAdmin = true;
    // Another account's id is refused even with the switch on. The check of the records that
    // follows covers this call and the two refused before it.
    EXPECT_EQ(ErrorCode(Call("/admin/daily/set_timer", other)), 1003);
    EXPECT_EQ(GameRecords(), "");

    // This call starts a calendar and the next is told no, which gives the debug route a running
    // timer to clear.
    Call("/daily/get");
    EXPECT_EQ(Call("/daily/get")["daily"]["nc"].AsBool(), false);
    EXPECT_EQ(Call("/admin/daily/set_timer", own)["daily"]["nc"].AsBool(), true);
    EXPECT_EQ(Call("/daily/get")["daily"]["nc"].AsBool(), true) << "the debug reset lets a new calendar start";

    // The debug route sets the same timer as the ordinary one: after 900 seconds are set here, the
    // player's own attempt finds the chest shut, though it asks for a cool-down of 1.
    JsonObject chest = own;
    chest["event_id"] = JsonValue(7);
    chest["cooldown"] = JsonValue(900);
    EXPECT_EQ(Call("/admin/chest/set_timer", chest)["chest"]["o"].AsBool(), false);
    EXPECT_EQ(Call("/2/chest/open", {{"event_id", JsonValue(7)}, {"cooldown", JsonValue(1)}})["chest"]["o"].AsBool(),
              false);
    const JsonValue energy =
        Call("/admin/event/set_energy_timer", {{"tessix_id", JsonValue(1)}, {"cooldown", JsonValue(90)}});
    EXPECT_NEAR(double(energy["energy"]["ts"].AsInt64().value_or(0)), double(Now() + 90), 2.0);
}

JsonObject Report(std::int64_t defender, int score) {
    return test::RaidReport(defender, score, true);
}

/// Player 2's dungeon: of faction 1, with defenders unless told otherwise.
JsonObject SecondDungeon(bool defended = true) {
    // The dungeon differs from player 1's, which is of faction 2, so the two players are rivals
    // and can be offered to each other.
    JsonObject dungeon = FullDungeon();
    dungeon.erase("alias");
    dungeon["fac"] = JsonValue(1);
    dungeon["def_pow"] = JsonValue(300);
    if (!defended) {
        // Only the monsters go; the traps stay. A dungeon thus counts as undefended for want of
        // monsters, whatever traps it has.
        dungeon["mon"] = JsonValue(JsonArray());
    }
    return dungeon;
}

/// The messages of a kind in a player's inbox, unread, as their data.
std::vector<JsonValue> Messages(sql::Connection& db, std::int64_t user, int type) {
    // Oldest first, and only what the player has not read. The event in the message's own column
    // is added to the data as linked_event, apart from any event_id that the data itself holds, so
    // a test can check the two separately. The data has to be a JSON object for that.
    std::vector<JsonValue> found;
    sql::Statement& rows = db.Prepare(
        "SELECT data, event_id FROM inbox_messages WHERE user_id = ? AND type = ? AND read_at IS NULL ORDER BY id");
    rows.Bind(1, user).Bind(2, type);
    while (rows.Step()) {
        JsonValue data = JSON::Deserialise(rows.Text(0));
        data.AsObject()->insert_or_assign("linked_event", JsonValue(rows.Int(1)));
        found.push_back(std::move(data));
    }
    return found;
}

TEST_P(GameRoutes, AScoreCountsOnceForAnOpponentThatWasOffered) {
    const std::int64_t tournament = RunningEvent(game::CompetitionKind::Tournament);
    // An id of -1 would also be understood by the routes as the running event, so the rest of the
    // test needs a real one.
    ASSERT_GT(tournament, 0);
    Call("/2/user/update", FullDungeon());
    Call("/2/user/update", SecondDungeon(), m_other);
    EXPECT_EQ(ErrorCode(Call("/4/event/update_score", Report(0, 5))), 1003) << "nothing was offered yet";
    EXPECT_EQ(ErrorCode(Call("/4/event/update_score", Report(2, 5))), 1003) << "nor was player 2";

    // Starting the energy period is what makes the fight against opponent 0 count: the same report
    // was refused before it. The snapshot follows, as the start of the period is itself written
    // down.
    Call("/event/set_energy", {{"event_id", JsonValue(-1)}, {"cooldown", JsonValue(600)}});
    const std::string before = GameRecords();
    // One above and one below the range, since 8 is accepted further on.
    for (const int bad : {9, -1}) {
        EXPECT_EQ(ErrorCode(Call("/4/event/update_score", Report(0, bad))), 1003) << bad;
    }
    EXPECT_EQ(GameRecords(), before) << "a refused score changes nothing";
    const JsonValue first = Call("/4/event/update_score", Report(0, 5));
    ASSERT_FALSE(ErrorCode(first)) << JSON::Serialise(first);
    EXPECT_EQ(first["st"].AsInt(), 5);
    EXPECT_EQ(first["event_data"]["id"].AsInt64(), tournament);
    EXPECT_EQ(first["event_data"]["us"]["score"].AsInt(), 5);
    EXPECT_EQ(first["event_data"]["us"]["faction"].AsInt(), 2);
    EXPECT_EQ(first["event_data"]["us"]["partition"].AsInt(), 1);
    // A retry, even one with other numbers, gets the first answer and adds nothing.
    EXPECT_EQ(Call("/4/event/update_score", Report(0, 2)), first);

    // Matchmaking offers the other player's dungeon, whole, and never the player's own.
    const JsonValue match = Call("/5/event/matchmake", test::Matchmaking(1));
    const JsonValue& offered = At(match["event_data"]["m"], 0);
    // Player 2 is the only other player with a defended dungeon, so the list has one entry. As
    // soon as such a player exists, no bots fill up the rest.
    ASSERT_EQ(match["event_data"]["m"].AsArray()->size(), 1u) << JSON::Serialise(match);
    EXPECT_EQ(offered["id"].AsInt64(), 2);
    EXPECT_EQ(offered["bot_type"].AsString(), "NoType");
    EXPECT_EQ(offered["u"]["mon"].AsArray()->size(), 2u);
    EXPECT_EQ(offered["u"]["fac"].AsInt(), 1);
    EXPECT_EQ(offered["monster_id"].AsString(), "nuf_common_slime");
    EXPECT_EQ(At(Call("/5/event/matchmake", test::Matchmaking(2), m_other)["event_data"]["m"], 0)["id"].AsInt64(), 1);
    // Asking again does not throw a new choice: the same opponents come back.
    EXPECT_EQ(Call("/5/event/matchmake", test::Matchmaking(1))["event_data"]["m"], match["event_data"]["m"]);

    // The defender hears of the raid in a report that no event holds, with the attacker's score and numbers.
    const JsonValue raid = Call("/4/event/update_score", Report(2, 6));
    ASSERT_FALSE(ErrorCode(raid)) << JSON::Serialise(raid);
    // 5 from the first fight and 6 from this one.
    EXPECT_EQ(raid["event_data"]["us"]["score"].AsInt(), 11);
    const std::vector<JsonValue> reports = Messages(Db(), 2, 100);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["linked_event"].AsInt(), 0);
    EXPECT_EQ(reports[0]["sender_id"].AsInt64(), 1);
    EXPECT_EQ(reports[0]["score"].AsInt(), 6);
    EXPECT_EQ(reports[0]["alias"].AsString(), "GOB KING");
    EXPECT_EQ(reports[0]["monster_id"].AsString(), "rare_troll");
    // This asks only that each member is there as a number; a value of 0 passes as well, because
    // an optional that holds 0 still holds something.
    for (const char* key : {"attacker_level", "attacker_power", "defender_power", "attackers_killed",
                            "defenders_killed", "attackers_total", "defenders_total", "raid_location"}) {
        EXPECT_TRUE(reports[0][key].AsInt()) << key;
    }
    EXPECT_EQ(ErrorCode(Call("/4/event/update_score", Report(2, 6))), std::nullopt);
    EXPECT_EQ(Messages(Db(), 2, 100).size(), 1u) << "a retry reports nothing again";
    // It lasts a while: the device takes a message without an expiry for one long gone, and pays no stars for it.
    test::Envelopes platform;
    // The platform's calls carry the session inside the signed body and not in a header, so the
    // headers stay empty.
    const JsonValue inbox = PostRaw("/inbox/v1.1/get", platform.Body({}, m_other), {});
    ASSERT_EQ(inbox["user"].AsArray()->size(), 1u) << JSON::Serialise(inbox);
    EXPECT_EQ(At(inbox["user"], 0)["type"].AsInt(), 100);
    EXPECT_GT(At(inbox["user"], 0)["expires"].AsInt64(), Now() + 7 * 24 * 3600);

    // A dungeon without defenders is never offered: the bots stand in, one of each strength, without a dungeon.
    Call("/2/user/update", SecondDungeon(false), m_other);
    const JsonValue bots = Call("/5/event/matchmake", test::Matchmaking(1));
    const JsonArray* rows = bots["event_data"]["m"].AsArray();
    ASSERT_TRUE(rows && rows->size() == 3) << JSON::Serialise(bots);
    for (const JsonValue& row : *rows) {
        // The bots are of faction 1 while the player is of faction 2, and they carry no "u", the
        // member that holds a real player's dungeon.
        EXPECT_TRUE(game::IsBotId(*row["id"].AsInt64()));
        EXPECT_FALSE(row.Find("u"));
        EXPECT_EQ(row["faction"].AsInt(), 1);
    }
    EXPECT_EQ((*rows)[0]["bot_type"].AsString(), "Easy");
    EXPECT_EQ((*rows)[2]["bot_type"].AsString(), "Hard");
    const std::int64_t bot = *(*rows)[1]["id"].AsInt64();
    // The score now is 5 + 6 + 8 = 19. The bot counts because the matchmaking just above offered
    // it, in the same way as a player would.
    EXPECT_EQ(Call("/4/event/update_score", Report(bot, 8))["event_data"]["us"]["score"].AsInt(), 19);

    // Event assaults are summed, in the special event only.
    const std::int64_t special = RunningEvent(game::CompetitionKind::Special);
    for (const int points : {40, 2}) {
        Call("/4/event/update_pve_score", {{"event_id", JsonValue(special)}, {"score", JsonValue(points)}});
    }
    // A score of 0 leaves the sum at 40 + 2 = 42 and serves to read it. The id -1 means the
    // special event on this route, while on the matchmaking route it meant the tournament.
    const JsonValue pve = Call("/4/event/update_pve_score", {{"event_id", JsonValue(-1)}, {"score", JsonValue(0)}});
    EXPECT_EQ(pve["event_data"]["us"]["score"].AsInt(), 42);
    EXPECT_EQ(pve["event_data"]["us"]["partition"].AsInt(), 2) << "the special event ranks each faction apart";
    EXPECT_EQ(ErrorCode(Call("/4/event/update_pve_score", {{"event_id", JsonValue(tournament)}, {"score", 1}})), 1003);

    // Player 2 asks, so "us" describes player 2 while player 1 has to be looked up among the rows.
    // The events come back in the order of the ids sent: the tournament first, then the special
    // event.
    const JsonValue events =
        Call("/event", {{"event_ids", JsonValue(JsonArray{JsonValue(tournament), JsonValue(special)})}}, m_other);
    const JsonArray* list = events["event_data"].AsArray();
    ASSERT_TRUE(list && list->size() == 2) << JSON::Serialise(events);
    for (const JsonValue& event : *list) {
        const JsonArray& board = *event["lb"].AsArray();
        EXPECT_GT(board.size(), 30u);
        for (std::size_t index = 0; index < board.size(); ++index) {
            for (const char* key : {"id", "score", "faction", "raided_count", "rank", "partition"}) {
                EXPECT_TRUE(board[index][key].AsInt64()) << key;
            }
            EXPECT_TRUE(board[index]["alias"].AsString() && board[index]["monster_id"].AsString() &&
                        board[index]["bot_type"].AsString());
            // Ranks count from 1 without a gap, and equal scores get different ranks, so the
            // scores may only stay level or fall from row to row.
            EXPECT_EQ(board[index]["rank"].AsInt64(), std::int64_t(index) + 1);
            if (index > 0) {
                EXPECT_LE(board[index]["score"].AsInt64(), board[index - 1]["score"].AsInt64());
            }
        }
    }
    const auto own = std::ranges::find_if(*(*list)[0]["lb"].AsArray(),
                                          [](const JsonValue& row) { return row["id"].AsInt64() == 1; });
    ASSERT_NE(own, (*list)[0]["lb"].AsArray()->end());
    EXPECT_EQ((*own)["alias"].AsString(), "GOB KING");
    EXPECT_EQ((*own)["u"]["lvl"].AsInt(), 12);
    EXPECT_EQ((*own)["raided_count"].AsInt(), 0);
    EXPECT_EQ((*list)[0]["us"]["raided_count"].AsInt(), 1) << "player 2 was raided once";
    EXPECT_EQ(At(Call("/event", {{"event_id", JsonValue(-1)}})["event_data"], 0)["id"].AsInt64(), tournament);

    const std::optional<game::Competition> running = game::FindCompetition(Db(), tournament);
    const std::array<std::int64_t, 3> totals = game::FactionTotals(Db(), *running, Now());
    // A bot's score grows with the competition: its final score times the progress in thousandths.
    // The division is done for each bot before the sum, so fractions are dropped bot by bot: two
    // bots with a final score of 5 at progress 500 give 2 + 2 = 4, not 5. Summing first would not
    // match the server's total.
    sql::Statement& bots2 = Db().Prepare("SELECT SUM(final_score * ? / 1000) FROM competition_bots WHERE event_id = ? "
                                         "AND faction = 2");
    bots2.Bind(1, running->Progress(Now())).Bind(2, tournament);
    ASSERT_TRUE(bots2.Step());
    // Totals are stored by faction number less one, so faction 2 is at index 1. Without the bots'
    // share, player 1's 19 points are left.
    EXPECT_EQ(totals[1] - bots2.Int(0), 19) << "the faction's total is its players' and its bots'";
    bots2.Reset();
    EXPECT_EQ(Call("/event/faction_scores", {{"event_id", JsonValue(tournament)}})["fs"]["2"].AsInt64(), totals[1]);
}

TEST_P(GameRoutes, ATournamentEndsWithItsResultsAndTheNextBegins) {
    // Both competitions have to be running before the scores, so that the end further down closes
    // both and the test can tell which of them the player entered.
    const std::int64_t tournament = RunningEvent(game::CompetitionKind::Tournament);
    const std::int64_t special = RunningEvent(game::CompetitionKind::Special);
    Call("/2/user/update", FullDungeon());
    Call("/event/set_energy", {{"event_id", JsonValue(-1)}, {"cooldown", JsonValue(600)}});
    Call("/4/event/update_score", Report(0, 8));
    // Sent once more after the score was counted and before the tournament ends. The report that
    // follows the end then belongs to a tournament that is over, and must not land on the new
    // board.
    Call("/event/set_energy", {{"event_id", JsonValue(-1)}, {"cooldown", JsonValue(600)}});
    EXPECT_EQ(ErrorCode(Call("/event/faction/reward/claim", {{"event_id", JsonValue(tournament)}})), 1003)
        << "not before the end";
    EXPECT_FALSE(Call("/event/faction/result", {{"event_id", JsonValue(tournament)}})["fr"].Find("reward"));

    test::Envelopes platform;
    // Asks the platform for player 1's prize in an event. A rank of 0 is the answer when there is
    // nothing to pay: before the end, and again after the prize was taken.
    const auto ranked = [&](std::int64_t event) {
        const std::string body = platform.Body({{"event_id", JsonValue(event)}}, m_session);
        return PostRaw("/event/v1/get_ranked_reward", body, {});
    };
    EXPECT_EQ(ranked(tournament)["rank"].AsInt(), 0) << "no rank is final while the tournament runs";

    EndEvents();
    const std::int64_t next = RunningEvent(game::CompetitionKind::Tournament);
    EXPECT_NE(next, tournament);
    EXPECT_NE(RunningEvent(game::CompetitionKind::Special), special);
    // The fight offered in the ended tournament no longer counts.
    EXPECT_EQ(ErrorCode(Call("/4/event/update_score", Report(0, 3))), 1003);

    // The entrant is told, with the event's id, when they next read the inbox; the ended event still answers with
    // its final rows.
    EXPECT_TRUE(Messages(Db(), 1, 200).empty()) << "the message waits for its reader";
    // Reading the inbox is what writes the message, so the count was 0 just before this call. The
    // entry names the event that ended, not the one now running.
    const JsonValue inbox = PostRaw("/inbox/v1.1/get", platform.Body({}, m_session), {});
    ASSERT_EQ(inbox["user"].AsArray()->size(), 1u) << JSON::Serialise(inbox);
    EXPECT_EQ(At(inbox["user"], 0)["type"].AsInt(), 200);
    EXPECT_EQ(At(inbox["user"], 0)["event_id"].AsInt64(), tournament);
    EXPECT_GT(At(inbox["user"], 0)["expires"].AsInt64(), Now());
    // Player 2 reads the inbox too, without having scored. Only after that does the empty list
    // checked below mean anything, as a message would otherwise just not have been written yet.
    PostRaw("/inbox/v1.1/get", platform.Body({}, m_other), {});
    const std::vector<JsonValue> ended = Messages(Db(), 1, 200);
    ASSERT_EQ(ended.size(), 1u) << "player 1 took no part in the special event";
    EXPECT_EQ(ended[0]["event_id"].AsInt64(), tournament);
    EXPECT_EQ(ended[0]["linked_event"].AsInt64(), tournament);
    EXPECT_TRUE(Messages(Db(), 2, 200).empty());
    const JsonValue final = Call("/event", {{"event_id", JsonValue(tournament)}});
    EXPECT_EQ(At(final["event_data"], 0)["us"]["score"].AsInt(), 8);
    EXPECT_GT(At(final["event_data"], 0)["lb"].AsArray()->size(), 30u);
    EXPECT_EQ(At(Call("/event", {{"event_id", JsonValue(-1)}})["event_data"], 0)["id"].AsInt64(), next);

    // The prize is ready until the message is read.
    const JsonValue prize = ranked(tournament);
    // The prize and the board must agree on the rank, since the device shows both.
    EXPECT_EQ(prize["rank"].AsInt64(), At(final["event_data"], 0)["us"]["rank"].AsInt64());
    EXPECT_GT(prize["rank"].AsInt(), 0);
    EXPECT_TRUE(At(prize["reward"]["items"], 0)["data"].AsString()) << JSON::Serialise(prize);
    // The read call needs the message's id, which is taken from the table. One message of type 200
    // exists for this player, as checked above, so the first row is the right one. The statement
    // is reset before the server is called again.
    sql::Statement& find = Db().Prepare("SELECT id FROM inbox_messages WHERE user_id = ? AND type = ?");
    find.Bind(1, std::int64_t{1}).Bind(2, 200);
    ASSERT_TRUE(find.Step());
    const std::int64_t messageId = find.Int(0);
    find.Reset();
    // Marking the message as read is what spends the prize: the same question then gives rank 0.
    PostRaw("/inbox/v1.1/set_read/user", platform.Body({{"id", JsonValue(messageId)}}, m_session), {});
    EXPECT_EQ(ranked(tournament)["rank"].AsInt(), 0) << "a prize is paid once";

    // The faction chest is named once the standings are final, and is claimed once, by the faction that scored.
    const JsonValue result = Call("/event/faction/result", {{"event_id", JsonValue(tournament)}});
    EXPECT_EQ(result["fr"]["claimed"].AsBool(), false);
    EXPECT_TRUE(result["fr"]["reward"]["item"].AsString()) << JSON::Serialise(result);
    // Both claims are answered without an error, so the replies cannot show which one counted. The
    // table does: it holds one row, and that row is for faction 2, the player's own.
    for (const int faction : {1, 2}) {
        EXPECT_FALSE(ErrorCode(Call("/event/faction/reward/claim",
                                    {{"event_id", JsonValue(tournament)}, {"faction_id", JsonValue(faction)}})));
    }
    sql::Statement& claims = Db().Prepare("SELECT COUNT(*), MIN(faction) FROM game_faction_claims");
    ASSERT_TRUE(claims.Step());
    EXPECT_EQ(claims.Int(0), 1);
    EXPECT_EQ(claims.Int(1), 2);
    claims.Reset();
    EXPECT_EQ(Call("/event/faction/result", {{"event_id", JsonValue(tournament)}})["fr"]["claimed"].AsBool(), true);

    const JsonValue underdog = Call("/event/faction/underdog");
    const std::array<std::int64_t, 3> order =
        game::FactionOrder(game::FactionTotals(Db(), *game::FindCompetition(Db(), tournament), Now()));
    // FactionOrder lists the factions from the best total to the worst, so the underdog is the
    // last of the three.
    EXPECT_EQ(underdog["underdog"].AsInt64(), order[2]);
    // Only player 1 has a faction: it is the one with the most members, faction 1 one of those with the fewest.
    const JsonValue recommend = Call("/faction/recommend");
    EXPECT_EQ(recommend["reduce_faction"].AsInt(), 2);
    EXPECT_EQ(recommend["promote_faction"].AsInt(), 1);
}

TEST_P(GameRoutes, FourVisitsADayReachTheTopTierOfATournamentOfEitherLengthAndTwoDoNot) {
    // A visit attacks until the period's keys are all found, each attack taking every room and a key in each.
    const GameTables& tables = TablesOf(VUSK_CONTENT_DIR);
    // A visit's points are the keys of a period rounded up to whole attacks. With 20 keys and 8
    // rooms, for example, (20 + 7) / 8 = 3 attacks, which makes 24 points.
    const std::int64_t rooms = tables.roomsPerLocation;
    const std::int64_t perVisit = (tables.keysPerPeriod + rooms - 1) / rooms * rooms;
    // The entry at index 1 begins with the first rank of the second tier, so the rank before it is
    // the last of the top tier.
    const std::int64_t topTierLast = tables.tierChests.at(1).first - 1;
    std::set<std::int64_t> lengths;
    // Lengths alternate between three and four days, so four tournaments in a row cover each
    // length twice, whichever the test starts in.
    for (int tournament = 0; tournament < 4; ++tournament) {
        const std::int64_t event = RunningEvent(game::CompetitionKind::Tournament);
        const game::Competition competition = *game::FindCompetition(Db(), event);
        const std::int64_t days = (competition.endsAt - competition.startsAt) / 86400;
        lengths.insert(days);
        const std::int64_t visitsADay[] = {4, 2};
        for (const std::int64_t user : {1, 2}) {
            // The score and its count among the factions belong together, so they are committed as
            // one. CountForFactions takes what AddScore returns, which fixes their order.
            sql::Transaction transaction(Db());
            const std::int64_t points = visitsADay[user - 1] * days * perVisit;
            game::CountForFactions(Db(), {game::AddScore(Db(), event, user, points, Now())});
            transaction.Commit();
        }
        // At the end, where every bot has its final score.
        MoveClock(competition.endsAt - Now());
        const auto rank = [&](std::int64_t user) {
            return game::StandingOf(Db(), competition, user, competition.endsAt)->rank;
        };
        EXPECT_LE(rank(1), topTierLast) << days << " days, event " << event;
        EXPECT_GT(rank(2), topTierLast) << days << " days, event " << event;
    }
    // Guards the test itself: if each round had met a tournament of the same length, the checks
    // above would have covered only half of the rule.
    EXPECT_EQ(lengths, (std::set<std::int64_t>{3, 4}));
}

TEST_P(GameRoutes, ProcessesThatEndACompetitionAtOnceEndItOnceAndStartOneNext) {
    const std::int64_t first = RunningEvent(game::CompetitionKind::Tournament);
    for (const std::int64_t user : {1, 2}) {
        game::AddScore(Db(), first, user, 3, Now());
    }
    // Four days is the longest a tournament lasts, so this one is over whichever length it has.
    MoveClock(4 * 86400);
    // Each thread stands for a process of its own on the store, with a connection of its own.
    const GameTables& tables = TablesOf(VUSK_CONTENT_DIR);
    // Read once, so that all threads advance to the same moment and none of them uses the
    // fixture's connection for it.
    const std::int64_t now = Now();
    std::vector<std::thread> processes;
    std::atomic<int> failures = 0;
    for (int index = 0; index < 6; ++index) {
        processes.emplace_back([&] {
            try {
                // A connection is not shared between the threads; the transaction on it is what
                // makes one process wait for another.
                const std::unique_ptr<sql::Connection> own = sql::Connect(m_local->store.GetLocation());
                sql::Transaction transaction(*own);
                game::AdvanceCompetitions(*own, tables, now);
                transaction.Commit();
            } catch (const sql::Error&) {
                // A writer that lost a race to another is rolled back whole, as a request would be.
                ++failures;
            }
        });
    }
    for (std::thread& process : processes) {
        process.join();
    }
    // A process that comes second must wait and find the work done. One that failed with an error
    // would leave the same rows behind, so the failures are counted apart.
    EXPECT_EQ(failures.load(), 0);
    // The parameter has the name of the namespace. That works because only namespaces and types
    // are considered before "::", so sql::Statement still finds the namespace.
    const auto count = [&](const std::string& sql) {
        sql::Statement& statement = Db().Prepare(sql);
        const std::int64_t value = statement.Step() ? statement.Int(0) : -1;
        statement.Reset();
        return value;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE type = 200"), 0) << "nobody has read the inbox yet";
    // Each entrant reads their inbox from several processes at once, and is told once.
    processes.clear();
    for (int index = 0; index < 6; ++index) {
        processes.emplace_back([&, index] {
            try {
                const std::unique_ptr<sql::Connection> own = sql::Connect(m_local->store.GetLocation());
                sql::Transaction transaction(*own);
                // Six threads give three readers for each of users 1 and 2. The index is captured
                // by value, as the loop goes on changing it while the threads run.
                game::TellEndedCompetitions(*own, 1 + index % 2);
                transaction.Commit();
            } catch (const sql::Error&) {
                ++failures;
            }
        });
    }
    for (std::thread& process : processes) {
        process.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE type = 200 AND event_id = " + std::to_string(first)), 2)
        << "each entrant is told once";
    EXPECT_EQ(count("SELECT COUNT(DISTINCT user_id) FROM inbox_messages WHERE type = 200"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM competitions WHERE ended_at IS NULL AND kind = 'tournament'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM competitions WHERE ended_at IS NULL AND kind = 'special'"), 1);
    // Messages of type 20 count the starts. A second process that started the same competition
    // again would raise the count above 4.
    EXPECT_EQ(count("SELECT COUNT(*) FROM inbox_messages WHERE type = 20"), 4) << "two started, then two more";
    const std::int64_t next = RunningEvent(game::CompetitionKind::Tournament);
    EXPECT_NE(next, first);
    // A second filling of the same tournament would show as more than 45 bots.
    EXPECT_EQ(count("SELECT COUNT(*) FROM competition_bots WHERE event_id = " + std::to_string(next)), 45);
}

TEST_P(GameRoutes, ACompetitionOfTenThousandEntrantsEndsWithoutWritingTheirMessages) {
    constexpr std::int64_t ENTRANTS = 10'000;
    const std::int64_t tournament = RunningEvent(game::CompetitionKind::Tournament);
    {
        // The entrants are written straight to the score table in one transaction, which spares
        // ten thousand calls. Their ids need no accounts; only 1 and 2 have one. Scores run from 0
        // to 96 and factions from 1 to 3.
        sql::Transaction transaction(Db());
        sql::Statement& entrant = Db().Prepare(
            "INSERT INTO game_scores (event_id, user_id, score, faction, updated_at) VALUES (?, ?, ?, ?, 0)");
        for (std::int64_t user = 1; user <= ENTRANTS; ++user) {
            entrant.Bind(1, tournament).Bind(2, user).Bind(3, user % 97).Bind(4, 1 + user % 3).Run();
        }
        transaction.Commit();
    }
    // The commit is inside the measured part, so the time to write everything down counts too. The
    // time is recorded and printed but not checked, as it depends on the machine; what is checked
    // is that no message was written.
    const auto started = std::chrono::steady_clock::now();
    {
        sql::Transaction transaction(Db());
        EndEvents();
        transaction.Commit();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    RecordProperty("end_ms", static_cast<int>(took.count()));
    std::cout << "Ending a tournament of " << ENTRANTS << " entrants took " << took.count() << " ms\n";
    sql::Statement& told = Db().Prepare("SELECT COUNT(*) FROM inbox_messages WHERE type = 200");
    ASSERT_TRUE(told.Step());
    EXPECT_EQ(told.Int(0), 0) << "the end writes one row, whatever the number of entrants";
    told.Reset();

    // An entrant who reads the inbox finds the message once, and the prize waits for it.
    test::Envelopes platform;
    // The first read writes the message and the second must not add another, so the inbox holds
    // one entry both times.
    for (int read = 0; read < 2; ++read) {
        const JsonValue inbox = PostRaw("/inbox/v1.1/get", platform.Body({}, m_other), {});
        ASSERT_EQ(inbox["user"].AsArray()->size(), 1u) << JSON::Serialise(inbox);
        EXPECT_EQ(At(inbox["user"], 0)["event_id"].AsInt64(), tournament);
    }
    const JsonValue prize =
        PostRaw("/event/v1/get_ranked_reward", platform.Body({{"event_id", JsonValue(tournament)}}, m_other), {});
    EXPECT_GT(prize["rank"].AsInt(), 0) << JSON::Serialise(prize);
    // Player 1 is an entrant as well and has not opened the inbox, so nothing is written for them
    // although player 2 was told.
    EXPECT_EQ(Messages(Db(), 1, 200).size(), 0u) << "nor is anyone else told before they look";
}

TEST_P(GameRoutes, BoardsShowTheBestRowsAndThoseAroundThePlayerAsAFullSortPlacesThem) {
    // Four hundred players on a few scores, the bots' among them, so that ties with players and with bots decide
    // most places; half of them with a dungeon.
    for (const game::CompetitionKind kind : {game::CompetitionKind::Tournament, game::CompetitionKind::Special}) {
        const std::int64_t event = RunningEvent(kind);
        const std::int64_t now = Now();
        const std::optional<game::Competition> competition = game::RunningCompetition(Db(), kind, now);
        ASSERT_TRUE(competition);
        struct Row {
            std::int64_t id, score, faction;
            bool isBot;
            std::int64_t since;
        };
        std::vector<Row> rows;
        // The bots' scores are worked out at the same moment, now, that EventObject is given
        // below. Were the two times different, the progress and with it the order could differ.
        sql::Statement& bots =
            Db().Prepare("SELECT bot_id, final_score * ? / 1000, faction FROM competition_bots WHERE event_id = ?");
        bots.Bind(1, competition->Progress(now)).Bind(2, event);
        while (bots.Step()) {
            rows.push_back({bots.Int(0), bots.Int(1), bots.Int(2), true, 0});
        }
        bots.Reset();
        ASSERT_FALSE(rows.empty());
        const std::size_t botCount = rows.size();
        {
            sql::Transaction transaction(Db());
            sql::Statement& score = Db().Prepare(
                "INSERT INTO game_scores (event_id, user_id, score, faction, updated_at) VALUES (?, ?, ?, ?, ?)");
            sql::Statement& player = Db().Prepare(
                "INSERT INTO game_players (user_id, alias, level, faction, subscriber, dungeon, defence_power, "
                "dungeon_power, updated_at) VALUES (?, 'P', 7, ?, 1, '{}', 0, 0, 0) ON CONFLICT (user_id) DO NOTHING");
            // Every fourth player copies the score of a bot, which forces ties with bots; the
            // others get 0 to 4, which forces ties among players. User 13 gets score 3, faction 2
            // and time 1. The index is taken modulo botCount, so it always hits a bot although
            // players are added behind them.
            for (std::int64_t user = 10; user < 410; ++user) {
                const Row row{user, user % 4 == 0 ? rows[std::size_t(user) % botCount].score : user % 5, 1 + user % 3,
                              false, user % 3};
                score.Bind(1, event).Bind(2, row.id).Bind(3, row.score).Bind(4, row.faction).Bind(5, row.since).Run();
                // Players with even ids get a dungeon, which the check of "u" below relies on. In
                // the second round of the outer loop the same players exist already, hence the ON
                // CONFLICT clause.
                if (user % 2 == 0) {
                    player.Bind(1, user).Bind(2, row.faction).Run();
                }
                rows.push_back(row);
            }
            // Written here without the routes, so the count of players at each score is made as the store's
            // upgrade makes it.
            Db().Prepare("DELETE FROM game_score_counts WHERE event_id = ?").Bind(1, event).Run();
            Db().Prepare("INSERT INTO game_score_counts (event_id, faction, score, players) SELECT event_id, faction, "
                         "score, COUNT(*) FROM game_scores WHERE event_id = ? GROUP BY event_id, faction, score")
                .Bind(1, event)
                .Run();
            transaction.Commit();
        }
        for (const std::int64_t faction : {1, 2, 3}) {
            // A tournament has one board; the special event one for each faction.
            std::vector<Row> board;
            for (const Row& row : rows) {
                if (kind == game::CompetitionKind::Tournament || row.faction == faction) {
                    board.push_back(row);
                }
            }
            // Higher scores come first; at equal scores players come before bots, then the earlier
            // time, then the lower id. Users 13 and 18 both have 3 points: 18 has time 0 and 13
            // has time 1, so 18 is ahead, and a bot with 3 points is behind both.
            std::ranges::sort(board, [](const Row& a, const Row& b) {
                return std::tuple(-a.score, a.isBot, a.since, a.id) < std::tuple(-b.score, b.isBot, b.since, b.id);
            });
            std::vector<std::size_t> places;
            // Only players ask for a board, so the samples below are drawn from the players'
            // places. An index such as 19 means the twentieth player, whose rank is lower still
            // when bots stand ahead.
            for (std::size_t place = 0; place < board.size(); ++place) {
                if (!board[place].isBot) {
                    places.push_back(place);
                }
            }
            // The first player, players within the best rows and just past them, one far down and the last.
            for (const std::size_t at : {std::size_t(0), std::size_t(19), std::size_t(20), std::size_t(34),
                                         std::size_t(35), std::size_t(50), places.size() / 2, places.size() - 1}) {
                const std::size_t place = places[std::min(at, places.size() - 1)];
                const std::int64_t rank = std::int64_t(place) + 1;
                std::vector<std::int64_t> expected;
                for (std::int64_t shown = 1; shown <= std::min<std::int64_t>(35, std::int64_t(board.size())); ++shown) {
                    expected.push_back(shown);
                }
                // Besides the best 35, the 15 rows before and after the player are shown, without
                // repeating a row. At rank 20 nothing is added, as 20 + 15 is within 35. At rank
                // 25 rows 36 to 40 follow. At rank 60 rows 45 to 75 follow, and 36 to 44 are left
                // out.
                if (rank + 15 > 35) {
                    for (std::int64_t shown = std::max<std::int64_t>(35, rank - 16) + 1;
                         shown <= std::min<std::int64_t>(rank + 15, std::int64_t(board.size())); ++shown) {
                        expected.push_back(shown);
                    }
                }
                const JsonValue reply(game::EventObject(Db(), *competition, board[place].id, now));
                const JsonArray& lb = *reply["lb"].AsArray();
                ASSERT_EQ(lb.size(), expected.size()) << "rank " << rank;
                for (std::size_t i = 0; i < lb.size(); ++i) {
                    const Row& want = board[std::size_t(expected[i] - 1)];
                    EXPECT_EQ(lb[i]["rank"].AsInt64(), expected[i]) << "rank " << rank << ", row " << i;
                    EXPECT_EQ(lb[i]["id"].AsInt64(), want.id) << "rank " << rank << ", row " << i;
                    EXPECT_EQ(lb[i]["score"].AsInt64(), want.score);
                    EXPECT_EQ(lb[i].Find("u") != nullptr, !want.isBot && want.id % 2 == 0) << want.id;
                }
                EXPECT_EQ(reply["us"]["rank"].AsInt64(), rank);
                EXPECT_EQ(reply["us"]["id"].AsInt64(), board[place].id);
            }
            // The tournament's board ignores the faction, so another round would check the same
            // board again.
            if (kind == game::CompetitionKind::Tournament) {
                break;
            }
        }
    }
}

TEST_P(GameRoutes, FactionsTotalsAndRanksFollowEveryScoreAndAPlayerWhoChangesFaction) {
    const std::int64_t tournament = RunningEvent(game::CompetitionKind::Tournament);
    const std::int64_t now = Now();
    const std::optional<game::Competition> competition =
        game::RunningCompetition(Db(), game::CompetitionKind::Tournament, now);
    ASSERT_TRUE(competition);
    // Players 1, 3 and 17 begin in faction 1 and player 2 in faction 2. No score is written yet,
    // so the totals start from the bots alone.
    for (const std::int64_t user : {1, 2, 3, 17}) {
        Db().Prepare("INSERT INTO game_players (user_id, alias, level, faction, subscriber, dungeon, defence_power, "
                     "dungeon_power, updated_at) VALUES (?, 'P', 1, ?, 0, '{}', 0, 0, 0)")
            .Bind(1, user)
            .Bind(2, user == 2 ? 2 : 1)
            .Run();
    }
    const auto score = [&](std::int64_t user, std::int64_t points) {
        game::CountForFactions(Db(), {game::AddScore(Db(), tournament, user, points, now)});
    };
    // Players 1 and 17 share a row of faction 1's total; player 1 then moves to faction 3 with their score.
    score(1, 10);
    score(17, 6);
    score(2, 5);
    // The change is made in the player's row only; the count still has 10 points under faction 1.
    // The next score has to take them out there and put 14 into faction 3.
    Db().Prepare("UPDATE game_players SET faction = 3 WHERE user_id = 1").Run();
    score(1, 4);
    // Adding 0 must leave the total as it is and not count player 2 twice.
    score(2, 0);
    // A raided player without a score enters the board at 0.
    game::CountForFactions(Db(), {game::CountRaid(Db(), 3, tournament, now)});

    // Set to 0 first, because the query gives no row for a faction without bots.
    std::array<std::int64_t, 3> bots{};
    sql::Statement& botTotals = Db().Prepare(
        "SELECT faction, SUM(final_score * ? / 1000) FROM competition_bots WHERE event_id = ? GROUP BY faction");
    botTotals.Bind(1, competition->Progress(now)).Bind(2, tournament);
    while (botTotals.Step()) {
        bots[std::size_t(botTotals.Int(0) - 1)] = botTotals.Int(1);
    }
    botTotals.Reset();
    const std::array<std::int64_t, 3> totals = game::FactionTotals(Db(), *competition, now);
    // What remains without the bots is 6 for player 17, 5 for player 2, and 10 + 4 = 14 for player
    // 1 in the new faction. Player 3 adds 0.
    EXPECT_EQ(totals[0] - bots[0], 6);
    EXPECT_EQ(totals[1] - bots[1], 5);
    EXPECT_EQ(totals[2] - bots[2], 14);

    // Ranks count the players and bots ahead, whatever faction a player scored under before.
    const auto botsAbove = [&](std::int64_t score) {
        // Only bots with more points are counted, not those level with the player, since a player
        // goes before a bot at equal scores.
        sql::Statement& above =
            Db().Prepare("SELECT COUNT(*) FROM competition_bots WHERE event_id = ? AND final_score * ? / 1000 > ?");
        above.Bind(1, tournament).Bind(2, competition->Progress(now)).Bind(3, score);
        const std::int64_t count = above.Step() ? above.Int(0) : -1;
        above.Reset();
        return count;
    };
    // The first number is the place among the players, whose scores are 14, 6, 5 and 0; the bots
    // ahead are added to it. Player 17 has one player ahead and so stands at 2 plus the bots above
    // 6.
    const std::pair<std::int64_t, std::int64_t> expected[] = {
        {1, 1 + botsAbove(14)}, {17, 2 + botsAbove(6)}, {2, 3 + botsAbove(5)}, {3, 4 + botsAbove(0)}};
    for (const auto& [user, rank] : expected) {
        const std::optional<game::Standing> standing = game::StandingOf(Db(), *competition, user, now);
        ASSERT_TRUE(standing) << user;
        EXPECT_EQ(standing->rank, rank) << user;
    }
}

TEST_P(GameRoutes, TwoFirstScoresOfOnePlayerAtOnceLeaveTheCountsAsTheScore) {
    // The same player scores on two machines at once, both before they had a row on the board: the second waits for
    // the first's row and then adds to it, and the count of players at each score holds the player once.
    const std::int64_t tournament = RunningEvent(game::CompetitionKind::Tournament);
    const std::int64_t now = Now();
    Db().Prepare("INSERT INTO game_players (user_id, alias, level, faction, subscriber, dungeon, defence_power, "
                 "dungeon_power, updated_at) VALUES (5, 'P', 1, 1, 0, '{}', 0, 0, 0)")
        .Run();
    const std::unique_ptr<sql::Connection> first = sql::Connect(m_local->store.GetLocation());
    // The transaction stays open with the player's first row in it, so the other connection meets
    // a row that is written but not committed.
    sql::Transaction holding(*first);
    game::CountForFactions(*first, {game::AddScore(*first, tournament, 5, 3, now)});
    std::thread second([&] {
        const std::unique_ptr<sql::Connection> own = sql::Connect(m_local->store.GetLocation());
        sql::Transaction transaction(*own);
        game::CountForFactions(*own, {game::AddScore(*own, tournament, 5, 2, now)});
        transaction.Commit();
    });
    // Gives the second writer time to reach the held row. The result has to be the same if it
    // comes later, as 3 + 2 makes 5 either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holding.Commit();
    second.join();

    // Counts that fell back to 0 may stay in the table, such as the one for score 3 after the
    // player moved on to 5, so they are left out.
    sql::Statement& counts = Db().Prepare(
        "SELECT faction, score, players FROM game_score_counts WHERE event_id = ? AND players <> 0 ORDER BY score");
    counts.Bind(1, tournament);
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> held;
    while (counts.Step()) {
        held.emplace_back(counts.Int(0), counts.Int(1), counts.Int(2));
    }
    counts.Reset();
    // One player of faction 1 at score 5. If both writers had taken themselves for the first, the
    // player would be counted at two scores or twice at one.
    EXPECT_EQ(held, (std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>>{{1, 5, 1}}));
    const std::optional<game::Competition> competition =
        game::RunningCompetition(Db(), game::CompetitionKind::Tournament, now);
    ASSERT_TRUE(competition);
    sql::Statement& bots =
        Db().Prepare("SELECT COALESCE(SUM(final_score * ? / 1000), 0) FROM competition_bots WHERE event_id = ? AND "
                     "faction = 1");
    bots.Bind(1, competition->Progress(now)).Bind(2, tournament);
    ASSERT_TRUE(bots.Step());
    EXPECT_EQ(game::FactionTotals(Db(), *competition, now)[0] - bots.Int(0), 5);
    bots.Reset();
}

/// An assault's score as the game sends it, named or not, to the special event that runs; and the player's score on
/// that board from the reply.
JsonObject Assault(std::int64_t event, int points, std::optional<JsonValue> name = std::nullopt) {
    JsonObject args{{"event_id", JsonValue(event)}, {"score", JsonValue(points)}};
    // An absent name and a name that is null are different requests: the first sends no member,
    // the second sends one with a null value, which has to be refused.
    if (name) {
        args["assault_id"] = std::move(*name);
    }
    return args;
}
std::optional<int> BoardScore(const JsonValue& reply) {
    // A refused call gives no value, which equals no number, so comparing with an expected score
    // also checks that the call succeeded.
    return reply["event_data"]["us"]["score"].AsInt();
}

TEST_P(GameRoutes, ANamedAssaultCountsOnceHoweverOftenItIsSentAndAnUnnamedOneEveryTime) {
    Call("/2/user/update", FullDungeon());
    Call("/2/user/update", SecondDungeon(), m_other);
    const std::int64_t special = RunningEvent(game::CompetitionKind::Special);
    const std::string run = "0f6c2a9e-41d3-4b8e-9a57-c3d2e1f0a9b8";
    const JsonValue first = Call("/4/event/update_pve_score", Assault(special, 40, JsonValue(run + "-0")));
    ASSERT_EQ(BoardScore(first), 40) << JSON::Serialise(first);
    // Sent again after its answer was lost: the first answer, and nothing added, whatever the copy says.
    EXPECT_EQ(Call("/4/event/update_pve_score", Assault(special, 40, JsonValue(run + "-0"))), first);
    // This copy differs in event and points and still gets the first answer: the name alone
    // decides.
    EXPECT_EQ(Call("/4/event/update_pve_score", Assault(-1, 7, JsonValue(run + "-0"))), first);
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 5, JsonValue(run + "-1")))), 45);
    // 64 characters is the longest name accepted; 65 are refused below. The board goes from 45 to
    // 46.
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 1, JsonValue(std::string(64, 'a'))))), 46);
    // Unnamed, as from a run saved before runs had names, each copy counts.
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 1))), 47);
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 1))), 48);
    // A name is the player's own: another player's assault of that name is another.
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 3, JsonValue(run + "-0")), m_other)), 3);

    const std::string before = GameRecords();
    // Names that are empty, too long, or hold a space, a quote, a line break or letters outside
    // ASCII, and then values that are not text at all.
    const JsonValue malformed[] = {JsonValue(""),      JsonValue(std::string(65, 'a')), JsonValue("a b"),
                                   JsonValue("x';--"), JsonValue("gr\xc3\xbc\xc3\x9f"), JsonValue("a\nb"),
                                   JsonValue(7),       JsonValue(JsonArray()),          JsonValue()};
    for (const JsonValue& name : malformed) {
        EXPECT_EQ(ErrorCode(Call("/4/event/update_pve_score", Assault(special, 9, name))), 1003)
            << JSON::Serialise(name);
    }
    // A score refused for its event leaves its name free for when it is sent where it counts.
    EXPECT_EQ(ErrorCode(Call("/4/event/update_pve_score", Assault(special + 1000, 9, JsonValue(run + "-2")))), 1003);
    EXPECT_EQ(GameRecords(), before) << "a refused score changes nothing";
    // The refused call with this name was for an event that does not exist. Now it counts, and 48
    // + 2 = 50; had the refusal kept the name, the old answer would come back instead.
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(special, 2, JsonValue(run + "-2")))), 50);

    // Once the event has ended, a copy of a counted assault still gets its answer, and counts on no other board.
    EndEvents();
    ASSERT_NE(RunningEvent(game::CompetitionKind::Special), special);
    EXPECT_EQ(Call("/4/event/update_pve_score", Assault(-1, 5, JsonValue(run + "-1")))["event_data"]["id"].AsInt64(),
              special);
    // A board of 4 shows that the copy sent just before, which was answered from the old event,
    // added none of its 5 points here.
    EXPECT_EQ(BoardScore(Call("/4/event/update_pve_score", Assault(-1, 4, JsonValue(run + "-3")))), 4)
        << "the next event's board had nothing of the copy";

    // The names are forgotten after some days, and not before.
    RouteTable table;
    // A table of its own, filled as the server fills its table, gives access to the routines, so
    // they can be run for any chosen time without moving the clock.
    AddAllRoutes(table);
    const auto counted = [&] {
        sql::Statement& rows = Db().Prepare("SELECT COUNT(*) FROM game_counted_assaults");
        const std::int64_t found = rows.Step() ? rows.Int(0) : -1;
        rows.Reset();
        return found;
    };
    const std::int64_t kept = counted();
    // Six names were counted: player 1's -0, -1, -2 and -3 and the one of 64 letters, and player
    // 2's -0. Unnamed and refused assaults leave no row.
    ASSERT_EQ(kept, 6);
    ServerSettings settings;
    // The order matters: at 29 days all rows must still be there, and at 31 days they must be
    // gone. Run the other way round, the first pass would leave nothing for the second to find.
    for (const auto& [days, left] : {std::pair{29, kept}, std::pair{31, std::int64_t(0)}}) {
        for (const RoutineHandler& routine : table.Routines()) {
            routine(Db(), settings, Now() + days * 24 * 3600);
        }
        EXPECT_EQ(counted(), left) << days << " days on";
    }
}

TEST_P(GameRoutes, TwoCopiesOfANamedAssaultAtOnceCountOnce) {
    if (GetParam() == sql::Backend::Sqlite) {
        GTEST_SKIP() << "SQLite lets one writer in at a time: a copy runs once the other has committed.";
    }
    Call("/2/user/update", FullDungeon());
    const std::int64_t special = RunningEvent(game::CompetitionKind::Special);
    // One copy, at another process, has counted the assault and not yet committed.
    const std::unique_ptr<sql::Connection> first = sql::Connect(m_local->store.GetLocation());
    sql::Transaction holding(*first);
    // Does by hand what the route does for an assault: the score, its count, and then the name
    // with its answer, all in one transaction that stays open.
    game::CountForFactions(*first, {game::AddScore(*first, special, 1, 40, Now())});
    const std::string answer = JSON::Serialise(JsonValue(JsonObject{
        {"event_data",
         JsonValue(JsonObject{{"id", JsonValue(special)}, {"us", JsonValue(JsonObject{{"score", JsonValue(40)}})}})}}));
    first->Prepare("INSERT INTO game_counted_assaults (user_id, assault_id, counted_at, reply) VALUES (1, 'r-0', ?, ?)")
        .Bind(1, Now())
        .Bind(2, answer)
        .Run();
    std::atomic<bool> answered = false;
    JsonValue copy;
    // The call is made from another thread because it has to block. The main thread keeps away
    // from the copy until join, which makes the reply safe to read.
    std::thread second([&] {
        copy = Call("/4/event/update_pve_score", Assault(special, 40, JsonValue("r-0")));
        answered = true;
    });
    // Long enough for a call that did not wait to have answered; the flag would then be set and
    // the next check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(answered.load()) << "the copy waits for the first to commit";
    holding.Commit();
    second.join();
    // The copy gets the stored answer word for word, which shows that it read the first writer's
    // row after the commit and did not work out an answer itself.
    EXPECT_EQ(JSON::Serialise(copy), answer);
    sql::Statement& score = Db().Prepare("SELECT score FROM game_scores WHERE event_id = ? AND user_id = 1");
    score.Bind(1, special);
    ASSERT_TRUE(score.Step());
    // 40 and not 80: the copy added nothing.
    EXPECT_EQ(score.Int(0), 40);
    score.Reset();
}

TEST_P(GameRoutes, WritersThatEachTakeAMessageNumberDoNotWaitForEachOther) {
    if (GetParam() == sql::Backend::Sqlite) {
        GTEST_SKIP() << "SQLite lets one writer in at a time, whatever it writes.";
    }
    // The first writer holds its transaction open with a message number taken; the second must still get through.
    const std::unique_ptr<sql::Connection> first = sql::Connect(m_local->store.GetLocation());
    sql::Transaction holding(*first);
    const std::int64_t held = PostMessage(*first, {.userId = 1, .type = 100}, Now());
    // 0 stands for "no number yet", so the waiting loop and the check can both use the value
    // itself as the signal.
    std::atomic<std::int64_t> other = 0;
    std::thread second([&] {
        const std::unique_ptr<sql::Connection> own = sql::Connect(m_local->store.GetLocation());
        sql::Transaction transaction(*own);
        other = PostMessage(*own, {.userId = 2, .type = 100}, Now());
        transaction.Commit();
    });
    // The wait has a limit, so a writer that is blocked makes the test fail after ten seconds and
    // not hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (other == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // EXPECT and not ASSERT: a return at this point would destroy a thread that is still running,
    // which ends the whole program. The commit below frees a blocked writer, so the join comes
    // back in either case.
    EXPECT_NE(other.load(), 0) << "the second writer waited for the first one's commit";
    holding.Commit();
    second.join();
    EXPECT_NE(other.load(), held);
}

TEST(Competitions, TournamentsRunThreeDaysToAWednesdayThenFourToASunday) {
    // 2026-12-30 is a Wednesday.
    constexpr std::int64_t WEDNESDAY_NOON = 1798632000;
    constexpr std::int64_t DAY = 86400;
    struct Case {
        std::int64_t at, start, end;
    };
    // A period includes its first second and excludes its last: one second before Wednesday noon
    // still belongs to the three days before, and noon itself opens the four that follow. Three
    // and four days make a week, so the pattern keeps its weekdays. Time 0 is a Thursday at
    // midnight, twelve hours into a period that started on Wednesday, so its start is negative and
    // the division has to round down there.
    const Case cases[] = {
        {WEDNESDAY_NOON - 1, WEDNESDAY_NOON - 3 * DAY, WEDNESDAY_NOON},
        {WEDNESDAY_NOON, WEDNESDAY_NOON, WEDNESDAY_NOON + 4 * DAY},
        {WEDNESDAY_NOON + 4 * DAY - 1, WEDNESDAY_NOON, WEDNESDAY_NOON + 4 * DAY},
        {WEDNESDAY_NOON + 4 * DAY, WEDNESDAY_NOON + 4 * DAY, WEDNESDAY_NOON + 7 * DAY},
        {0, -12 * 3600, 3 * DAY + 12 * 3600},
    };
    for (const Case& c : cases) {
        const game::Period period = game::PeriodAt(c.at);
        EXPECT_EQ(period.startsAt, c.start) << c.at;
        EXPECT_EQ(period.endsAt, c.end) << c.at;
    }
}

TEST_P(GameRoutes, SavedGamesAreKeptOnlyBehindTheirSwitch) {
    const JsonObject profile{{"profile", JsonValue("{\"level\": 3}")}};
    // The same profile is refused here and accepted after the switch is set, so the switch is what
    // decides.
    EXPECT_EQ(ErrorCode(Call("/user/profile", profile)), 1003);
    m_local->server.Settings().acceptProfiles = true;
    EXPECT_FALSE(ErrorCode(Call("/user/profile", profile)));
    EXPECT_FALSE(ErrorCode(Call("/user/profile_loss", profile)));
    // 600 KiB is over the limit for a saved game, and the count below shows that it was not kept.
    EXPECT_EQ(ErrorCode(Call("/user/profile", {{"profile", JsonValue(std::string(600 * 1024, 'x'))}})), 1003);
    sql::Statement& kept = Db().Prepare("SELECT COUNT(*) FROM game_profiles WHERE user_id = 1");
    ASSERT_TRUE(kept.Step());
    // One row from each of the two routes: a save and a reported loss are both kept, and the
    // second does not replace the first.
    EXPECT_EQ(kept.Int(0), 2);
    kept.Reset();
}

// Runs each TEST_P of the fixture once for SQLite and once for PostgreSQL, so their SQL has to
// work on both. The plain TEST cases need no store and run once.
INSTANTIATE_TEST_SUITE_P(Server, GameRoutes, ::testing::Values(sql::Backend::Sqlite, sql::Backend::Postgres),
                         test::BackendName);

} // namespace
} // namespace vusk::server
