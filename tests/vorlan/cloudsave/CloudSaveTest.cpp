/*
 * Runs the cloud save manager against a local saved-games service whose cloud is a file system in
 * memory. Each start throws the engine away and builds a new one, while the devices' storage and
 * the cloud live on, which is how a restart or a change of device is played. A test moves the
 * game's level, saves or loads, answers the prompt if there is one, and then reads the levels back
 * from the cloud's files. The level serves as the identity of a copy, so one number tells which
 * copy won.
 */
#include "desktop/services/LocalGameServices.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IClock.h"
#include "support/FakeCloudGame.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/core/Application.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using Game = test::FakeCloudGame;
using Request = desktop::LocalSavedGames::Request;
using testing::ElementsAre;

// Assigning {} to a device gives it new, empty storage, as if the game had just been installed
// there.
struct Device {
    std::shared_ptr<test::MemoryFileSystem> files = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<test::FakePreferences> preferences = std::make_shared<test::FakePreferences>();
};

/// Two devices and one cloud. One device runs at a time, and starting one kills the other.
class CloudSaveTest : public testing::Test, public Tracked {
protected:
    // An error message that a test does not expect fails it. A test that does expect one has to
    // take it out of m_errors first.
    void TearDown() override { EXPECT_THAT(m_errors, testing::IsEmpty()); }

    void StartSignedOut(const Device& device, const std::string& account = "player") {
        // The old engine must be gone before the next is made, because both would use the same
        // global instances.
        m_engine.reset();
        const auto nothing = std::make_shared<engine::MemoryContent>();
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineSetup{std::make_shared<engine::ManualClock>(), nothing, nothing});
        engine::Global<engine::Diagnostics>().OnMessage.Add(this, [this](auto severity, std::string_view message) {
            if (severity >= engine::Severity::Error) {
                m_errors.emplace_back(message);
            }
        });
        m_services = std::make_shared<desktop::LocalGameServices>(m_cloud, account);
        m_services->Initialise(true);
        // The storage is shared with the device, not copied, so what this run writes is found at
        // the device's next start.
        m_engine->Provide<engine::IFileSystem>(device.files);
        m_engine->Provide<engine::IPreferences>(device.preferences);
        m_engine->Provide<platform::IGameServices>(m_services);

        m_game = std::make_shared<Game>();
        CloudSaveManager::InitialiseInstance(m_game);
        // Taking the cloud copy reaches the game through this import. Without it a choice would
        // settle the conflict but leave Game::Level() as it was.
        CloudSaveManager::Platform().OnCloudConflictResolved.Add(
            this, [](const CloudProfile& copy) { KeyValueStorage::Instance().Import(copy.ProfileSaveData()); });
    }

    void SignIn() {
        m_services->Authenticate(false, nullptr);
        Settle();
    }

    void Load() {
        // The routine starts before the sign-in, so it also has to get through the wait for it.
        // The handle is kept to tell whether loading has ended: it is still running while a prompt
        // is open.
        m_load = CloudSaveManager::Instance().StartRoutine(CloudSaveManager::Platform().Load());
        SignIn();
    }

    void Start(const Device& device, const std::string& account = "player") {
        StartSignedOut(device, account);
        Load();
    }

    /// A second of the game's time. A commit's files are written on a thread of their own, so a commit still being
    /// written is waited for, and the cloud's files are never read half written.
    void Settle() {
        for (int frame = 0; frame < 30; ++frame) {
            m_engine->RunFrame(1.0 / 30);
        }
        m_services->Saves().WaitForCommit();
    }

    void SaveAt(int level) {
        // Setting the level changes only the running game. Nothing goes to the cloud until
        // SaveCurrent.
        Game::SetLevel(level);
        CloudSaveManager::Platform().SaveCurrent();
        Settle();
    }

    void Choose(CloudProfilePtr Game::Prompt::* side) {
        ASSERT_TRUE(m_game->prompt);
        // The prompt is taken out before it is answered, so one that is raised in reply is not
        // wiped, and a later look at m_game->prompt never sees the answered one.
        const Game::Prompt prompt = *std::exchange(m_game->prompt, std::nullopt);
        prompt.choose(prompt.*side);
        Settle();
    }

    // Lists only the folder of the account "player". Saves made as "guest" do not show here.
    std::vector<std::string> CloudFiles() {
        auto names = m_cloud->List("player");
        std::erase_if(names, [](const std::string& name) { return !name.ends_with(".save"); });
        for (std::string& name : names) {
            name.insert(0, "player/");
        }
        return names;
    }

    /// The level of each version that the cloud holds.
    std::vector<std::string> CloudLevels() {
        std::vector<std::string> levels;
        for (const std::string& path : CloudFiles()) {
            // The blob starts after the file's first line. The line break itself stays in the
            // text, as leading white space for the JSON parser. A file without a line break would
            // make substr throw.
            const std::string_view text = AsText(m_cloud->Content(path));
            levels.push_back(TextOrNull(CloudProfile(text.substr(text.find('\n')), false, *m_game).CloudIdentifier()));
        }
        return levels;
    }

    /// Leaves level 5 in the cloud, and the tablet running at level 2, signed out.
    void PhoneIsAheadOfTablet() {
        Start(m_phone);
        SaveAt(5);
        StartSignedOut(m_tablet);
        // Has to follow the start, since the level belongs to the engine that is running. It is
        // not saved, so the cloud still holds only 5.
        Game::SetLevel(2);
    }

    /// Commits over a version, as a device would that had opened it.
    void CommitOver(std::int64_t revision, const std::string& blob) {
        // With revision 0 the commit builds on no version, so it does not replace one that is
        // already there but ends up beside it.
        m_services->Saves().Commit({.fileName = Application::IDENTIFIER, .revision = revision, .isOpen = true}, {},
                                   Bytes(blob.begin(), blob.end()), [](auto, auto) {});
        Settle();
    }

    static std::string BlobAt(int level, Bytes data) {
        return CloudProfile(std::move(data), std::make_shared<Game::Identifier>(level), true).CreateSaveBlob();
    }

    Device m_phone;
    Device m_tablet;
    std::shared_ptr<test::MemoryFileSystem> m_cloud = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<desktop::LocalGameServices> m_services;
    std::shared_ptr<Game> m_game;
    std::vector<std::string> m_errors;
    // Members are destroyed in reverse order, so the engine goes before the services, the game and
    // the error list that it still refers to.
    std::unique_ptr<engine::Engine> m_engine;
    engine::RoutineHandle m_load;
};

TEST_F(CloudSaveTest, OneDeviceIsNeverAsked) {
    Start(m_phone);
    SaveAt(1);
    SaveAt(2);
    // Level 3 is never uploaded, so at the restart the device has 3 and the cloud 2. The copies
    // differ, but the cloud's is the device's own last save, and there is no conflict to ask
    // about.
    Game::SetLevel(3);
    Settle();

    Start(m_phone);
    EXPECT_FALSE(m_load.IsRunning());
    SaveAt(4);
    EXPECT_FALSE(m_game->prompt);
    EXPECT_THAT(CloudLevels(), ElementsAre("4"));
}

TEST_F(CloudSaveTest, TakingTheCloudCopyHoldsAfterARestart) {
    PhoneIsAheadOfTablet();
    Load();
    EXPECT_TRUE(m_load.IsRunning());
    EXPECT_TRUE(CloudSaveManager::Platform().IsResolvingConflict());
    Choose(&Game::Prompt::server);
    EXPECT_FALSE(m_load.IsRunning());
    EXPECT_EQ(Game::Level(), 5);

    // Playing on to 6 without a save makes the device differ from the cloud again. No prompt after
    // the restart means that the choice of the cloud copy was remembered.
    Game::SetLevel(6);
    Settle();
    Start(m_tablet);
    EXPECT_FALSE(m_game->prompt);
    EXPECT_EQ(Game::Level(), 6);
}

TEST_F(CloudSaveTest, KeepingTheDeviceCopyUploadsItAndHoldsAfterARestart) {
    PhoneIsAheadOfTablet();
    Load();
    Choose(&Game::Prompt::local);
    EXPECT_THAT(CloudLevels(), ElementsAre("2"));

    Start(m_tablet);
    EXPECT_FALSE(m_game->prompt);
    EXPECT_EQ(Game::Level(), 2);
    // The phone last saved 5 and now finds a 2 that it did not write. It is asked even though the
    // cloud is behind.
    Start(m_phone);
    EXPECT_TRUE(m_game->prompt);
}

TEST_F(CloudSaveTest, ASaveThatWaitedForSignInIsDroppedWhenTheCloudCopyIsChosen) {
    PhoneIsAheadOfTablet();
    // Made while signed out, so it waits. The sign-in alone then brings up the prompt, without a
    // load. If the waiting save survived the choice, it would put 3 over the 5.
    SaveAt(3);
    SignIn();
    Choose(&Game::Prompt::server);
    EXPECT_THAT(CloudLevels(), ElementsAre("5"));
}

TEST_F(CloudSaveTest, OnlyTheNewestSaveWaitsForSignIn) {
    StartSignedOut(m_phone);
    int changes = 0;
    CloudSaveManager::Platform().OnCloudSaveChanged.Add(this, [&] { ++changes; });
    for (const int level : {1, 2, 3}) {
        SaveAt(level);
    }
    SignIn();
    EXPECT_THAT(CloudLevels(), ElementsAre("3"));
    // Three saves were asked for, but only one upload took place, so the change is announced once.
    EXPECT_EQ(changes, 1);
}

TEST_F(CloudSaveTest, ACopyThatCouldNotBeFetchedIsNotOverwritten) {
    for (const Request request : {Request::Open, Request::Read}) {
        // The second round needs a tablet that has not yet settled on a cloud copy, or it would
        // not be asked again.
        m_tablet = {};
        PhoneIsAheadOfTablet();
        // Set after the start, because each start makes new services with no failures set.
        m_services->Saves().SetFailing(request, true);
        Load();
        EXPECT_FALSE(m_load.IsRunning());
        // The load has ended, but the cloud copy is still unseen, so this save must not replace
        // it. Once fetching works again, the next save leads to the prompt instead.
        SaveAt(3);
        EXPECT_THAT(CloudLevels(), ElementsAre("5"));

        m_services->Saves().SetFailing(request, false);
        SaveAt(4);
        Choose(&Game::Prompt::server);
        EXPECT_THAT(CloudLevels(), ElementsAre("5"));
        EXPECT_EQ(Game::Level(), 5);
    }
}

TEST_F(CloudSaveTest, AFailedCommitIsMadeGoodByTheNextSave) {
    PhoneIsAheadOfTablet();
    m_services->Saves().SetFailing(Request::Commit, true);
    Load();
    // The upload of level 2 fails, but the answer stands: the save at 3 replaces the 5 with no
    // second prompt.
    Choose(&Game::Prompt::local);
    m_services->Saves().SetFailing(Request::Commit, false);
    SaveAt(3);
    EXPECT_THAT(CloudLevels(), ElementsAre("3"));
}

TEST_F(CloudSaveTest, OfTwoVersionsInConflictTheOneFurtherAheadIsOffered) {
    Start(m_phone);
    Game::SetLevel(9);
    // The phone loaded an empty cloud and knows nothing of this version, so its own save at 1
    // lands beside the 9. The next save meets both, and the prompt offers 9 as the server's side.
    // Choosing it removes the 1.
    CommitOver(0, BlobAt(9, KeyValueStorage::Instance().Export()));
    SaveAt(1);
    // Revisions take random steps, so their names do not sort in the order in which they were made.
    EXPECT_THAT(CloudLevels(), testing::UnorderedElementsAre("9", "1"));

    SaveAt(2);
    Choose(&Game::Prompt::server);
    EXPECT_EQ(Game::Level(), 9);
    EXPECT_THAT(CloudLevels(), ElementsAre("9"));
}

TEST_F(CloudSaveTest, MalformedVersionsNeitherHangTheStartNorBlockSaving) {
    Start(m_phone);
    // One version has a level that is no number, the other a value too big for a byte. Neither can
    // be offered, so loading ends without a prompt and the next save replaces both.
    CommitOver(0, R"({"CloudIdentifier":{"level":"x"},"ProfileSaveData":[1]})");
    CommitOver(0, R"({"CloudIdentifier":{"level":"1"},"ProfileSaveData":[999]})");
    Start(m_phone);
    EXPECT_FALSE(m_load.IsRunning());
    SaveAt(1);
    EXPECT_THAT(CloudLevels(), ElementsAre("1"));
}

TEST_F(CloudSaveTest, ARefusedImportEndsThePromptAndChangesNeitherCopy) {
    Start(m_phone);
    Game::SetLevel(2);
    // The profile itself is valid, with level 9 and three proper bytes, so it is offered. Only the
    // import finds that the bytes are no storage export.
    CommitOver(0, BlobAt(9, {1, 2, 3}));
    Start(m_phone);
    Choose(&Game::Prompt::server);
    // Emptying the list here keeps TearDown from failing on the expected error.
    EXPECT_THAT(std::exchange(m_errors, {}), ElementsAre(testing::HasSubstr("damaged")));
    EXPECT_FALSE(m_load.IsRunning());
    EXPECT_EQ(Game::Level(), 2);

    // The refusal decided nothing, so the 9 is still protected and the save asks again.
    SaveAt(3);
    EXPECT_THAT(CloudLevels(), ElementsAre("9"));
    Choose(&Game::Prompt::local);
    EXPECT_THAT(CloudLevels(), ElementsAre("3"));
}

TEST_F(CloudSaveTest, AnotherAccountsCopyIsTakenWithoutAsking) {
    Start(m_phone, "guest");
    SaveAt(8);
    // Wiped, so that the phone starts as "player" without anything left from the guest's game.
    m_phone = {};
    PhoneIsAheadOfTablet();
    Load();
    Choose(&Game::Prompt::server);

    // The tablet's data belongs to "player" and is at level 5. Under another account it is no
    // rival to the cloud copy, so level 8 simply replaces it.
    Start(m_tablet, "guest");
    EXPECT_FALSE(m_game->prompt);
    EXPECT_EQ(Game::Level(), 8);
}

TEST_F(CloudSaveTest, TheChooserGoesBackToTheCloudCopyAndDeletingEmptiesTheCloud) {
    Start(m_phone);
    SaveAt(5);
    Game::SetLevel(6);
    m_services->Saves().SetChooser([](const auto&, auto games, auto pick) {
        EXPECT_EQ(games.at(0).description, "level 5");
        // Picking a copy is already the player's choice, so level 5 replaces the unsaved 6 without
        // a prompt.
        pick(games.at(0));
    });
    CloudSaveManager::Platform().ShowSaveSelectionUI();
    Settle();
    EXPECT_EQ(Game::Level(), 5);

    CloudSaveManager::Platform().DeleteAllSaves();
    Settle();
    // Looks at the whole folder rather than at CloudFiles(), so a leftover of another kind would
    // fail too.
    EXPECT_THAT(m_cloud->List("player"), testing::IsEmpty());
}

TEST_F(CloudSaveTest, LoadingEndsWhenThePlatformHasNoSavedGames) {
    StartSignedOut(m_phone);
    // Undoes the successful initialisation from the start above. The load and the save must then
    // both end instead of waiting for a service that will not come.
    m_services->Initialise(false);
    Load();
    SaveAt(1);
    EXPECT_FALSE(m_load.IsRunning());
    EXPECT_FALSE(CloudSaveManager::Platform().IsExecutingTasks());
}

} // namespace
} // namespace vusk::Vorlan
