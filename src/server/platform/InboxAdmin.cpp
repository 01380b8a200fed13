/*
 * Registers the operator command that writes one message into a single player's inbox or into
 * everybody's. The handler fills a NewMessage from the words of the command and returns a failure
 * at the first word that it can't use. PostMessage comes after the last check, so a refused
 * command stores nothing.
 */
#include "server/platform/PlatformRoutes.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "server/Clock.h"
#include "server/platform/Inbox.h"

namespace vusk::server {
namespace {

constexpr const char* POST_HELP =
    "post-message USER|all TYPE [DATA] [--event ID] [--expires +3d]: puts a message of any kind in one player's "
    "inbox, or in every player's; DATA is a JSON object; a message lasts thirty days unless --expires says otherwise";

// The game treats a message without an expiry as one that has already passed, so that nothing can be claimed for
// ever by mistake; an operator who names no expiry means an ordinary message, not a dead one.
constexpr std::int64_t DEFAULT_EXPIRY_SECONDS = 30 * 24 * 3600;

} // namespace

void AddInboxAdminCommands(RouteTable& routes) {
    routes.AddAdmin("post-message", POST_HELP, [](AdminCall& call) {
        const std::vector<std::string>& args = call.Args();
        if (args.size() < 2) {
            return Reply::Fail(PlatformError::Unknown, "Name the player (or all) and the message's type.");
        }
        NewMessage message;
        // For "all" the userId stays empty, which is how a NewMessage addresses everyone.
        if (args[0] != "all") {
            const std::optional<std::int64_t> user = ParseInt64(args[0]);
            if (!user || !UserExists(call.Db(), *user)) {
                return Reply::Fail(PlatformError::MessagingRecipientNotExist, "There is no such player.");
            }
            message.userId = *user;
        }
        const std::optional<int> type = ParseInt(args[1]);
        if (!type) {
            return Reply::Fail(PlatformError::Unknown, "The type is a whole number.");
        }
        message.type = *type;
        // Read once, so that the default expiry, a given expiry and the posting itself count from
        // the same moment.
        const std::int64_t now = ServerSeconds(call.Db());
        message.expiresAt = now + DEFAULT_EXPIRY_SECONDS;
        for (std::size_t index = 2; index < args.size(); ++index) {
            const std::string& word = args[index];
            // A flag that is the last word has no value to take, so it falls through to the test
            // for DATA like any other word.
            const bool hasValue = index + 1 < args.size();
            if (word == "--event" && hasValue) {
                const std::optional<int> event = ParseInt(args[++index]);
                if (!event || *event <= 0) {
                    return Reply::Fail(PlatformError::Unknown, "An event's id is a whole number above 0.");
                }
                message.eventId = *event;
            } else if (word == "--expires" && hasValue) {
                const std::optional<std::int64_t> after = ParseClockMove(args[++index]);
                if (!after || *after <= 0) {
                    return Reply::Fail(PlatformError::Unknown, "It expires after a move such as +3d.");
                }
                // This replaces the default rather than adding to it: with now at 1000, a move of
                // 60 seconds gives 1060. If the flag is repeated, the last one counts.
                message.expiresAt = now + *after;
            } else if (const JsonValue data = JSON::Deserialise(word); data.AsObject() && !message.data) {
                // Only one object is taken; a second one finds data already set and is refused as
                // not understood.
                message.data = *data.AsObject();
            } else {
                return Reply::Fail(PlatformError::Unknown, "Not understood: " + word);
            }
        }
        const std::int64_t id = PostMessage(call.Db(), message, now);
        JsonObject reply;
        reply["id"] = JsonValue(id);
        return Reply::Ok(std::move(reply));
    });
}

} // namespace vusk::server
