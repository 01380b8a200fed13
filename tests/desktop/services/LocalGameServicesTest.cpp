/*
 * Exercises the local sign-in, leaderboards and saved games against a cloud folder held in memory.
 * Requests are answered through callbacks on later frames, so the helpers ask, run frames and then
 * return what the callback stored. Services built over the same cloud share what it holds, which
 * lets a second one stand for the next run of the game. The saved game tests start signed in and
 * look at commits that are cut short, overlapped by other requests or still being written when the
 * service ends.
 */
#include "desktop/services/LocalGameServices.h"

#include "base/Bytes.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"

#include <gmock/gmock.h>

#include <thread>

namespace vusk::desktop {
namespace {

class LocalGameServicesTest : public test::EngineTest {
protected:
    // The members below are built before this body runs, so the preferences are there for the
    // calls the tests make but not yet while m_services is constructed.
    LocalGameServicesTest() { m_engine->Provide<engine::IPreferences>(std::make_shared<test::FakePreferences>()); }

    bool SignIn(LocalGameServices& services, bool silent) {
        std::optional<bool> outcome;
        services.Authenticate(silent, [&](bool success) { outcome = success; });
        // The answer must not come from within the call itself. It has to come during the frames
        // that follow, because value() throws on an empty outcome and the callback refers to a
        // local variable.
        EXPECT_FALSE(outcome);
        Frames();
        return outcome.value();
    }

    // Declared before m_services, which is built from it: members are initialised in the order of
    // their declaration.
    std::shared_ptr<test::MemoryFileSystem> m_cloud = std::make_shared<test::MemoryFileSystem>();
    LocalGameServices m_services{m_cloud};
};

TEST_F(LocalGameServicesTest, SignsInSilentlyOnlyBetweenASignInAndASignOut) {
    EXPECT_FALSE(SignIn(m_services, true));
    EXPECT_TRUE(SignIn(m_services, false));
    // A new object over the same cloud knows of the sign-in only from what the first one stored.
    LocalGameServices nextRun(m_cloud);
    EXPECT_TRUE(SignIn(nextRun, true));
    nextRun.SignOut();
    EXPECT_FALSE(SignIn(nextRun, true));
    nextRun.SetFailing(true);
    EXPECT_FALSE(SignIn(nextRun, false));
}

TEST_F(LocalGameServicesTest, KeepsTheBestOfWhatASignedInPlayerReports) {
    // Reported before the sign-in, so it must be dropped. If it were kept, the best score below
    // would be 99 and not 7.
    m_services.ReportScore("gold", 99, nullptr);
    SignIn(m_services, false);
    // The best score stands in the middle, so keeping the first (5) or the last (6) would fail the
    // check as well.
    for (const int score : {5, 7, 6}) {
        m_services.ReportScore("gold", score, nullptr);
    }
    LocalGameServices::Records shown;
    m_services.OnShow.Add(this, [&](const std::string&, const auto& records) { shown = records; });
    m_services.ShowLeaderboards();
    Frames();
    EXPECT_THAT(shown, testing::ElementsAre(testing::Pair("gold", 7)));
}

TEST_F(LocalGameServicesTest, OffersItsScreensOnlyOnceTheProgramDrawsThem) {
    EXPECT_FALSE(m_services.CanShowAchievements());
    EXPECT_FALSE(m_services.Saves().CanShowChooser());
    // A listener on OnShow is what makes the achievements available, and a chooser does the same
    // for the saved games. Neither has to do anything here.
    m_services.OnShow.Add(this, [](const std::string&, const auto&) {});
    m_services.Saves().SetChooser([](const auto&, auto, auto) {});
    EXPECT_TRUE(m_services.CanShowAchievements());
    EXPECT_TRUE(m_services.Saves().CanShowChooser());
}

TEST_F(LocalGameServicesTest, NoNameLeadsOutOfTheCloudFolder) {
    EXPECT_THROW(LocalGameServices(m_cloud, ".."), std::invalid_argument);
    SignIn(m_services, false);
    // Starts as Success, so the test also fails if no answer comes.
    auto status = platform::SavedGameStatus::Success;
    // The handle is made by hand and marked open, so the name gets as far as Commit without an
    // Open that could refuse it first.
    m_services.Saves().Commit({.fileName = "a/../../x", .isOpen = true}, {}, {1},
                              [&](auto answer, auto) { status = answer; });
    Frames();
    EXPECT_EQ(status, platform::SavedGameStatus::BadInputError);
}

/// Saved games in a cloud folder of the test's own, on a signed-in account.
class LocalSavedGamesTest : public LocalGameServicesTest {
protected:
    using Status = platform::SavedGameStatus;
    using Metadata = platform::SavedGameMetadata;

    LocalSavedGamesTest() { SignIn(m_services, false); }

    /// Opens the game on `services`, taking the newer of two versions, and counts the conflicts met.
    Metadata Open(LocalSavedGames& saves) {
        std::optional<Metadata> opened;
        saves.Open(
            "game",
            [this](const platform::SavedGameVersion& a, const platform::SavedGameVersion& b) {
                ++m_conflicts;
                // The second version wins only with a strictly higher revision: 3 against 4 gives
                // Unmerged, while 4 against 4 keeps the original.
                return b.metadata.revision > a.metadata.revision ? LocalSavedGames::Choice::Unmerged
                                                                 : LocalSavedGames::Choice::Original;
            },
            [&](Status status, Metadata game) {
                EXPECT_EQ(status, Status::Success);
                opened = game;
            });
        FramesUntil([&] { return opened.has_value(); });
        // Without an answer FramesUntil has already failed the test, and the blank value merely
        // lets the caller go on.
        return opened.value_or(Metadata{});
    }

    std::string ReadText(LocalSavedGames& saves, const Metadata& game) {
        std::optional<Bytes> read;
        saves.Read(game, [&](Status status, Bytes data) {
            EXPECT_EQ(status, Status::Success);
            read = std::move(data);
        });
        FramesUntil([&] { return read.has_value(); });
        // The placeholder tells a read that was never answered from a save that is empty.
        return read ? std::string(read->begin(), read->end()) : "(unread)";
    }

    /// Commits `text` over the open `game` and answers with the new version once that is answered.
    Metadata Commit(const Metadata& game, const std::string& text) {
        std::optional<Metadata> committed;
        m_services.Saves().Commit(game, {.description = text, .coverPng = {1, 2, 3}}, Bytes(text.begin(), text.end()),
                                  [&](Status status, Metadata next) {
                                      EXPECT_EQ(status, Status::Success);
                                      committed = next;
                                  });
        FramesUntil([&] { return committed.has_value(); });
        return committed.value_or(Metadata{});
    }

    // The condition is tested before each round, so nothing runs if it already holds. After 60
    // rounds it gives up and records a failure, so a lost answer cannot hang the test.
    void FramesUntil(const std::function<bool()>& isDone) {
        for (int frame = 0; frame < 60 && !isDone(); ++frame) {
            Frames();
        }
        EXPECT_TRUE(isDone());
    }

    /// The versions and covers in the cloud.
    std::vector<std::string> Files() {
        std::vector<std::string> files = m_cloud->List("local-player");
        std::erase_if(files,
                      [](const std::string& file) { return !file.ends_with(".save") && !file.ends_with(".png"); });
        return files;
    }

    // Counts over all calls of Open in a test, whichever service they went to.
    int m_conflicts = 0;
};

TEST_F(LocalSavedGamesTest, ACommitLeavesTheVersionBeforeOrItsOwnToAKillOrAPowerCutAtAnyStep) {
    // Written before the hook is set, so every image taken later already holds a complete version
    // to fall back on.
    const Metadata first = Commit(Open(m_services.Saves()), "first");
    std::vector<std::unique_ptr<test::MemoryFileSystem>> images;
    // Copies the cloud at each step of the second commit, in both kinds that Image offers, so that
    // each copy can later be started from as if the run had ended there.
    m_cloud->beforeEach = [&] {
        images.push_back(m_cloud->Image(false));
        images.push_back(m_cloud->Image(true));
    };
    const Metadata second = Commit(Open(m_services.Saves()), "second");
    // The hook has to go before the loop below, or further work on this cloud would add images
    // while they are being used.
    m_cloud->beforeEach = nullptr;
    ASSERT_GE(images.size(), 8u);
    // Taken after the commit was answered, so this last image is the one that must hold the new
    // version.
    images.push_back(m_cloud->Image(true));

    for (std::size_t step = 0; step < images.size(); ++step) {
        SCOPED_TRACE(step);
        // Moving an image out leaves an empty pointer in its place and the size of the vector
        // unchanged, so the test for the last step below still works.
        LocalGameServices restarted(std::shared_ptr<engine::IFileSystem>(std::move(images[step])));
        SignIn(restarted, false);
        const Metadata opened = Open(restarted.Saves());
        const std::string text = ReadText(restarted.Saves(), opened);
        EXPECT_TRUE(text == "first" || text == "second") << text;
        EXPECT_TRUE(opened.revision == first.revision || opened.revision == second.revision);
        if (step + 1 == images.size()) {
            EXPECT_EQ(text, "second");
        }
    }
}

TEST_F(LocalSavedGamesTest, WhatIsAskedWhileACommitIsWrittenFindsItWrittenAndTheEndWaitsForIt) {
    // A slow disk, so that a request that did not wait would find the commit half done.
    m_cloud->beforeEach = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    Commit(Open(m_services.Saves()), "first");

    std::optional<Metadata> committed;
    m_services.Saves().Commit(Open(m_services.Saves()), {}, {'2'}, [&](Status, Metadata next) { committed = next; });
    // Asked without running any frames after the commit. By the time the opening is answered the
    // commit must be answered too, and the opened game must be its version.
    const Metadata opened = Open(m_services.Saves());
    ASSERT_TRUE(committed);
    EXPECT_EQ(opened.revision, committed->revision);
    // A commit that overlapped the opening could have shown up as two versions to choose between.
    EXPECT_EQ(m_conflicts, 0);

    std::optional<std::vector<Metadata>> listed;
    m_services.Saves().Commit(opened, {}, {'3'}, [](Status, Metadata) {});
    m_services.Saves().FetchAll([&](Status, std::vector<Metadata> games) { listed = std::move(games); });
    FramesUntil([&] { return listed.has_value(); });
    ASSERT_THAT(listed.value_or(std::vector<Metadata>{}), testing::SizeIs(1));
    EXPECT_EQ(ReadText(m_services.Saves(), Open(m_services.Saves())), "3");

    // A deletion waits for the commit being written, and leaves none of it.
    m_services.Saves().Commit(Open(m_services.Saves()), {.coverPng = {1}}, {'4'}, [](Status, Metadata) {});
    // Runs frames once without waiting for the answer, so the commit may still be under way when
    // the deletion is asked for.
    Frames();
    m_services.Saves().Delete({.fileName = "game"});
    // No frames run after Delete, so the files must be gone by the time it returns.
    EXPECT_THAT(Files(), testing::IsEmpty());

    // So does the end.
    {
        LocalGameServices services(m_cloud);
        // A silent sign-in is enough, as the fixture's sign-in on the same cloud is remembered.
        SignIn(services, true);
        services.Saves().Commit({.fileName = "game", .isOpen = true}, {.coverPng = {1}}, {'5'},
                                [](Status, Metadata) {});
        Frames();
    }
    // One version and its cover: leaving the block had to wait until both were written.
    EXPECT_THAT(Files(), testing::SizeIs(2));
}

} // namespace
} // namespace vusk::desktop
