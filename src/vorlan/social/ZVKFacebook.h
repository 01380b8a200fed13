#pragma once

#include "vorlan/core/Singleton.h"
#include "vorlan/tessix/AuthServiceManager.h"

namespace vusk::Vorlan {

/// Starts the social network's kit as the game starts, and tells the network each time the game is launched or
/// comes back from the background.
class ZVKFacebook final : public Singleton<ZVKFacebook> {
public:
    static void Describe(engine::Type<ZVKFacebook>& type);

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
    void StartKit();

    bool m_activelyPaused = false;
};

/// The platform's sign-in through the social network: a fresh token when the server refuses the stored one, and the
/// network's word that a token stopped being valid.
class FacebookAuthHandler final : public Tessix::AppIntegration::AuthServiceHandler {
public:
    static void Describe(engine::Type<FacebookAuthHandler>& type);

    std::string AuthServiceName() const override { return Tessix::AuthType::Facebook; }
    /// Hears once per completion of the manager's log-in: whether a player is logged in, and the token, empty for none.
    void AuthenticateUser(bool presentUi, Authenticated onAuth) override;

private:
    void OnStart() override;
};

} // namespace vusk::Vorlan
