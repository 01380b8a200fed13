/*
 * Registers the admin commands, each as a name, a usage text and a handler that gets its
 * arguments, settings and database from an AdminCall. Handlers that take arguments check them
 * before they change anything, and answer bad ones with a failed Reply. Changes to the clock or to
 * competitions are followed by a fresh look at the state, which becomes the reply. Commands that
 * shut a player out work through EndSessions, and the competition steps need a content folder.
 */
#include "server/admin/AdminCommands.h"

#include "base/Json.h"
#include "server/Clock.h"
#include "server/Server.h"
#include "server/Sessions.h"
#include "server/game/Competition.h"
#include "server/game/GameTables.h"
#include "server/platform/Inbox.h"

#include <charconv>
#include <unistd.h>

namespace vusk::server {
namespace {

// Shared by `status` and `clock`, so that both report the same fields. If the clock stands at 1000
// while the system is at 1060, offset_seconds is -60, and a minute later -120; a clock that runs
// reports its stored offset instead.
JsonObject ClockState(sql::Connection& connection) {
    const ServerClock clock = ReadServerClock(connection);
    JsonObject state;
    state["utc"] = JsonValue(clock.seconds);
    // While the clock stands, how far it stands from the system's time, which grows by the second.
    state["offset_seconds"] = JsonValue(clock.stands ? clock.seconds - SystemSeconds() : ClockOffset(connection));
    state["stands"] = JsonValue(clock.stands);
    return state;
}

// Takes the text only if all of it is one number: from_chars stops at the x of "12x" without an
// error, so the end is compared too. Empty text, a leading plus or space, and a number too large
// for 64 bits are refused. `into` may have been written even when the result is false, as with the
// 12 of "12x".
bool ParseWhole(const std::string& text, std::int64_t& into) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

void AddAdminCommands(RouteTable& routes) {
    routes.AddAdmin("status", "status: what the server serves with, and its clock", [](AdminCall& call) {
        const ServerSettings& settings = call.Settings();
        JsonObject status = ClockState(call.Db());
        status["pid"] = JsonValue(static_cast<std::int64_t>(::getpid()));
        // Any backend other than Postgres is reported as sqlite.
        status["store"] = JsonValue(call.Db().Kind() == sql::Backend::Postgres ? "postgresql" : "sqlite");
        status["listen"] = JsonValue(settings.listenHost + ":" + std::to_string(settings.listenPort));
        status["tls"] = JsonValue(settings.secure);
        status["allow_admin"] = JsonValue(settings.allowAdmin);
        return Reply::Ok(std::move(status));
    });

    routes.AddAdmin("clock",
                    "clock [+3d | -1h | +90s | stand | reset]: moves the clock that every route reads, stops it at "
                    "the present moment so that only moves change it, or returns it to the system's time",
                    [](AdminCall& call) {
                        const std::vector<std::string>& args = call.Args();
                        if (args.size() > 1) {
                            return Reply::Fail(PlatformError::Unknown, "The clock takes one move at a time.");
                        }
                        // Without an argument nothing moves, and the command only reports the
                        // clock.
                        if (args.size() == 1) {
                            if (args[0] == "reset") {
                                ResetClock(call.Db());
                            } else if (args[0] == "stand") {
                                StandClock(call.Db());
                            } else if (const std::optional<std::int64_t> move = ParseClockMove(args[0])) {
                                MoveClock(call.Db(), *move);
                            } else {
                                return Reply::Fail(
                                    PlatformError::Unknown,
                                    "The clock takes a move (a sign, a number and s, m, h or d, as in +3d), "
                                    "stand or reset.");
                            }
                            // Competitions whose time is up end at once, and the next begin.
                            if (!call.Settings().contentDir.empty()) {
                                // The time is read after the change above, so competitions are
                                // brought to the new time, not the old one. This follows `stand`
                                // and `reset` as well as a move.
                                game::AdvanceCompetitions(call.Db(), TablesOf(call.Settings().contentDir),
                                                          ServerSeconds(call.Db()));
                            }
                        }
                        return Reply::Ok(ClockState(call.Db()));
                    });

    // The game's recovery from an ended session is tested with this: its next call is answered as expired.
    routes.AddAdmin("expire-session", "expire-session PLAYER: ends every session of the player, as time would",
                    [](AdminCall& call) {
                        const std::vector<std::string>& args = call.Args();
                        std::int64_t player = 0;
                        // The order matters: the count guards args[0], and UserExists needs the
                        // number that ParseWhole has filled in.
                        if (args.size() != 1 || !ParseWhole(args[0], player) || !UserExists(call.Db(), player)) {
                            return Reply::Fail(PlatformError::Unknown, "Name one player by their number.");
                        }
                        // The rows stay with their end set to the present, so FindSession answers
                        // Expired for them and not Unknown.
                        EndSessions(call.Db(), player);
                        JsonObject done;
                        done["player"] = JsonValue(player);
                        return Reply::Ok(std::move(done));
                    });

    routes.AddAdmin("end-event", "end-event: ends the running tournament and special event now; the next begin",
                    [](AdminCall& call) {
                        if (!call.Args().empty()) {
                            return Reply::Fail(PlatformError::Unknown, "end-event takes nothing more.");
                        }
                        if (call.Settings().contentDir.empty()) {
                            return Reply::Fail(PlatformError::Unknown, "This server runs without the game's content.");
                        }
                        // One reading of the clock serves both the ending and the search below, so
                        // no second can pass between them.
                        const std::int64_t now = ServerSeconds(call.Db());
                        game::EndCompetitionsNow(call.Db(), TablesOf(call.Settings().contentDir), now);
                        JsonObject running;
                        for (const auto kind : {game::CompetitionKind::Tournament, game::CompetitionKind::Special}) {
                            const auto next = game::RunningCompetition(call.Db(), kind, now);
                            running[kind == game::CompetitionKind::Tournament ? "tournament" : "special"] =
                                JsonValue(next ? next->eventId : -1);
                        }
                        return Reply::Ok(std::move(running));
                    });

    // Tools that speak the protocols need these; whoever can read the server's folder can read them anyway.
    // A barred player's sessions end at once, and every log-in is refused until the player is let back.
    routes.AddAdmin(
        "ban", "ban PLAYER | ban PLAYER off: bars the player from logging in, or lets them back", [](AdminCall& call) {
            const std::vector<std::string>& args = call.Args();
            std::int64_t player = 0;
            // Only the exact word counts: "ban 7 on" has two arguments but is no lift, so the test
            // below refuses it. The same test refuses an empty list before args[0] is read.
            const bool lift = args.size() == 2 && args[1] == "off";
            if ((args.size() != 1 && !lift) || !ParseWhole(args[0], player) || !UserExists(call.Db(), player)) {
                return Reply::Fail(PlatformError::Unknown,
                                   "Name one player by their number, and \"off\" to let them back.");
            }
            if (lift) {
                // Lifting a ban that is not there deletes nothing and still succeeds. Sessions
                // that the ban ended stay ended, so the player has to log in again.
                call.Db().Prepare("DELETE FROM banned_users WHERE user_id = ?").Bind(1, player).Run();
            } else {
                // Barring a player twice keeps the first banned_at, but the sessions are ended
                // each time. banned_at follows the server's clock, which testers can move, while
                // EndSessions goes by the system's time.
                call.Db()
                    .Prepare("INSERT INTO banned_users (user_id, banned_at) VALUES (?, ?) "
                             "ON CONFLICT (user_id) DO NOTHING")
                    .Bind(1, player)
                    .Bind(2, ServerSeconds(call.Db()))
                    .Run();
                EndSessions(call.Db(), player);
            }
            JsonObject done;
            done["player"] = JsonValue(player);
            // Tells what was asked for, without reading the table again.
            done["banned"] = JsonValue(!lift);
            return Reply::Ok(std::move(done));
        });

    routes.AddAdmin("keys", "keys: the application key and the signing values, as JSON", [](AdminCall& call) {
        // The text is parsed again so that the reply carries the values as JSON members and not as
        // one quoted string. If it does not parse to an object, the reply is an empty one.
        JsonValue secrets = JSON::Deserialise(call.Settings().secrets.ToJson());
        return Reply::Ok(secrets.AsObject() ? *secrets.AsObject() : JsonObject());
    });
}

} // namespace vusk::server
