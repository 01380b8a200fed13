#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// The names of the providers that a platform account can be bound to.
struct AuthType {
    static constexpr const char* Guid = "guid";
    static constexpr const char* Facebook = "facebook";
    static constexpr const char* Google = "google";
    /// The device's own binding, the same as Guid.
    static constexpr const char* Anonymous = "guid";
};

struct Constants {
    /// The platform name that log-ins are sent with.
    static constexpr const char* TessixPlatform = "android";
};

} // namespace vusk::Vorlan::Tessix

namespace vusk::Vorlan::Tessix::AppIntegration {

/// Asks one provider for a fresh token when the platform refuses the stored one, and says when a token stops being
/// valid at the provider.
class AuthServiceHandler : public engine::Component {
public:
    using Authenticated = std::function<void(bool successful, const std::string& token)>;

    static void Describe(engine::Type<AuthServiceHandler>& type);

    virtual std::string AuthServiceName() const = 0;
    virtual void AuthenticateUser(bool presentUi, Authenticated onAuth) = 0;

    /// For the provider, when its token stops being valid.
    void InvokeAuthInvalidated(const std::string& token) { AuthTokenInvalidated.Raise(token); }

    Event<const std::string&> AuthTokenInvalidated;
};

/// The device's own binding, which needs no provider: it answers at once with the token "0".
class GUIDAuthHandler final : public AuthServiceHandler {
public:
    static void Describe(engine::Type<GUIDAuthHandler>& type);

    std::string AuthServiceName() const override { return "guid"; }
    void AuthenticateUser(bool presentUi, Authenticated onAuth) override;
};

/// Holds the provider handlers. When a provider drops the token of the current user's primary binding, that user is
/// logged out.
class AuthServiceManager final : public engine::Component {
public:
    static constexpr const char* NODE_NAME = "Tessix Auth Service Manager";

    static void Describe(engine::Type<AuthServiceManager>& type);

    /// The one that was found or made first; made on a node of its own when the scene has none.
    static AuthServiceManager& Instance();

    /// The first handler of exactly that name, or null.
    AuthServiceHandler* GetAuthService(const std::string& serviceName) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The provider's name and the token that it dropped.
    Event<const std::string&, const std::string&> AuthTokenInvalidated;

private:
    void OnAuthTokenInvalidated(const std::string& serviceName, const std::string& token);

    std::vector<engine::Ref<AuthServiceHandler>> m_authServiceHandlers;
};

} // namespace vusk::Vorlan::Tessix::AppIntegration
