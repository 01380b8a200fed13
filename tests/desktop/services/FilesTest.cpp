/*
 * Checks how the desktop keeps the player's files: the disk file system, the lock on the data
 * folder, the preferences, and the journalled store on top of a real disk. Tests that need real
 * permissions, pipes or limits work in a temporary folder, while those that need failures or power
 * cuts use files in memory. Many follow one pattern: save, break something, then open a second
 * object over the same files and see what it reads. Notices to the player gather in shared state,
 * so tests that cause them end by destroying the globals.
 */
#include "desktop/services/DataFolder.h"
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/FilePreferences.h"
#include "engine/Global.h"
#include "support/ForwardingFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"
#include "vorlan/storage/JournalledStore.h"
#include "vorlan/storage/SaveNotices.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace vusk::desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Reason = DataFolder::Unavailable::Reason;

// Tries to open the folder and gives the reason for the refusal, or nothing when it opened. The
// folder is let go again on return, so a successful try does not block the next one.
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
    // The file then holds 2 + 100,000 = 100,002 bytes, which the read after the move confirms.
    files.OpenForAppend("a/b/one")->Append(Bytes(100'000, 3));
    files.WriteAtomically("a/b/two", Bytes{9});
    EXPECT_THAT(files.List("a/b"), testing::ElementsAre("one", "two"));

    // The target already exists, so this also shows that a move replaces it.
    files.Move("a/b/one", "a/b/two");
    EXPECT_EQ(files.Read("a/b/two").size(), 100'002u);
    EXPECT_FALSE(files.Exists("a/b/one"));
    EXPECT_THROW(files.Read("a/b/one"), engine::FileError);
    // Removing a file that is not there is no error, unlike reading it.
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
    // The file has 100 bytes and the next append brings 100 more, so the system can take only 50
    // of them before it reaches the limit of 150.
    small.rlim_cur = 150;
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // file system can turn into an exception.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(file->Append(Bytes(100, 2)), engine::FileError);
    // The limit holds for the whole process, so it is lifted before anything else is written, the
    // test's own output included.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(files.Read("one"), Bytes(100, 1));
    // The same handle still works after the failure, and its byte lands right behind the old ones:
    // 100 + 1 = 101.
    file->Append(Bytes{3});
    EXPECT_EQ(files.Read("one").size(), 101u);
}

TEST(DataFolder, TellsLockedFromUnwritable) {
    const test::TemporaryFolder parent;
    const std::string path = parent.Path() + "/share/vusk";
    {
        const DataFolder first(path);
        // The first holder is still in scope here. Once the block ends its lock is released, and
        // the same path opens again.
        EXPECT_EQ(ReasonForRefusing(path), Reason::Locked);
    }
    EXPECT_EQ(ReasonForRefusing(path), std::nullopt);
    // The lock is a file, so no folder can be made beneath it.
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
    // Makes the folder at the path again and takes hold of it, so another copy is refused there as
    // before.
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
    // POSIX lets a write to an open file succeed after its name is gone, and the bytes would then
    // be lost without a word. The append has to notice this and fail.
    EXPECT_THROW(file->Append(Bytes{2}), engine::FileError);
}

TEST(FilePreferences, KeepsTypesAndAwkwardTextsAndSkipsNonsense) {
    test::MemoryFileSystem files;
    // Quotes, a line break, a backslash, the word that marks a whole number in the file and a
    // letter outside ASCII, used both as a key and as a value.
    const std::string awkward = "a \"b\"\n\\ int é";
    {
        // There is no call to Save in this block, so the values reach the file when the object is
        // destroyed.
        FilePreferences preferences(files);
        preferences.SetInt(awkward, -7);
        preferences.SetFloat("volume", -0.1f);
        preferences.SetString("text", awkward);
    }
    // One line with no known form, one with a key but no value, and one whose number has a letter
    // behind it. They stand before the good lines, so reading must go on past them.
    const std::string nonsense = "what\nint \"cut\"\nint \"word\" \"1x\"\n";
    Bytes& file = files.Content("preferences.txt");
    file.insert(file.begin(), nonsense.begin(), nonsense.end());

    const FilePreferences preferences(files);
    EXPECT_EQ(preferences.GetInt(awkward), -7);
    EXPECT_EQ(preferences.GetFloat("volume"), -0.1f);
    EXPECT_EQ(preferences.GetString("text"), awkward);
    // The key exists but holds a float, so asking for a whole number gives the default.
    EXPECT_EQ(preferences.GetInt("volume", 5), 5);
    EXPECT_FALSE(preferences.HasKey("word"));
}

TEST(FilePreferences, AFailedSaveKeepsTheOldFileAndIsTriedAgain) {
    // Each round lets one more file operation succeed before the failure, so the save is broken at
    // four different places.
    for (int step = 0; step < 4; ++step) {
        test::MemoryFileSystem files;
        FilePreferences preferences(files);
        preferences.SetInt("n", 1);
        preferences.Save();

        preferences.SetInt("n", 2);
        files.FailAfter(step);
        preferences.Save();
        EXPECT_FALSE(files.Has("preferences.txt.new")) << "a failed save leaves no draft behind, at " << step;
        files.CutPower();
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 1) << step;

        // Nothing was set since the failure, so this writes only if the failed save left the
        // preferences marked as unsaved.
        preferences.Save();
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 2) << step;
    }
}

TEST(FilePreferences, TellsOfFailingToSaveOnceAndOfAFullDiskNever) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "failing");
        test::MemoryFileSystem files;
        FilePreferences preferences(files);
        files.FailAsFull(full);
        files.FailAfter(0, test::MemoryFileSystem::FOREVER);
        std::vector<std::string> told;
        const auto tell = [&] {
            while (const auto notice = Vorlan::SaveNotices::Take()) {
                told.push_back(notice->key);
            }
        };
        // Three failures in a row make one notice. The successful save further down ends the
        // series, so the failure after it is told again, which makes two; on a full disk there are
        // none.
        for (int save = 0; save < 3; ++save) {
            preferences.SetInt("n", save);
            preferences.Save();
        }
        tell();
        files.StopFailing();
        preferences.Save();
        files.FailAfter(0);
        preferences.SetInt("n", 9);
        preferences.Save();
        tell();
        EXPECT_EQ(told, full ? std::vector<std::string>() : std::vector<std::string>(2, "SAVE_SETTINGS_NOT_SAVED"));
        engine::DestroyGlobals();
    }
}

/// Files whose moves come late on every thread but the one that made this, as a slow disk's syncs would.
class LateMoves final : public test::ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    void Move(const std::string& from, const std::string& to) override {
        if (std::this_thread::get_id() != m_owner) {
            // Long enough for a save on the calling thread to overtake one in the background, if
            // nothing kept them in order.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        ForwardingFileSystem::Move(from, to);
    }

private:
    std::thread::id m_owner = std::this_thread::get_id();
};

TEST(FilePreferences, ASaveAsideLandsBeforeEverySaveAfterItAndOneThatFailedIsTriedAgain) {
    test::MemoryFileSystem files;
    LateMoves late(files);
    const auto waitForTheDisk = [](FilePreferences& preferences, int save) {
        while (preferences.IsSavingAside(save)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    {
        FilePreferences preferences(late);
        preferences.SetInt("n", 1);
        const int first = preferences.SaveAside();
        // The background move is held up for 30 milliseconds, so the save is expected to be still
        // under way here.
        EXPECT_TRUE(preferences.IsSavingAside(first));
        preferences.SetInt("n", 2);
        preferences.Save();
        EXPECT_FALSE(preferences.IsSavingAside(first));
        // Read through the files beneath, without the delay, to see what has really landed.
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 2) << "the earlier save did not land over the later one";

        // Several in a row go out in their order, each whole; one with nothing new is the last one's.
        int last = 0;
        for (int n = 3; n <= 6; ++n) {
            preferences.SetInt("n", n);
            last = preferences.SaveAside();
        }
        // With nothing changed since, no new save is begun and the number of the last one is
        // returned, so waiting for it is enough.
        EXPECT_EQ(preferences.SaveAside(), last);
        waitForTheDisk(preferences, last);
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 6);
        EXPECT_FALSE(files.Has("preferences.txt.new"));

        // Only the next operation fails. The file keeps 6, the player is told, and the following
        // save writes the 7 that is still pending.
        files.FailAfter(0);
        preferences.SetInt("n", 7);
        waitForTheDisk(preferences, preferences.SaveAside());
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 6);
        const std::vector<Vorlan::SaveNotice> told = {{"SAVE_SETTINGS_NOT_SAVED", {}}};
        EXPECT_EQ(Vorlan::SaveNotices::Posted(), told);
        waitForTheDisk(preferences, preferences.SaveAside());
        EXPECT_EQ(FilePreferences(files).GetInt("n"), 7) << "tried again with nothing new to save";

        preferences.SetInt("n", 8);
        preferences.SaveAside();
    }
    EXPECT_EQ(FilePreferences(files).GetInt("n"), 8) << "the end waits for the last";
    engine::DestroyGlobals();
}

TEST(FilePreferences, AFileThatCannotBeReadIsSetAsideAndTheGameStartsWithTheDefaults) {
    for (const bool unusable : {false, true}) {
        SCOPED_TRACE(unusable ? "no regular file" : "unreadable");
        test::MemoryFileSystem files;
        files.Put("preferences.txt", Bytes{'i', 'n', 't'});
        files.MakeUnreadable("preferences.txt", unusable);
        // The name tells the two cases apart: something that is no regular file counts as damaged,
        // a file that merely could not be read as unreadable.
        const std::string keptAs = unusable ? "preferences.txt.damaged1" : "preferences.txt.unreadable1";
        {
            FilePreferences preferences(files);
            EXPECT_FALSE(preferences.HasKey("kvp:fv"));
            preferences.SetInt("kvp:fv", 4);
        }
        EXPECT_EQ(FilePreferences(files).GetInt("kvp:fv"), 4);
        // The old bytes are kept under the new name, even though fresh preferences have been saved
        // in their place.
        EXPECT_EQ(files.Content(keptAs), (Bytes{'i', 'n', 't'}));
        const auto told = Vorlan::SaveNotices::Posted();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0],
                  (Vorlan::SaveNotice{unusable ? "SAVE_SETTINGS_DAMAGED" : "SAVE_SETTINGS_UNREADABLE", {keptAs}}));
        engine::DestroyGlobals();
    }
}

// A pipe would keep the game waiting for a writer, and a device or a huge file would fill its memory.
TEST(DiskFileSystem, ReadsOnlyRegularFilesOfASaneSize) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    const auto at = [&](const char* name) { return folder.Path() + "/" + name; };
    ASSERT_EQ(mkfifo(at("pipe").c_str(), S_IRUSR | S_IWUSR), 0);
    std::filesystem::create_symlink("/dev/zero", at("zeros"));
    std::filesystem::create_directory(at("folder"));
    files.Create("huge");
    // One byte more than the limit. Resizing sets the length without writing the content.
    std::filesystem::resize_file(at("huge"), DiskFileSystem::MOST_BYTES_READ + 1);
    for (const char* name : {"pipe", "zeros", "folder", "huge"}) {
        EXPECT_THROW(files.Read(name), engine::UnusableFile) << name;
    }
    files.WriteAtomically("real", Bytes{7});
    // A link is judged by what it leads to: this one reaches a regular file and is read, while the
    // one to the device is refused.
    std::filesystem::create_symlink(at("real"), at("link"));
    EXPECT_EQ(files.Read("link"), Bytes{7});
}

TEST(DiskFileSystem, ASaveThatIsAPipeIsSetAsideAsDamagedAndThePreviousOneIsUsed) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    {
        Vorlan::JournalledStore store(files, "key");
        store.Entries().SetValue("gold", 5);
        store.Compact();
    }
    files.Remove(Vorlan::StorageFiles::LIVE);
    // The pipe takes the place of the live save, so the store must recognise it without opening it
    // for a read that would wait.
    ASSERT_EQ(mkfifo((folder.Path() + "/" + Vorlan::StorageFiles::LIVE).c_str(), S_IRUSR | S_IWUSR), 0);

    EXPECT_EQ(Vorlan::JournalledStore(files, "key").Entries().Find<Vorlan::SingleValue>("gold")->Get(), 5);
    EXPECT_EQ(Vorlan::SaveNotices::Posted(),
              (std::vector<Vorlan::SaveNotice>{{"SAVE_DAMAGED_PREVIOUS", {"Shared.storage.damaged1"}}}));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() + "/Shared.storage.damaged1"));
    engine::DestroyGlobals();
}

TEST(DiskFileSystem, AFolderLeftWhereTheNextSaveIsWrittenIsMovedAsideAndSavingGoesOn) {
    const test::TemporaryFolder folder;
    DiskFileSystem files(folder.Path());
    // The folder has something in it, so a plain remove would not clear the way.
    std::filesystem::create_directories(folder.Path() + "/Shared.storagebackup/inside");
    {
        Vorlan::JournalledStore store(files, "key");
        store.Entries().SetValue("gold", 5);
        EXPECT_TRUE(store.Compact());
        // The second save shows that the name is free for good and not just for one write.
        EXPECT_TRUE(store.Compact());
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() + "/Shared.storage.backup1/inside"));
    EXPECT_EQ(Vorlan::JournalledStore(files, "key").Entries().Find<Vorlan::SingleValue>("gold")->Get(), 5);
    engine::DestroyGlobals();
}

} // namespace
} // namespace vusk::desktop
