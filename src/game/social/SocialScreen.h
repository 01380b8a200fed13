#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// The player's page of the social network: who they are signed in as, and whether their game is linked to it, the
/// friends who play, a sign-in, and, where the network lets the game offer it, taking the game's access back.
/// Signing in links the platform account to the network, so that the server knows the player by it.
class SocialScreen final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "social/SocialScreen";

    static void Describe(engine::Type<SocialScreen>& type);

    /// Opens it over everything; one at a time.
    static void Open();
    /// How the network takes back the game's access, where it can be done from the game; none hides the button.
    static void SetRevoke(std::function<void()> revoke);

    void SignIn();
    void Revoke();
    void Close();

private:
    void OnEnable() override;
    void OnUpdate() override;
    void AskForFriends();
    void Show();

    engine::Ref<Vorlan::SmartText> m_status;
    engine::Ref<Vorlan::SmartText> m_friends;
    /// The heading over the friends, shown only where there are friends to list.
    engine::Ref<engine::Node> m_friendsTitle;
    engine::Ref<engine::Node> m_signInButton;
    engine::Ref<engine::Node> m_revokeButton;
    bool m_wasLoggedIn = false;
    bool m_signingIn = false;
    std::string m_shown;
};

} // namespace vusk::game
