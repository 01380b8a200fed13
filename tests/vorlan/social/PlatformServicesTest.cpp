/*
 * Checks signing in to the platform's game services, noticing a sign-out, and quitting. The
 * fixture provides a fake service, which answers on the next frame, and preferences kept in
 * memory, where the code under test leaves its flags. A test asks for a sign-in, runs frames so
 * that the answer and the watch on the sign-in state can act, and then reads the flags, the
 * recorded attempts or the engine's quit request.
 */
#include "vorlan/social/PlatformServices.h"
#include "base/Format.h"
#include "engine/Engine.h"
#include "engine/device/MemoryPreferences.h"
#include "support/EngineTest.h"
#include "support/FakeGameServices.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;

/// Answers each sign-in on the next frame as it is told, and writes down how it was asked.
struct GameServices final : test::OfflineGameServices {
    void Initialise(bool enableSavedGames) override { savedGames = enableSavedGames; }
    void Authenticate(bool silent, Completion onDone) override {
        attempts.push_back(silent ? "silent" : "interactive");
        engine::Engine::Current().Post([this, onDone] {
            // The state changes before the callback runs, and can differ from the answer: with
            // staysSignedIn off, the callback hears true while nobody is signed in.
            authenticated = succeeds && staysSignedIn;
            onDone(succeeds);
        });
    }
    bool IsAuthenticated() const override { return authenticated; }

    std::vector<std::string> attempts;
    bool savedGames = false;
    bool succeeds = true;
    bool staysSignedIn = true;
    bool authenticated = false;
};

class PlatformServicesTest : public test::EngineTest {
protected:
    PlatformServicesTest() {
        m_engine->Provide<platform::IGameServices>(m_services);
        m_engine->Provide<engine::IPreferences>(m_preferences);
    }

    // The default of -1 tells a flag that was never written from one that was set to 0.
    int Flag(std::string_view key) const { return m_preferences->GetInt(key, -1); }

    std::shared_ptr<GameServices> m_services = std::make_shared<GameServices>();
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
};

TEST_F(PlatformServicesTest, OnlyALaunchAfterAnEarlierAttemptSignsInSilently) {
    PlatformServices::Initialise();
    EXPECT_TRUE(m_services->savedGames);

    m_services->succeeds = false;
    PlatformServices::Authenticate(true, nullptr);
    // The request is noted before the answer arrives, so even a failed attempt makes the next one
    // silent.
    EXPECT_EQ(Flag("GPG_RequestedSignIn"), 1);
    Frames();
    EXPECT_EQ(Flag("GPG_HasSignedIn"), -1);

    PlatformServices::Authenticate(true, nullptr);
    // The overload without the flag asks interactively, even after an earlier attempt.
    PlatformServices::Authenticate(nullptr);
    EXPECT_THAT(m_services->attempts, ElementsAre("interactive", "silent", "interactive"));
}

TEST_F(PlatformServicesTest, TheCallerHearsFirstAndThenTheListeners) {
    std::vector<std::string> heard;
    PlatformServices::Instance()->OnAuthenticated.Add(
        this, [&](bool success) { heard.push_back(Format("event {0}", success)); });
    PlatformServices::Authenticate([&](bool success) { heard.push_back(Format("callback {0}", success)); });
    Frames();
    EXPECT_THAT(heard, ElementsAre("callback True", "event True"));
    EXPECT_EQ(Flag("GPG_HasSignedIn"), 1);
}

TEST_F(PlatformServicesTest, ASignOutThroughThePlatformIsNoticedWithinAFrame) {
    PlatformServices::Authenticate(true, nullptr);
    // Lets the answer arrive and the watch begin; the sign-out below is then noticed by the watch
    // alone.
    Frames(3);
    m_services->authenticated = false;
    Frames();
    EXPECT_EQ(Flag("GPG_RequestedSignIn"), 0);
    EXPECT_EQ(Flag("GPG_HasSignedIn"), 0);

    // A success that leaves nobody signed in starts no watch, so the flags stay.
    m_services->staysSignedIn = false;
    PlatformServices::Authenticate(true, nullptr);
    Frames(3);
    EXPECT_EQ(Flag("GPG_RequestedSignIn"), 1);
    EXPECT_EQ(Flag("GPG_HasSignedIn"), 1);
}

TEST_F(PlatformServicesTest, QuittingWaitsForEveryListenerToFinish) {
    // With no listener there is nothing to wait for, so the quit is requested within the call.
    PlatformServices::QuitGame();
    EXPECT_TRUE(m_engine->QuitRequested());
    // Takes the request back, so that the checks below see just what the second QuitGame does.
    m_engine->DeclineQuit();

    Tracked first;
    Tracked second;
    // Being called doesn't finish a listener; removing its handler does. The quit is therefore
    // held while second is still registered, and follows a frame after it is removed.
    PlatformServices::Instance()->OnQuittingGame.Add(&first, [] {});
    PlatformServices::Instance()->OnQuittingGame.Add(&second, [] {});
    PlatformServices::QuitGame();
    PlatformServices::Instance()->OnQuittingGame.RemoveAll(&first);
    Frames(2);
    EXPECT_FALSE(m_engine->QuitRequested());
    PlatformServices::Instance()->OnQuittingGame.RemoveAll(&second);
    Frames();
    EXPECT_TRUE(m_engine->QuitRequested());
}

} // namespace
} // namespace vusk::Vorlan
