#include "game/social/SocialScreen.h"

#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "game/social/AlertWindow.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/social/FacebookManager.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/login/ServerTaskMachine.h"
#include "vorlan/tessix/login/UserLoginTasks.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

using Vorlan::FacebookManager;

struct RevokeHook {
    std::function<void()> revoke;
};

/// Whether the platform account that the game plays under is bound to the network.
bool IsLinked() {
    const auto* services = Vorlan::Tessix::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Vorlan::Tessix::Services::UserService>() : nullptr;
    if (!users || !users->CurrentUser()) {
        return false;
    }
    const auto& bindings = users->CurrentUser()->AllAuthServices();
    return std::ranges::any_of(bindings,
                               [](const auto& binding) { return binding.Type == Vorlan::Tessix::AuthType::Facebook; });
}

} // namespace

void SocialScreen::Describe(engine::Type<SocialScreen>& type) {
    type.Base<engine::Component>()
        .Field("status", &SocialScreen::m_status)
        .Field("friends", &SocialScreen::m_friends)
        .Field("friendsTitle", &SocialScreen::m_friendsTitle)
        .Field("signInButton", &SocialScreen::m_signInButton)
        .Field("revokeButton", &SocialScreen::m_revokeButton)
        .Action("SignIn", &SocialScreen::SignIn)
        .Action("Revoke", &SocialScreen::Revoke)
        .Action("Close", &SocialScreen::Close);
}

void SocialScreen::Open() {
    if (!engine::Scenes::FindComponents<SocialScreen>().empty()) {
        return;
    }
    engine::Node& node = engine::Instantiate(engine::LoadTemplate(TEMPLATE), nullptr);
    engine::Scenes::KeepAcrossLoads(node);
}

void SocialScreen::SetRevoke(std::function<void()> revoke) {
    engine::Global<RevokeHook>().revoke = std::move(revoke);
}

void SocialScreen::OnEnable() {
    // The network's kit remembers a log-in: the manager finds it, or waits for the sign-in.
    FacebookManager::Instance().Initialise(nullptr);
    AskForFriends();
    Show();
}

void SocialScreen::AskForFriends() {
    FacebookManager::Instance().RequestFriends([this, alive = Token()](Vorlan::FacebookRequest*) {
        if (alive.IsAlive()) {
            m_shown.clear();
            Show();
        }
    });
}

void SocialScreen::OnUpdate() {
    // As the network's own page would, it goes with the back key, unless one of the device's sheets lies over it (the
    // consent to sign in), which takes the key first. The game below never hears it.
    if (engine::Global<engine::Input>().WasBackPressed() &&
        std::ranges::all_of(engine::Scenes::FindComponents<DeviceScreen>(),
                            [this](const DeviceScreen* screen) { return &screen->GetNode() == &GetNode(); })) {
        Close();
        return;
    }
    const bool loggedIn = FacebookManager::Instance().IsLoggedIn();
    if (loggedIn && !m_wasLoggedIn) {
        AskForFriends();
    }
    m_wasLoggedIn = loggedIn;
    Show();
}

void SocialScreen::Show() {
    FacebookManager& network = FacebookManager::Instance();
    const bool loggedIn = network.IsLoggedIn();
    std::string status;
    std::string friends;
    if (m_signingIn) {
        status = Vorlan::Localisation::Translate("SOCIAL_SIGNING_IN");
    } else if (!loggedIn) {
        status = Vorlan::Localisation::Translate("SOCIAL_SIGNED_OUT");
    } else {
        status = Vorlan::Localisation::TranslateWithParameter("SOCIAL_SIGNED_IN_AS", {network.UserName().value_or("")});
        status += "\n" + Vorlan::Localisation::Translate(IsLinked() ? "SOCIAL_LINKED" : "SOCIAL_NOT_LINKED");
        for (const Vorlan::FacebookFriend& person : network.Friends()) {
            friends += (friends.empty() ? "" : "\n") + person.Name;
        }
        if (friends.empty()) {
            friends = Vorlan::Localisation::Translate("SOCIAL_NO_FRIENDS");
        }
    }
    const std::string shown = status + '\0' + friends;
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    UIExtensions::SetText(m_status.Get(), status);
    UIExtensions::SetText(m_friends.Get(), friends);
    UIExtensions::SetVisible(m_friendsTitle, loggedIn && !m_signingIn);
    UIExtensions::SetVisible(m_signInButton, !loggedIn && !m_signingIn);
    UIExtensions::SetVisible(m_revokeButton, loggedIn && engine::Global<RevokeHook>().revoke != nullptr);
}

void SocialScreen::SignIn() {
    if (m_signingIn) {
        return;
    }
    m_signingIn = true;
    // The platform's sign-in with the network: its token, then the account that it is bound to, else a binding for
    // the account that the game plays under.
    auto machine = Vorlan::Tessix::UserLoginTaskMachineFactory::CreateSignInWith();
    machine->Begin(
        [this, alive = Token()](Vorlan::Tessix::ServerTaskMachine&) {
            if (alive.IsAlive()) {
                m_signingIn = false;
                m_shown.clear();
                AskForFriends();
            }
        },
        {{"service", std::string(Vorlan::Tessix::AuthType::Facebook)}}, /*systemRun=*/true);
}

void SocialScreen::Revoke() {
    if (const auto& revoke = engine::Global<RevokeHook>().revoke) {
        revoke();
    }
    // The game hears of it as from any call that the network refuses.
    AskForFriends();
}

void SocialScreen::Close() {
    GetNode().Destroy();
}

} // namespace vusk::game
