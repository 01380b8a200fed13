/*
 * Fills an account record from the platform's user object and answers questions about its
 * bindings. Load gathers its input in locals and writes to the record only when no required part
 * is missing. The primary binding is held as an index into the list of bindings, so the list and
 * the index are replaced together.
 */
#include "vorlan/tessix/services/User.h"

#include <cmath>

namespace vusk::Vorlan::Tessix {
namespace {

std::optional<std::string> TextOrNothing(const JsonObject& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : found->second.AsString();
}

/// The platform may write a whole number with a fraction; it still counts, rounded to the even neighbour.
std::optional<std::int64_t> WholeNumber(const JsonValue& value) {
    if (const auto whole = value.AsInt64()) {
        return whole;
    }
    const auto number = value.AsDouble();
    // Rejects NaN, infinities and sizes close to 2^63, about 9.22e18, because converting a double
    // outside the 64-bit range is undefined.
    if (!number || !std::isfinite(*number) || std::fabs(*number) >= 9.2e18) {
        return std::nullopt;
    }
    // In the default rounding mode 41.5 gives 42, and 42.5 gives 42 too.
    return static_cast<std::int64_t>(std::nearbyint(*number));
}

} // namespace

bool UserAuthService::LoadFromDictionary(const JsonObject& map) {
    if (!map.contains("type") || !map.contains("id")) {
        return false;
    }
    Type = TextOrNothing(map, "type");
    ID = TextOrNothing(map, "id");
    Token = TextOrNothing(map, "token");
    return true;
}

User::User(std::string authService, std::string authId, std::string authToken)
    : m_authServices{{std::move(authService), std::move(authId), std::move(authToken)}}, m_primary(0) {}

bool User::Load(const JsonObject& map) {
    const auto id = map.contains("id") ? WholeNumber(map.at("id")) : std::nullopt;
    auto name = TextOrNothing(map, "name");
    auto alias = TextOrNothing(map, "alias");
    if (!id || !name || !alias) {
        return false;
    }
    const auto hasApp = map.contains("hasapp") ? map.at("hasapp").AsBool().value_or(false) : false;

    std::vector<UserAuthService> services;
    std::optional<std::size_t> primary;
    if (const auto found = map.find("services"); found != map.end()) {
        if (const JsonArray* list = found->second.AsArray()) {
            for (const JsonValue& element : *list) {
                const JsonObject* binding = element.AsObject();
                // An element that is no object is skipped, but an object without "type" or "id"
                // fails the whole load.
                if (!binding) {
                    continue;
                }
                UserAuthService service;
                if (!service.LoadFromDictionary(*binding)) {
                    return false;
                }
                services.push_back(std::move(service));
                // The last marked binding wins; with the mark on the second of two, primary
                // becomes 1.
                if (binding->contains("primary")) {
                    primary = services.size() - 1;
                }
            }
        }
    }

    // The session is left alone, so loading again keeps a log-in. Pointers that PrimaryAuthService
    // gave out earlier do not outlive the old list.
    m_tessixId = *id;
    m_alias = std::move(*alias);
    m_name = std::move(*name);
    m_authServices = std::move(services);
    m_hasApp = hasApp;
    m_primary = primary;
    return primary.has_value();
}

const UserAuthService* User::PrimaryAuthService() const {
    return m_primary ? &m_authServices[*m_primary] : nullptr;
}

UserAuthService* User::PrimaryAuthService() {
    return m_primary ? &m_authServices[*m_primary] : nullptr;
}

bool User::IsAnonymous() const {
    const UserAuthService* primary = PrimaryAuthService();
    return primary && primary->Type == "guid";
}

// Looks at every binding, not just the primary one; a binding whose Type is nothing never matches.
bool User::HasAuthService(std::string_view serviceTypeName) const {
    for (const UserAuthService& service : m_authServices) {
        if (service.Type == serviceTypeName) {
            return true;
        }
    }
    return false;
}

} // namespace vusk::Vorlan::Tessix
