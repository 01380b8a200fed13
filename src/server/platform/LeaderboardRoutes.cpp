/*
 * Keeps one best score for each player on each board and serves boards by rank. Ranks aren't
 * stored: RANKED_ROWS works them out at each read, and the queries built around it either filter
 * its result or cut it to the best rows. Posting writes only when the score beats the stored one,
 * then reads the player's place back. Reading picks its rows by the kind asked for and passes each
 * through Row, which adds the name and the optional extras.
 */
#include "server/platform/PlatformRoutes.h"

#include "server/platform/Inbox.h"

#include <algorithm>

namespace vusk::server {
namespace {

// Serves as the most ranks looked up, the largest max_results and the value used when none is
// given.
constexpr std::int64_t MAX_ROWS = 100;
constexpr std::size_t MAX_NAME_BYTES = 64;

/// The rows of a board, best first, with their ranks: of two equal scores, the one reached first ranks higher.
constexpr const char* RANKED_ROWS =
    "SELECT user_id, score, metadata, RANK() OVER (ORDER BY score DESC, updated_at, user_id) AS place "
    "FROM leaderboard_scores WHERE board = ?";

// Gives nothing for a missing name, an empty one or one above 64 bytes, so the routes need a
// single check. The length is in bytes, so letters outside ASCII use it up faster.
std::optional<std::string> BoardName(const JsonValue& boards) {
    const std::optional<std::string> name = boards["name"].AsString();
    return name && !name->empty() && name->size() <= MAX_NAME_BYTES ? name : std::nullopt;
}

/// What a read asks to come with each row besides the score.
struct RowExtras {
    bool metadata = false;
    bool publicState = false;
};

// Expects the columns in the order of RANKED_ROWS: user, score, metadata, place. It reads the
// current row without stepping, as the caller's loop does that, and runs its own queries while
// that loop is still open.
JsonObject Row(sql::Connection& connection, sql::Statement& rows, RowExtras extras) {
    JsonObject row;
    const std::int64_t user = rows.Int(0);
    row["user_id"] = JsonValue(user);
    row["score"] = JsonValue(rows.Int(1));
    row["alias"] = JsonValue(UserAlias(connection, user));
    row["rank"] = JsonValue(rows.Int(3));
    if (extras.metadata && !rows.IsNull(2)) {
        row["score_metadata"] = JsonValue(rows.Text(2));
    }
    // The text that a player publishes for everyone to read, when it has one.
    if (extras.publicState) {
        sql::Statement& state = connection.Prepare("SELECT state FROM public_user_states WHERE user_id = ?");
        state.Bind(1, user);
        if (state.Step()) {
            row["public_state"] = JsonValue(state.Text(0));
        }
        // Done whether or not a row was found, so that the statement isn't left open while the
        // caller goes on to its next row.
        state.Reset();
    }
    return row;
}

} // namespace

void AddLeaderboardRoutes(RouteTable& routes) {
    routes.AddPlatform("/leaderboards/post", SessionUse::Required, [](PlatformCall& call) {
        const JsonValue& boards = call.Msg()["leaderboards"];
        const std::optional<std::string> name = BoardName(boards);
        const std::optional<std::int64_t> score = boards["score"].AsInt64();
        if (!name) {
            return Reply::Fail(PlatformError::LeaderboardInvalid, "A leaderboard is named by a short text.");
        }
        if (!score) {
            return Reply::Fail(PlatformError::LeaderboardScoreNotANumber, "The score is not a whole number.");
        }
        const std::optional<std::string> metadata = boards["score_metadata"].AsString();
        // The WHERE on the update lets only a higher score through. An equal one leaves updated_at
        // alone too, which keeps the earlier player's place in a tie. With 500 stored, posting 400
        // or 500 changes no row, while 600 changes one.
        sql::Statement& keep = call.Db().Prepare(
            "INSERT INTO leaderboard_scores (board, user_id, score, metadata, updated_at) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (board, user_id) DO UPDATE SET score = excluded.score, metadata = excluded.metadata, "
            "updated_at = excluded.updated_at WHERE excluded.score > leaderboard_scores.score");
        keep.Bind(1, *name).Bind(2, *call.UserId()).Bind(3, *score);
        // Metadata above 1024 bytes is dropped and stored as NULL; the score still counts.
        if (metadata && metadata->size() <= 1024) {
            keep.Bind(4, *metadata);
        } else {
            keep.BindNull(4);
        }
        // One changed row means a first score or a better one, so the count of rows doubles as the
        // answer to whether this is a high score.
        const bool highScore = keep.Bind(5, call.Now()).Run() == 1;

        // The filter on the player must stay outside the ranked query. Inside it, the ranking
        // would see that player's row alone and always give place 1.
        sql::Statement& mine =
            call.Db()
                .Prepare(std::string("SELECT score, place FROM (") + RANKED_ROWS + ") AS ranked WHERE user_id = ?")
                .Bind(1, *name);
        mine.Bind(2, *call.UserId());
        JsonObject submission;
        submission["name"] = JsonValue(*name);
        if (mine.Step()) {
            submission["rank"] = JsonValue(mine.Int(1));
            submission["highscore"] = JsonValue(highScore);
            // This is the stored best, not what was just posted: after 400 against a stored 500,
            // the reply says 500 with highscore false.
            submission["score"] = JsonValue(mine.Int(0));
        }
        mine.Reset();
        JsonObject reply;
        reply["submissions"] = JsonValue(JsonArray{JsonValue(std::move(submission))});
        return Reply::Ok(std::move(reply));
    });

    routes.AddPlatform(
        "/leaderboards/get", SessionUse::Required,
        [](PlatformCall& call) {
            const JsonValue& boards = call.Msg()["leaderboards"];
            const std::optional<std::string> name = BoardName(boards);
            const std::string type = boards["type"].AsString().value_or("all");
            if (!name) {
                return Reply::Fail(PlatformError::LeaderboardInvalid, "A leaderboard is named by a short text.");
            }
            const RowExtras extras{.metadata = boards["score_metadata"].AsBool().value_or(false),
                                   .publicState = boards["with_states"].AsBool().value_or(false)};
            JsonArray rows;
            if (type == "ranks") {
                const JsonArray* ranks = boards["ranks"].AsArray();
                // A missing list makes the condition false at once and gives an empty board, not a
                // failure. Ranks after the first hundred are ignored.
                for (std::size_t index = 0; ranks && index < ranks->size() && index < MAX_ROWS; ++index) {
                    sql::Statement& at =
                        call.Db()
                            .Prepare(std::string("SELECT * FROM (") + RANKED_ROWS + ") AS ranked WHERE place = ?")
                            .Bind(1, *name);
                    // An entry that is not a whole number is looked up as place 0, which finds no
                    // row because ranks start at 1.
                    at.Bind(2, (*ranks)[index].AsInt64().value_or(0));
                    while (at.Step()) {
                        rows.emplace_back(Row(call.Db(), at, extras));
                    }
                }
            } else if (type == "all" || type == "all_top" || type == "user_and_friends") {
                // Players have no friends on this platform yet, so the player's own row is all that the last kind
                // finds; the other two give the best rows.
                const std::int64_t limit =
                    std::clamp<std::int64_t>(boards["max_results"].AsInt64().value_or(MAX_ROWS), 1, MAX_ROWS);
                // The player's own row needs the ranked query wrapped, for the same reason as when
                // posting. The best rows can have the order and limit appended directly, since the
                // ranks are worked out before LIMIT cuts the result. The limit is held between 1
                // and 100, so 0 asks for one row and 500 for a hundred.
                sql::Statement& top =
                    type == "user_and_friends"
                        ? call.Db()
                              .Prepare(std::string("SELECT * FROM (") + RANKED_ROWS + ") AS ranked WHERE user_id = ?")
                              .Bind(1, *name)
                              .Bind(2, *call.UserId())
                        : call.Db()
                              .Prepare(std::string(RANKED_ROWS) + " ORDER BY score DESC, updated_at, user_id LIMIT ?")
                              .Bind(1, *name)
                              .Bind(2, limit);
                while (top.Step()) {
                    rows.emplace_back(Row(call.Db(), top, extras));
                }
            } else {
                return Reply::Fail(PlatformError::LeaderboardInvalid, "There is no such kind of read.");
            }
            JsonObject reply;
            reply["leaderboard"] = JsonValue(std::move(rows));
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);
}

} // namespace vusk::server
