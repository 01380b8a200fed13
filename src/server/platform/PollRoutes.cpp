/*
 * Lists the polls that are open, stores each player's vote and reports counts. A poll is found by
 * its event_id; its questions and each vote are stored as JSON text, a vote being an object from
 * question name to the index of the chosen response. The voting, results and status routes all
 * answer through Results and differ only in which votes they hand it: the one just cast,
 * everyone's, or one player's.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/DateTime.h"
#include "base/Json.h"

namespace vusk::server {
namespace {

// The "s" format carries no time zone, so the Z is added to mark the time as UTC: 0 becomes
// 1970-01-01T00:00:00Z.
std::string DateText(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(static_cast<double>(seconds)).ToString("s") + "Z";
}

/// A poll's questions as stored: [{"language", "name", "responses": [texts]}].
JsonArray Questions(sql::Connection& connection, std::int32_t eventId) {
    sql::Statement& poll = connection.Prepare("SELECT questions FROM polls WHERE event_id = ?").Bind(1, eventId);
    if (!poll.Step()) {
        return {};
    }
    // The text is parsed into a value of its own before the reset, as the row can't be read after
    // it.
    JsonValue questions = JSON::Deserialise(poll.Text(0));
    poll.Reset();
    // Stored text that is not an array counts as a poll without questions.
    return questions.AsArray() ? std::move(*questions.AsArray()) : JsonArray();
}

// Questions gives an empty list both for a missing poll and for one without questions, so the
// routes ask here first to tell the two apart.
bool PollExists(sql::Connection& connection, std::int32_t eventId) {
    sql::Statement& poll = connection.Prepare("SELECT 1 FROM polls WHERE event_id = ?").Bind(1, eventId);
    const bool found = poll.Step();
    poll.Reset();
    return found;
}

/// The questions, each with one count for each of its responses, under the first member of the reply.
Reply Results(const JsonArray& questions, const std::vector<JsonObject>& votes) {
    JsonArray results;
    for (const JsonValue& question : questions) {
        const JsonArray* responses = question["responses"].AsArray();
        const std::string name = question["name"].AsString().value_or("");
        // One zero for each response, in the same order, so that a choice is the index of its own
        // count. A question without responses gets an empty list, and no choice is then in range.
        JsonArray counts(responses ? responses->size() : 0, JsonValue(0));
        for (const JsonObject& vote : votes) {
            const std::optional<int> choice = MemberOf(vote, name).AsInt();
            // With three responses, 0 to 2 are counted, while 3 and -1 are passed over. The test
            // for negatives must come before the cast, which would turn -1 into a huge number.
            if (choice && *choice >= 0 && static_cast<std::size_t>(*choice) < counts.size()) {
                counts[*choice] = JsonValue(*counts[*choice].AsInt64() + 1);
            }
        }
        // The counts are added to a copy of the whole question, so its language, name and
        // responses go back to the client with them.
        JsonObject result = question.AsObject() ? *question.AsObject() : JsonObject();
        result["results"] = JsonValue(std::move(counts));
        results.emplace_back(std::move(result));
    }
    JsonObject reply;
    reply["results"] = JsonValue(std::move(results));
    return Reply::Ok(std::move(reply));
}

// Takes the vote from the first column and reads the rows to their end, skipping any that doesn't
// hold a JSON object. No rows give an empty list, from which Results makes counts of 0.
std::vector<JsonObject> Votes(sql::Statement& rows) {
    std::vector<JsonObject> votes;
    while (rows.Step()) {
        JsonValue vote = JSON::Deserialise(rows.Text(0));
        if (vote.AsObject()) {
            votes.push_back(std::move(*vote.AsObject()));
        }
    }
    return votes;
}

} // namespace

void AddPollRoutes(RouteTable& routes) {
    routes.AddPlatform(
        "/poll/v1.2/all", SessionUse::Required,
        [](PlatformCall& call) {
            // The start belongs to the poll and the end doesn't: one from 100 to 200 is listed at
            // 100 and 199 but not at 200.
            sql::Statement& rows =
                call.Db()
                    .Prepare(
                        "SELECT event_id, poll_id, name, start_time, end_time, data, meta, questions, completion_date "
                        "FROM polls WHERE start_time <= ? AND end_time > ? ORDER BY event_id")
                    .Bind(1, call.Now())
                    .Bind(2, call.Now());
            JsonArray polls;
            while (rows.Step()) {
                JsonObject event;
                event["id"] = JsonValue(rows.Int(0));
                event["name"] = JsonValue(rows.Text(2));
                event["start_time"] = JsonValue(DateText(rows.Int(3)));
                event["end_time"] = JsonValue(DateText(rows.Int(4)));
                // Both data and meta go out as the stored text, unlike the poll's questions below,
                // which are parsed into nested JSON.
                event["data"] = JsonValue(rows.Text(5));
                event["meta"] = JsonValue(rows.Text(6));
                JsonObject poll;
                poll["id"] = JsonValue(rows.Int(1));
                // This number is only shown to the client; the other poll routes look a poll up by
                // the event's id above.
                poll["name"] = JsonValue(rows.Text(2));
                poll["data"] = JSON::Deserialise(rows.Text(7));
                poll["completion_date"] = rows.IsNull(8) ? JsonValue() : JsonValue(DateText(rows.Int(8)));
                JsonObject entry;
                entry["event"] = JsonValue(std::move(event));
                entry["poll"] = JsonValue(std::move(poll));
                polls.emplace_back(std::move(entry));
            }
            JsonObject reply;
            reply["polls"] = JsonValue(std::move(polls));
            return Reply::Ok(std::move(reply));
        },
        Access::ReadsOnly);

    routes.AddPlatform("/poll/v1.2/user/vote", SessionUse::Required, [](PlatformCall& call) {
        const std::optional<int> eventId = call.Msg()["event_id"].AsInt();
        const JsonObject* response = call.Msg()["response"].AsObject();
        // The order matters: the id is dereferenced for the lookup only after it is known to be
        // there.
        if (!eventId || !response || !PollExists(call.Db(), *eventId)) {
            return Reply::Fail(PlatformError::EventNotFound, "There is no such poll.");
        }
        // Only whole-number answers to the poll's own questions are kept.
        const JsonArray questions = Questions(call.Db(), *eventId);
        // Built from the poll's question names, so a name that the poll doesn't have never reaches
        // the store. A question left unanswered has no entry, and an index beyond the responses is
        // kept here but not counted by Results.
        JsonObject answers;
        for (const JsonValue& question : questions) {
            const std::string name = question["name"].AsString().value_or("");
            if (const std::optional<int> choice = MemberOf(*response, name).AsInt()) {
                answers[name] = JsonValue(*choice);
            }
        }
        // A player has one vote in each poll. Voting again replaces the whole earlier response,
        // including questions that the new one leaves out.
        call.Db()
            .Prepare("INSERT INTO poll_votes (event_id, user_id, response, voted_at) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (event_id, user_id) DO UPDATE SET response = excluded.response, "
                     "voted_at = excluded.voted_at")
            .Bind(1, *eventId)
            .Bind(2, *call.UserId())
            .Bind(3, JSON::Serialise(JsonValue(answers)))
            .Bind(4, call.Now())
            .Run();
        // The reply counts only the vote just cast, so each question shows at most a single 1; the
        // totals come from the results route.
        return Results(questions, {answers});
    });

    routes.AddPlatform(
        "/poll/v1.2/results", SessionUse::Required,
        [](PlatformCall& call) {
            const std::optional<int> eventId = call.Msg()["event_id"].AsInt();
            if (!eventId || !PollExists(call.Db(), *eventId)) {
                return Reply::Fail(PlatformError::EventNotFound, "There is no such poll.");
            }
            return Results(
                Questions(call.Db(), *eventId),
                Votes(call.Db().Prepare("SELECT response FROM poll_votes WHERE event_id = ?").Bind(1, *eventId)));
        },
        Access::ReadsOnly);

    routes.AddPlatform(
        "/poll/v1.2/user/status", SessionUse::Required,
        [](PlatformCall& call) {
            const std::optional<int> eventId = call.Msg()["event_id"].AsInt();
            // Without a user_id the question is about the caller.
            const std::int64_t userId = call.Msg()["user_id"].AsInt64().value_or(*call.UserId());
            if (!eventId || !PollExists(call.Db(), *eventId)) {
                return Reply::Fail(PlatformError::EventNotFound, "There is no such poll.");
            }
            sql::Statement& rows = call.Db()
                                       .Prepare("SELECT response FROM poll_votes WHERE event_id = ? AND user_id = ?")
                                       .Bind(1, *eventId);
            // A player who hasn't voted yields no rows, so the reply has every question with
            // counts of 0 and is not a failure.
            rows.Bind(2, userId);
            return Results(Questions(call.Db(), *eventId), Votes(rows));
        },
        Access::ReadsOnly);
}

} // namespace vusk::server
