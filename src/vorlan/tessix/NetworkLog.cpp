/*
 * Turns request and reply bodies into text for the log. RedactBody parses a body, Redact
 * overwrites the secret members in the parsed tree, and Bound shortens the text made from it, so
 * nothing secret is left by the time the text is cut.
 */
#include "vorlan/tessix/NetworkLog.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/Strings.h"

#include <array>

namespace vusk::Vorlan::Tessix {

namespace {

// Changes the tree in place. A secret member is replaced whole, whatever it holds, so an object
// under "profile" goes with all its members; other scalars stay as they are.
void Redact(JsonValue& value) {
    if (JsonObject* object = value.AsObject()) {
        for (auto& [key, member] : *object) {
            if (NetworkLog::IsSecretKey(key)) {
                member = NetworkLog::WITHHELD;
            } else {
                Redact(member);
            }
        }
    } else if (JsonArray* list = value.AsArray()) {
        for (JsonValue& element : *list) {
            Redact(element);
        }
    }
}

} // namespace

bool NetworkLog::IsSecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 4> SECRETS{"session_id", "session-id", "token", "profile"};
    // Case-blind: the cloud credentials' reply names its token "Token".
    return std::any_of(SECRETS.begin(), SECRETS.end(),
                       [key](std::string_view secret) { return EqualsIgnoreCase(secret, key); });
}

std::string NetworkLog::RedactBody(std::string_view url, std::string_view body) {
    if (url.find("/user/login") != std::string_view::npos) {
        return Format("{0} ({1} bytes)", WITHHELD, body.size());
    }
    JsonValue tree = JSON::Deserialise(body);
    // A bare string or number has no key to judge it by, so only its length is told.
    if (!tree.AsObject() && !tree.AsArray()) {
        return Format("({0} bytes that are not a JSON object)", body.size());
    }
    Redact(tree);
    return Bound(JSON::Serialise(tree, false, true));
}

std::string NetworkLog::Bound(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) {
        return std::string(text);
    }
    // text[end] is the first byte left out. With a limit of 2000 and a three-byte character at
    // 1999 to 2001, byte 2000 is a continuation byte, so end moves back to 1999.
    std::size_t end = maxLength;
    // Never cut a character of UTF-8 in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return Format("{0}... ({1} bytes in all)", text.substr(0, end), text.size());
}

} // namespace vusk::Vorlan::Tessix
