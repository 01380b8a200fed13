/*
 * Plays scripted sessions of the game against a social network kept in a folder, from first
 * sign-in to revoked access. A start handler puts that network into each game, so both games, and
 * the server when a test starts one, are given the same folder and can know the same players.
 * Script text drives the pages and checks what they show, while PlayUntil waits for answers that
 * arrive in their own time. The long test carries state from step to step: the friend has to sign
 * in before the player looks for friends, and the restart relies on the sign-in before it.
 */
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/LocalSocialNetwork.h"
#include "engine/Engine.h"
#include "engine/device/IFileSystem.h"
#include "engine/device/IPreferences.h"
#include "engine/scene/Scenes.h"
#include "game/gameserver/OnlineGameTest.h"
#include "programs/drive/Script.h"
#include "vorlan/social/FacebookManager.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/Error.h"
#include "vorlan/tessix/services/UserService.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

namespace vusk::game {
namespace {

using testing::HasSubstr;
using Vorlan::FacebookManager;

/// Two players of one machine and its own social network, beside the real server, which checks the network's tokens.
class SocialNetworkTest : public test::OnlineGameTest {
protected:
    // Hooked up before a test first plays, since the network is only put in place when the game
    // starts.
    SocialNetworkTest() { ShareTheNetwork(m_game, m_dataFolder.Path()); }

    /// Gives the game the test's network in place of one of its data folder's own.
    void ShareTheNetwork(drive::Driver& game, std::string dataFolder) {
        // The handler runs later than this call, so it copies the data folder's path. It reaches
        // m_network through the fixture, which therefore has to outlive the game's starts. The
        // file system is the player's own, while the network's path is the same for every game
        // passed in here.
        game.OnStarting.Add(this, [this, dataFolder] {
            engine::Engine::Current().Provide<platform::ISocialNetwork>(std::make_shared<desktop::LocalSocialNetwork>(
                std::make_shared<desktop::DiskFileSystem>(dataFolder), m_network.Path()));
        });
    }

    // Plays a script on a game other than the fixture's own and returns what the script wrote.
    static std::string Run(drive::Driver& game, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(game, in, "script", out);
        return out.str();
    }

    // Looks the service up on each call, so no reference is kept across a restart. The result is
    // dereferenced unchecked: call it only once the game's services are up.
    static Vorlan::Tessix::Services::UserService& Users() {
        return *Vorlan::Tessix::CoreObjectManager::ServiceManager()
                    ->GetService<Vorlan::Tessix::Services::UserService>();
    }

    vusk::test::TemporaryFolder m_network;
};

// Ends in a line break so that further commands can be appended directly. Being a plain character
// pointer, it has to be wrapped in std::string before anything is added to it.
constexpr const char* OPEN_PAGE = "open Settings\ntap Links/Friends\nwait-for SocialScreen/Panel/Status\n";

TEST_F(SocialNetworkTest, ASignInIsAskedForLinksTheAccountListsAFriendAndARevokeEndsIt) {
    // The server gets the same network folder as the games, which lets it check the tokens they
    // send.
    StartServer({"--social-network", m_network.Path()});
    ASSERT_TRUE(ServerListens());

    // Another player of this machine signs in first, and becomes a friend.
    vusk::test::TemporaryFolder friendsFolder;
    // A data folder of its own makes this a second player. Both calls below have to come before
    // its first script, which starts the game.
    drive::Driver other({.dataFolder = friendsFolder.Path()});
    TellOfTheServer(other);
    ShareTheNetwork(other, friendsFolder.Path());
    Run(other, std::string("wait-ready\n") + OPEN_PAGE +
                   "tap SocialScreen/Panel/SignIn\ntap LocalSocialConsent/Panel/Allow\nwait 1\n"
                   "expect SocialScreen/Panel/Status \"Signed in\"");
    // The friend's game is closed from here on, yet the friend is still expected in the player's
    // list further down.
    other.Close();

    Play("wait-ready");
    // The log-in to the game's server completes some time after the game is ready, so it is
    // awaited before the page is opened.
    ASSERT_TRUE(PlayUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->LoggedIntoTessix(); }));
    Play(std::string(OPEN_PAGE) +
         "expect SocialScreen/Panel/Status \"not signed in\"\n"
         // The consent sheet says it stands in, and Cancel leaves the player signed out.
         "tap SocialScreen/Panel/SignIn\nwait 0.2\n"
         "expect LocalSocialConsent/Panel/Title stand-in\n"
         "expect LocalSocialConsent/Panel/Body \"Nothing leaves this machine\"\n"
         "tap LocalSocialConsent/Panel/Cancel\nwait 1\n"
         "expect SocialScreen/Panel/Status \"not signed in\"\nexpect SocialScreen/Panel/SignIn\n"
         // Signed out there are no friends to list, and no heading over them.
         "expect-no SocialScreen/Panel/FriendsTitle");
    EXPECT_FALSE(engine::Service<platform::ISocialNetwork>().IsLoggedIn());

    Play("tap SocialScreen/Panel/SignIn\ntap LocalSocialConsent/Panel/Allow");
    // Signing in to the network and binding it to the account are separate steps, and the binding
    // comes from the server. The condition is therefore polled until the page is open, the client
    // is signed in and a "facebook" binding is listed.
    ASSERT_TRUE(PlayUntil([] {
        return engine::Scenes::FindNode("SocialScreen") && Vorlan::FacebookManager::Instance().IsLoggedIn() &&
               !Users().CurrentUser()->AllAuthServices().empty() &&
               std::ranges::any_of(Users().CurrentUser()->AllAuthServices(),
                                   [](const auto& binding) { return binding.Type == "facebook"; });
    })) << "the server binds the network's user to the account";
    // The network shows a player under the last part of the data folder's path: a folder /tmp/abc
    // would be listed as "abc".
    const std::string friendsName = std::filesystem::path(friendsFolder.Path()).filename().string();
    Play("wait 0.5\nexpect SocialScreen/Panel/Status \"is linked\"\nexpect SocialScreen/Panel/FriendsTitle\n"
         "expect SocialScreen/Panel/Friends " +
         friendsName + "\nscreenshot social-friends.png");

    // After a restart the network remembers the player, who signs in without being asked again.
    Restart();
    Play("wait-ready");
    ASSERT_TRUE(PlayUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->LoggedIntoTessix(); }));
    // The same 0.2 seconds were enough for the consent sheet to show at the first sign-in, so its
    // absence now means that nobody was asked.
    Play(std::string(OPEN_PAGE) + "tap SocialScreen/Panel/SignIn\nwait 0.2\nexpect-no LocalSocialConsent");
    ASSERT_TRUE(PlayUntil([] { return Vorlan::FacebookManager::Instance().IsLoggedIn(); }));
    Play("wait 1\nexpect SocialScreen/Panel/Status \"is linked\"\nexpect SocialScreen/Panel/Friends " + friendsName);

    // Taking the access back ends the log-in in the game, and the server no longer takes the token.
    const std::string token = engine::Service<platform::ISocialNetwork>().CurrentAccessToken().value_or("");
    // The token is read before the revoke because both the invalidation event and the refused
    // log-in below are compared with it.
    ASSERT_FALSE(token.empty());
    std::vector<std::string> invalidated;
    FacebookManager::Instance().LoginInvalidated.Add(
        this, [&](const std::string& dropped) { invalidated.push_back(dropped); });
    Play("tap SocialScreen/Panel/Revoke\nwait 1\nexpect SocialScreen/Panel/Status \"not signed in\"");
    // Exactly one event with the old token is accepted; a second one for the same revoke would
    // fail here.
    EXPECT_THAT(invalidated, testing::ElementsAre(token));
    // Sends the revoked token to the server directly, past the game's own signed-out state, so the
    // refusal has to come from the server's check. The request is asynchronous and its status is
    // optional, hence the wait and the test for a value before it is read.
    auto refused = Users().Login(nullptr, "facebook", token);
    ASSERT_TRUE(PlayUntil([&] { return refused->IsDone(); }));
    ASSERT_TRUE(refused->Data().RequestStatus.has_value());
    EXPECT_EQ(refused->Data().RequestStatus->TessixError, Vorlan::Tessix::Error::InvalidFacebookToken);
}

TEST_F(SocialNetworkTest, ANetworkToldToFailLeavesThePlayerSignedOut) {
    Play("wait-ready");
    // Set through the running game's preferences, after the start and before the tap that it has
    // to affect.
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalSocialNetwork::FAIL_SWITCH, 1);
    Play(std::string(OPEN_PAGE) + "tap SocialScreen/Panel/SignIn\nwait 2\nexpect-no LocalSocialConsent\n"
                                  "expect SocialScreen/Panel/Status \"not signed in\"");
    EXPECT_FALSE(engine::Service<platform::ISocialNetwork>().IsLoggedIn());
}

// Each press of the back key may close one layer only. The script waits for the sheet's Cancel
// button first, so that the first press finds the sheet open; the second closes the page, and
// Settings must be the popup that remains.
TEST_F(SocialNetworkTest, TheBackKeyTakesTheConsentSheetFirstThenThePageAndNeverTheSettingsBelow) {
    Play("wait-ready");
    Play(std::string(OPEN_PAGE) + "tap SocialScreen/Panel/SignIn\nwait-for LocalSocialConsent/Panel/Cancel\n"
                                  "back\nwait 0.5\nexpect-no LocalSocialConsent\n"
                                  "expect SocialScreen/Panel/Status \"not signed in\"\n"
                                  "back\nwait-gone SocialScreen/Panel/Status\nexpect-popups Settings");
    EXPECT_FALSE(engine::Service<platform::ISocialNetwork>().IsLoggedIn());
}

} // namespace
} // namespace vusk::game
