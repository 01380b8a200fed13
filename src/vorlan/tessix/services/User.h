#pragma once

#include "base/JsonValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// One way into an account, as the platform keeps it: an anonymous device binding ("guid") or an outside account.
/// A value the platform sent as something other than text is held as nothing.
struct UserAuthService {
    std::optional<std::string> Type;
    std::optional<std::string> ID;
    /// A credential: never logged or shown as it is.
    std::optional<std::string> Token;

    /// Needs "type" and "id"; "token" may be missing. Changes nothing when it fails.
    bool LoadFromDictionary(const JsonObject& map);
};

/// The player's account on the online platform, with the session of a live log-in. Records are shared: everyone who
/// read the current user holds the same one.
class User {
public:
    User() = default;
    /// An account known only by one binding, which becomes the primary one: how a stored user is brought back.
    User(std::string authService, std::string authId, std::string authToken);

    /// Fills the record from a user object of the platform. False, with nothing changed, when "id", "name" or "alias"
    /// is missing or a binding lacks "type" or "id". Also false when no binding is marked primary, but the record is
    /// filled then.
    bool Load(const JsonObject& map);

    std::int64_t TessixID() const { return m_tessixId; }
    const std::string& Alias() const { return m_alias; }
    void SetAlias(std::string alias) { m_alias = std::move(alias); }
    const std::string& Name() const { return m_name; }
    /// A credential: never logged or shown as it is.
    const std::string& SessionID() const { return m_sessionId; }
    void SetSessionID(std::string session) { m_sessionId = std::move(session); }
    bool HasApp() const { return m_hasApp; }

    const std::vector<UserAuthService>& AllAuthServices() const { return m_authServices; }
    /// Null when no binding was marked primary.
    const UserAuthService* PrimaryAuthService() const;
    UserAuthService* PrimaryAuthService();

    bool IsAuthenticated() const { return !m_sessionId.empty(); }
    bool IsAnonymous() const;
    bool HasAuthService(std::string_view serviceTypeName) const;

private:
    std::vector<UserAuthService> m_authServices;
    std::int64_t m_tessixId = 0;
    std::string m_alias;
    std::string m_name;
    std::string m_sessionId;
    bool m_hasApp = false;
    std::optional<std::size_t> m_primary;
};

using UserRef = std::shared_ptr<User>;

} // namespace vusk::Vorlan::Tessix
