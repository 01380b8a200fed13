/*
 * Boots the whole game from a short script of player actions and checks the order of the load
 * steps, what reaches the crash reporter, and how the boot copes when a manager, a permission, the
 * expansion file or the game services let it down. The fixture hangs Prepare on the game's
 * OnStarting, which puts the recording and local services in place and, if a test asks, altered
 * content. Prepare reads the fixture's fields at that moment, so a test has to set them before its
 * first Play or Start.
 */
#include "desktop/ContentFolders.h"
#include "desktop/services/LocalDeviceInfo.h"
#include "desktop/services/LocalExpansionFile.h"
#include "desktop/services/LocalPermissions.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IPreferences.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/EconomyTracking.h"
#include "game/app/App.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/startup/OBBDownloader.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/profile/Profile.h"
#include "game/spells/CharacterEffectManager.h"
#include "platform/ICrashReporter.h"
#include "platform/IDeviceInfo.h"
#include "support/FakeGameServices.h"
#include "support/GameTest.h"
#include "vorlan/core/Parameters.h"

#include <fstream>
#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using engine::Scenes;
using platform::Permission;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Hears what the game tells the crash reporter.
struct RecordingCrashReporter final : platform::ICrashReporter {
    void Log(std::string_view /*line*/) override {}
    // Keeps the LoadStep values in the order they arrive and drops all other keys, so steps reads
    // as the path the boot took, with a repeated step showing up twice.
    void SetCustomKey(std::string_view key, std::string_view value) override {
        if (key == "LoadStep") {
            steps.emplace_back(value);
        }
    }
    void SetUserId(std::string_view /*userId*/) override {}
    void LogException(std::string_view message) override { reports.emplace_back(message); }

    std::vector<std::string> steps;
    std::vector<std::string> reports;
};

// Fails while the component is being created, before its manager could be initialised.
struct ThrowsOnCreate final : engine::Component {
    void OnCreate() override { throw std::runtime_error("boom while being made"); }
};

// Survives creation and fails in the later InitialiseManagers step, which it takes part in through
// IInitialised.
struct ThrowsOnInitialise final : engine::Component, IInitialised {
    void Initialise() override { throw std::runtime_error("boom while starting"); }
    void Shutdown() override {}
};

class BootTest : public test::GameTest {
protected:
    // Only subscribes here. The work waits for OnStarting, which leaves the test body time to fill
    // in the fields.
    BootTest() { m_game.OnStarting.Add(this, &BootTest::Prepare); }

    void Prepare() {
        engine::Engine& engine = engine::Engine::Current();
        // The fixture keeps its own pointer to each of these services, so a test can change their
        // answers or read their records while the game runs.
        engine.Provide<platform::ICrashReporter>(m_reporter);
        engine.Provide<platform::IPermissions>(m_permissions);
        engine.Provide<platform::IExpansionFile>(m_expansionFile);
        // Without the key the game behaves as if the player had never been asked. Nothing is
        // written in the other case: the preferences stay as they are.
        if (!m_hasAskedBefore) {
            engine::Service<engine::IPreferences>().DeleteKey(OBBDownloader::REQUESTED_PERMISSIONS_KEY);
        }
        if (!m_extraManagers.empty() || !m_restrictions.empty()) {
            ChangeContent();
        }
    }

    /// Puts templates of the test's own at the head of the game's list of managers, and the edition's switches in
    /// place of the real ones.
    void ChangeContent() {
        const desktop::ContentFolders folders = desktop::ContentFolders::Find();
        // The memory layer sits over the real content folder: a path added to it hides the file
        // below, and other paths still read through.
        const auto files =
            std::make_shared<engine::MemoryContent>(std::make_shared<engine::FolderContent>(folders.content));
        // Replaces the table with a single row. The two spaces put m_restrictions inside that row,
        // next to id, so it should be one "key: value" line; a second line would need the same
        // indent.
        if (!m_restrictions.empty()) {
            files->Add("data/app/RestrictionDatabase.yaml", "- id: default\n  " + m_restrictions + "\n");
        }
        const std::string path = "scenes/app/AppStart.yaml";
        // Nothing has been added under this path yet, so this reads the real scene from the
        // folder. It is changed as text and then added back on top.
        std::string appStart = files->Read(path).value();
        std::string entries;
        for (const std::string& manager : m_extraManagers) {
            // The name serves as both file name and component name, so it must match one of the
            // types registered at the end of this method.
            files->Add("templates/boot-test/" + manager + ".yaml", manager + ": {}");
            // The eight spaces are the depth of the scene's own list entries, because YAML takes
            // its structure from the indent.
            entries += "        - template:boot-test/" + manager + "\n";
        }
        const std::string list = "managersToCreate:\n";
        // Goes in straight after the header line, ahead of the scene's own managers and in the
        // order of m_extraManagers. The header must stand in the scene exactly as spelled in list.
        appStart.insert(appStart.find(list) + list.size(), entries);
        files->Add(path, appStart);
        engine::Content::Mount(files, std::make_shared<engine::FolderContent>(folders.baked));
        engine::Engine::Current().Types().Add<ThrowsOnCreate, ThrowsOnInitialise>();
    }

    std::shared_ptr<RecordingCrashReporter> m_reporter = std::make_shared<RecordingCrashReporter>();
    std::shared_ptr<desktop::LocalPermissions> m_permissions = std::make_shared<desktop::LocalPermissions>();
    std::shared_ptr<desktop::LocalExpansionFile> m_expansionFile =
        std::make_shared<desktop::LocalExpansionFile>("/media/card", "/media/card/main.obb");
    std::vector<std::string> m_extraManagers;
    std::string m_restrictions;
    bool m_hasAskedBefore = true;
};

TEST_F(BootTest, AColdStartWalksEveryStepInOrderAndEndsInTheGame) {
    Play("wait-ready\nwait 1");

    // ElementsAre wants the exact sequence, so a step that is added, dropped, repeated or moved in
    // the boot has to be changed here too.
    EXPECT_THAT(m_reporter->steps,
                ElementsAre("CreateManagers", "FindReferences", "InitialiseManagers", "InitialisePlatformServices",
                            "LoadGameData", "LoadProfile", "WaitingForPlatformServices", "TryLoadCloudSave",
                            "InitialiseDefaultProfileData", "ConnectToServer", "LoadRemoteLanguageData", "StartGame",
                            "Completed"));
    EXPECT_THAT(m_reporter->reports, IsEmpty());
    EXPECT_TRUE(App::HasInitialized());
    EXPECT_EQ(Scenes::Find("AppStart"), nullptr);
    EXPECT_EQ(Scenes::Active().Name(), "Game");
    EXPECT_TRUE(App::Get<RestrictionsManager>());
    EXPECT_TRUE(App::Get<EnvironmentManager>());
    EXPECT_TRUE(CharacterEffectManager::Instance());
    EXPECT_TRUE(Profile::Instance()->IsLoaded());
    // The desktop has dealt with the permission before the game starts, so the player is never asked.
    EXPECT_EQ(m_permissions->RequestCount(), 0);
}

TEST_F(BootTest, ASecondAppLeavesAtOnceAndTheFirstGoesOn) {
    Play("wait-ready");
    // A Ref turns false once its node is gone, which is what the test checks after the wait. A
    // plain reference would dangle by then.
    const engine::Ref<engine::Node> second = engine::Node::Create("Second");
    second->AddComponent<App>();
    Play("wait 1");
    EXPECT_FALSE(second);
    EXPECT_TRUE(App::Get<RestrictionsManager>());
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::Completed);
    EXPECT_TRUE(Profile::Instance()->IsLoaded());
}

TEST_F(BootTest, AManagerThatFailsIsReportedAndTheBootGoesOn) {
    m_extraManagers = {"ThrowsOnCreate", "ThrowsOnInitialise"};
    // Both exceptions contain this word, so one call covers the two expected errors.
    m_game.AllowError("boom");
    Play("wait-ready");

    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::Completed);
    // The order follows the boot: managers are created before they are initialised. The first
    // report names the failing type and method, the second carries the exception's own tag.
    EXPECT_THAT(m_reporter->reports, ElementsAre(HasSubstr("boom while being made (in ThrowsOnCreate::OnCreate"),
                                                 HasSubstr("InitialiseManagerException boom while starting")));
    EXPECT_TRUE(Profile::Instance()->IsLoaded());
}

TEST_F(BootTest, TheRegionalSplashScreenStaysForSixSecondsHoweverFastTheBoot) {
    m_restrictions = "useChineseSplashScreen: true";
    // Brackets the six seconds: after 5 the boot is still held in StartGame, and it then has 1.5
    // more to get ready, so 6.5 at the latest.
    Play("wait 5");
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::StartGame);
    EXPECT_FALSE(App::HasInitialized());
    Play("wait-ready 1.5");
}

TEST_F(BootTest, AGameClosedInTheFrameOfAChangeHasSavedIt) {
    Play("wait-ready");
    // No frame is played between this change and Restart, so the amount survives only if closing
    // the game saves it. A new profile starts with 1, hence 1 + 41 = 42 below.
    Profile::Instance()->GetWallet(Currency::SoftCurrency).Add(41, EconomyTracking::Context::Debug);
    Restart();
    Play("wait-ready");
    EXPECT_EQ(Profile::Instance()->GetWallet(Currency::SoftCurrency).Value(), 42);
}

TEST_F(BootTest, AResumeLongAfterTheSessionBeganCountsAsOpeningTheGameAgain) {
    // Install attribution takes each opening once, and clears the flag as it does.
    const auto openings = [this] {
        std::ifstream file(m_dataFolder.Path() + "/analytics-attribution.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);) {
            count += line.find(R"("event":"app_opening_after_pause")") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    Play("wait-ready");
    Play("away 590");
    EXPECT_EQ(openings(), 0);
    // A pause of 20 seconds is short in itself. It counts because 590 + 20 = 610 seconds have gone
    // by since the session began, so the limit is measured from there and not from the last pause.
    Play("away 20");
    EXPECT_EQ(openings(), 1);
    EXPECT_FALSE(App::ConsumableShouldSend());

    // The session began anew with that resume, however short the pause was.
    Play("away 5");
    EXPECT_EQ(openings(), 1);
}

TEST_F(BootTest, EveryStartAndEveryResumeIsCountedAsASessionWhetherOrNotAnyoneAsksYet) {
    Play("wait-ready\naway 5");
    Restart();
    Play("wait-ready");
    // Three sessions: the first start, the resume after "away 5", and the start after Restart.
    EXPECT_EQ(Vorlan::Parameters::SessionCount(), 3);
}

TEST_F(BootTest, APlayerAskedForStorageIsAskedAgainUntilItIsGranted) {
    m_hasAskedBefore = false;
    m_permissions->SetAnswer(OBBDownloader::STORAGE_PERMISSION, Permission::Denied);
    m_game.Start();
    // The second wait-for proves that the box comes back after the refusal, while the count shows
    // that one tap on Ok makes one request.
    Play("wait-for FilePermissions\ntap Ok\nwait 1\nwait-for FilePermissions");
    EXPECT_EQ(m_permissions->RequestCount(), 1);
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::None);

    // Changes what the next request brings, so the second tap on Ok is the one that lets the boot
    // begin.
    m_permissions->SetRequestAnswer(OBBDownloader::STORAGE_PERMISSION, Permission::Granted);
    Play("tap Ok\nwait-ready");
    EXPECT_EQ(m_permissions->RequestCount(), 2);
    EXPECT_EQ(engine::Service<engine::IPreferences>().GetInt(OBBDownloader::REQUESTED_PERMISSIONS_KEY), 1);
}

TEST_F(BootTest, AMissingDataFileIsDownloadedBeforeTheGameStarts) {
    m_expansionFile->SetMissing(3);
    Play("wait 2");
    EXPECT_TRUE(m_expansionFile->HasStartedDownload());
    // None means that the boot has not entered its first step: the download comes before all of
    // them.
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::None);
    Play("wait-ready");
}

TEST_F(BootTest, WithoutStorageThePlayerIsToldAndTheGameGoesNoFurther) {
    m_expansionFile->SetStorageReachable(false);
    m_game.AllowError("OBBException");
    // Once Ok is tapped the box must stay away for three seconds, and the boot must still not have
    // begun.
    Play("wait-for OBBFailure\ntap Ok\nwait 3\nexpect-no OBBFailure");
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::None);
    // Compared as a whole string, including the space at its end.
    EXPECT_THAT(m_reporter->reports, ElementsAre("OBBException OBB could not access external storage. "));
}

/// Game services that never answer a sign-in, or that cannot even be started.
struct SilentGameServices final : test::OfflineGameServices {
    void Initialise(bool /*enableSavedGames*/) override {
        if (broken) {
            throw std::runtime_error("no game services here");
        }
    }
    // Counts the call and drops onDone without calling it, so the game never hears success or
    // failure.
    void Authenticate(bool /*silent*/, Completion /*onDone*/) override { ++attempts; }

    int attempts = 0;
    bool broken = false;
};

TEST_F(BootTest, ASignInThatNeverAnswersHoldsTheBootForFourSeconds) {
    const auto services = std::make_shared<SilentGameServices>();
    m_game.OnStarting.Add(this, [services] { engine::Engine::Current().Provide<platform::IGameServices>(services); });
    Play("wait 3.5");
    // At 3.5 seconds the boot is still waiting. The next line allows one more second, so the hold
    // must end by 4.5.
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::WaitingForPlatformServices);
    EXPECT_EQ(services->attempts, 1);
    Play("wait-ready 1");
}

TEST_F(BootTest, GameServicesThatCannotStartAreExplainedAndTheBootGoesOnOnceThePlayerHasRead) {
    const auto services = std::make_shared<SilentGameServices>();
    services->broken = true;
    m_game.OnStarting.Add(this, [services] { engine::Engine::Current().Provide<platform::IGameServices>(services); });
    m_game.AllowError("no game services here");
    // The message stays up for 5.5 seconds without the step moving on, which shows that the boot
    // waits for the player and not for a timer.
    Play("wait-for ErrorMessage/Panel/Buttons/Back\nwait 0.5\nexpect Message \"cloud save\"\nwait 5");
    EXPECT_EQ(App::CurrentLoadStep(), App::LoadStep::InitialisePlatformServices);
    EXPECT_THAT(m_reporter->reports, ElementsAre(HasSubstr("CreateManagerException no game services here")));
    Play("tap Back\nwait-ready 6");
    // Services that failed to initialise are not asked to sign in.
    EXPECT_EQ(services->attempts, 0);
}

TEST_F(BootTest, WithoutGameServicesNobodySignsInAndNothingWaitsForThem) {
    const auto services = std::make_shared<SilentGameServices>();
    // The silent services are provided even so, because a sign-in made by mistake would then show
    // in attempts.
    m_game.OnStarting.Add(this, [services] {
        auto device = std::make_shared<desktop::LocalDeviceInfo>();
        device->SetHasGameServices(false);
        engine::Engine::Current().Provide<platform::IDeviceInfo>(device);
        engine::Engine::Current().Provide<platform::IGameServices>(services);
    });
    // The limit of one second is well below the four-second hold, so a boot that waited for a
    // sign-in would fail here.
    Play("wait-ready 1");
    EXPECT_EQ(services->attempts, 0);
}

} // namespace
} // namespace vusk::game
