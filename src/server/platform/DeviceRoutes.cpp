/*
 * Records what players' devices report about themselves, and refuses requests for cloud
 * credentials. SetDevice stores a device's description and RegisterPush its push token and
 * channel. Both write to the same row, found by user, id type and identifier, and on an existing
 * row each updates only its own columns and the time. The two calls can therefore come in either
 * order without undoing one another.
 */
#include "server/platform/PlatformRoutes.h"

#include "server/Server.h"

namespace vusk::server {
namespace {

/// A device's texts, each bounded so that a device cannot fill the store.
constexpr std::size_t MAX_FIELD_BYTES = 256;
// Push tokens have a larger limit of their own; the other fields use Field's default of 256.
constexpr std::size_t MAX_PUSH_TOKEN_BYTES = 4096;

// Missing, not text and too long all come back as no value, so a caller cannot tell which it was.
// An empty text passes, and callers test for that where it matters. The limit counts bytes: 256 of
// them hold 128 two-byte UTF-8 letters.
std::optional<std::string> Field(const JsonValue& msg, std::string_view key, std::size_t maxBytes = MAX_FIELD_BYTES) {
    auto text = msg[key].AsString();
    if (!text || text->size() > maxBytes) {
        return std::nullopt;
    }
    return text;
}

Reply SetDevice(PlatformCall& call) {
    const JsonValue& msg = call.Msg();
    const auto idType = Field(msg, "device_id_type");
    const auto identifier = Field(msg, "device_identifier");
    const auto deviceType = Field(msg, "device_type");
    const auto device = Field(msg, "device");
    const auto osVersion = Field(msg, "os_version");
    const auto locale = Field(msg, "locale");
    const auto carrier = Field(msg, "carrier");
    // Every field must be present, but only the identifier must not be empty, as it is part of the
    // row's key. An empty carrier, for instance, is accepted.
    if (!idType || !identifier || identifier->empty() || !deviceType || !device || !osVersion || !locale || !carrier) {
        return Reply::Fail(PlatformError::Unknown, "The device record is incomplete");
    }
    // The update leaves push_token and channel alone, so a token registered earlier survives a new
    // description. As the user is part of the key, one device used by two players has two rows.
    call.Db()
        .Prepare("INSERT INTO devices (user_id, device_id_type, device_identifier, device_type, device, os_version, "
                 "locale, carrier, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "ON CONFLICT (user_id, device_id_type, device_identifier) DO UPDATE SET "
                 "device_type = excluded.device_type, device = excluded.device, os_version = excluded.os_version, "
                 "locale = excluded.locale, carrier = excluded.carrier, updated_at = excluded.updated_at")
        .Bind(1, *call.UserId())
        .Bind(2, *idType)
        .Bind(3, *identifier)
        .Bind(4, *deviceType)
        .Bind(5, *device)
        .Bind(6, *osVersion)
        .Bind(7, *locale)
        .Bind(8, *carrier)
        .Bind(9, call.Now())
        .Run();
    return Reply::Ok();
}

// A second token for the same device replaces the first and leaves the description as it was. On a
// new row the five description columns start as empty texts, until SetDevice fills them.
Reply RegisterPush(PlatformCall& call) {
    const JsonValue& msg = call.Msg();
    const auto idType = Field(msg, "device_id_type");
    const auto identifier = Field(msg, "device_identifier");
    const auto token = Field(msg, "push_token", MAX_PUSH_TOKEN_BYTES);
    const auto channel = Field(msg, "channel");
    // An empty token is refused, so this call cannot be used to clear a stored one. An empty
    // channel is accepted.
    if (!idType || !identifier || identifier->empty() || !token || token->empty() || !channel) {
        return Reply::Fail(PlatformError::Unknown, "The push registration is incomplete");
    }
    // A device that was never described is kept with its token alone.
    call.Db()
        .Prepare("INSERT INTO devices (user_id, device_id_type, device_identifier, device_type, device, os_version, "
                 "locale, carrier, push_token, channel, updated_at) VALUES (?, ?, ?, '', '', '', '', '', ?, ?, ?) "
                 "ON CONFLICT (user_id, device_id_type, device_identifier) DO UPDATE SET "
                 "push_token = excluded.push_token, channel = excluded.channel, updated_at = excluded.updated_at")
        .Bind(1, *call.UserId())
        .Bind(2, *idType)
        .Bind(3, *identifier)
        .Bind(4, *token)
        .Bind(5, *channel)
        .Bind(6, call.Now())
        .Run();
    return Reply::Ok();
}

} // namespace

void AddDeviceRoutes(RouteTable& routes) {
    // Both handlers dereference the user id unchecked, which is why a session is required.
    routes.AddPlatform("/device/set", SessionUse::Required, SetDevice);
    routes.AddPlatform("/device/register/apn", SessionUse::Required, RegisterPush);
    // The cloud's credentials belong to an analytics account that this server does not have.
    routes.AddPlatform("/aws/login", SessionUse::Required, [](PlatformCall&) {
        return Reply::Fail(PlatformError::AWSError, "This server gives out no cloud credentials");
    });
}

} // namespace vusk::server
