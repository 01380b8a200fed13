#include "desktop/services/DataFolder.h"
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/FilePreferences.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

namespace vusk::desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Reason = DataFolder::Unavailable::Reason;

std::optional<Reason> ReasonForRefusing(const std::string& path) {
    try {
        const DataFolder folder(path);
        return std::nullopt;
    } catch (const DataFolder::Unavailable& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(path));
        return error.GetReason();
    }
}

TEST(DiskFileSystem, KeepsFilesForTheirOwnerOnly) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    files.Create("a/b/one")->Append(Bytes{1, 2});
    files.OpenForAppend("a/b/one")->Append(Bytes(100'000, 3));
    files.WriteAtomically("a/b/two", Bytes{9});
    EXPECT_THAT(files.List("a/b"), testing::ElementsAre("one", "two"));

    files.Move("a/b/one", "a/b/two");
    EXPECT_EQ(files.Read("a/b/two").size(), 100'002u);
    EXPECT_FALSE(files.Exists("a/b/one"));
    EXPECT_THROW(files.Read("a/b/one"), engine::FileError);
    EXPECT_NO_THROW(files.Remove("a/b/one"));

    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(folder.Path() + "/a").permissions(), perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folder.Path() + "/a/b/two").permissions(),
              perms::owner_read | perms::owner_write);
}

// The system stops a write half way when the file may grow no further, as it does when the disk fills up.
TEST(DiskFileSystem, AFailedAppendLeavesTheFileAsItWas) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    const auto file = files.Create("one");
    file->Append(Bytes(100, 1));

    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 150;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(file->Append(Bytes(100, 2)), engine::FileError);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(files.Read("one"), Bytes(100, 1));
    file->Append(Bytes{3});
    EXPECT_EQ(files.Read("one").size(), 101u);
}

TEST(DataFolder, TellsLockedFromUnwritable) {
    const test::TemporaryFolder parent;
    const std::string path = parent.Path() + "/share/vusk";
    {
        const DataFolder first(path);
        EXPECT_EQ(ReasonForRefusing(path), Reason::Locked);
    }
    EXPECT_EQ(ReasonForRefusing(path), std::nullopt);
    EXPECT_EQ(ReasonForRefusing(path + "/lock/below"), Reason::Unwritable);
}

// Removing the files, or the whole folder, must not let a second copy in beside the first.
TEST(DataFolder, IsHeldThoughItsFilesOrItselfAreRemoved) {
    const test::TemporaryFolder parent;
    const std::string path = parent.Path() + "/vusk";
    DataFolder first(path);
    std::filesystem::remove(path + "/lock");
    EXPECT_EQ(ReasonForRefusing(path), Reason::Locked);
    EXPECT_FALSE(first.WasRemoved());

    std::filesystem::remove_all(path);
    EXPECT_TRUE(first.WasRemoved());
    first.Reclaim();
    EXPECT_FALSE(first.WasRemoved());
    EXPECT_EQ(ReasonForRefusing(path), Reason::Locked);

    std::filesystem::rename(path, path + ".old");
    EXPECT_TRUE(first.WasRemoved()) << "a folder moved away is not at the path either";
}

TEST(DiskFileSystem, AnAppendToAFileThatWasRemovedFails) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    const auto file = files.Create("one");
    file->Append(Bytes{1});
    files.Remove("one");
    EXPECT_THROW(file->Append(Bytes{2}), engine::FileError);
}

TEST(FilePreferences, KeepsTypesAndAwkwardTextsAndSkipsNonsense) {
    test::MemoryFileSystem files;
    const std::string awkward = "a \"b\"\n\\ int é";
    {
        FilePreferences preferences(files);
        preferences.SetInt(awkward, -7);
        preferences.SetFloat("volume", -0.1f);
        preferences.SetString("text", awkward);
    }
    const std::string nonsense = "what\nint \"cut\"\nint \"word\" \"1x\"\n";
    Bytes& file = files.Content("preferences.txt");
    file.insert(file.begin(), nonsense.begin(), nonsense.end());

    const FilePreferences preferences(files);
    EXPECT_EQ(preferences.GetInt(awkward), -7);
    EXPECT_EQ(preferences.GetFloat("volume"), -0.1f);
    EXPECT_EQ(preferences.GetString("text"), awkward);
    EXPECT_EQ(preferences.GetInt("volume", 5), 5);
    EXPECT_FALSE(preferences.HasKey("word"));
}

TEST(FilePreferences, AFailedSaveKeepsTheOldFileAndIsTriedAgain) {
    for (int step = 0; step < 4; ++step) {
        test::MemoryFileSystem files;
        FilePreferences preferences(files);
        preferences.SetInt("n", 1);
        preferences.Save();

        preferences.SetInt("n", 2);
        files.FailAfter(step);
        preferences.Save();
        files.CutPower();
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 1) << step;

        preferences.Save();
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 2) << step;
    }
}

TEST(FilePreferences, TellsOfFailingToSaveOnceAndOfAFullDiskNever) {
    for (const bool full : {false, true}) {
        test::MemoryFileSystem files;
        FilePreferences preferences(files);
        files.FailAsFull(full);
        files.FailAfter(0, test::MemoryFileSystem::FOREVER);
        testing::internal::CaptureStderr();
        for (int save = 0; save < 3; ++save) {
            preferences.SetInt("n", save);
            preferences.Save();
        }
        files.StopFailing();
        preferences.Save();
        files.FailAfter(0);
        preferences.SetInt("n", 9);
        preferences.Save();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(said, '\n'), full ? 0 : 2) << said;
    }
}

} // namespace
} // namespace vusk::desktop
