/*
 * Opens a journalled store on an in-memory file system, harms the files or makes their operations
 * fail, and compares the state that a later start finds with the states that may be found. Tests
 * on the shared fixture begin with a live file and an older previous one, and mostly judge the
 * outcome through Restart, which also proves that the store can still save. The crash reports and
 * player notices raised on the way are checked as well. Compactions aside are driven step by step
 * from the test's own thread, so that changes, writes and syncs fall at chosen points between the
 * steps. The parameterised part at the end moves a disk failure through a whole run, one operation
 * further each time, until a run meets none.
 */
#include "vorlan/storage/JournalledStore.h"

#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "support/ForwardingFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/DebugJournal.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/storage/StoreState.h"

#include <condition_variable>
#include <future>
#include <gmock/gmock.h>
#include <mutex>
#include <thread>

namespace vusk::Vorlan {
namespace {

using test::MemoryFileSystem;
using testing::Contains;
using testing::StartsWith;

// The tests never pass these names to the store, which gets just the file system and the key. They
// must therefore match the names that it uses itself.
constexpr const char* LIVE = "Shared.storage";
constexpr const char* PREVIOUS = "Shared.storageprevious";

// The form that Show gives: name, equals sign, value and a closing space for an entry, with a
// comma after a list's item. Whole strings are compared, so the closing space counts.
constexpr const char* PREVIOUS_STATE = "a=1 ";
constexpr const char* LIVE_STATE = "a=2 b=[1,] ";

/// Leaves a previous file and a live one that differ, the latter with nothing behind its compacted part.
void MakeSavedGame(MemoryFileSystem& files) {
    // The export is taken while "a" is still 1, but put in place after Compact, so that it
    // replaces whatever the compaction may have left under the previous name.
    JournalledStore store(files, KEY);
    store.Entries().SetValue("a", 1);
    const Bytes previous = store.Export();
    store.Entries().SetValue("a", 2);
    store.Entries().SetList("b", {1});
    store.Compact();
    files.Put(PREVIOUS, previous);
}

// Shares the list "b" with the saved game, lacks its "a" and adds "other", so importing it has to
// replace, drop and add entries.
Bytes ExportOfAnotherDevice() {
    MemoryFileSystem files;
    JournalledStore store(files, KEY);
    store.Entries().SetList("b", {7});
    store.Entries().SetValue("other", true);
    return store.Export();
}

/// Starts the store on a healthy disk, checks that it saves again, and returns the state that it started with.
std::string Restart(MemoryFileSystem& files) {
    // Failures still planned by the test would otherwise strike the check itself.
    files.StopFailing();
    std::string loaded;
    {
        // The inner scope closes this store before the next one opens the same files. The state is
        // noted before "z" is added, so the caller sees what was loaded and not what the check
        // wrote.
        JournalledStore store(files, KEY);
        loaded = Show(store.Entries());
        store.Entries().SetValue("z", "saved");
        store.WritePending();
    }
    // Holds once for a given set of files: a second call would load "z" already and then expect it
    // twice in the text.
    EXPECT_EQ(Show(JournalledStore(files, KEY).Entries()), loaded + "z=saved ");
    return loaded;
}

class JournalledStoreTest : public testing::Test {
protected:
    struct Reports : ACustomExceptionLogging {
        // A line reads as the type, a colon and the info, such as "CompactionMovedBackupFailed:
        // Not Init Moving", so tests can match its start. The last argument is dropped.
        void LogCustomException(CustomExceptionType type, std::string_view info, std::string_view) override {
            lines.push_back(ToString(type) + ": " + std::string(info));
        }
        std::vector<std::string> lines;
    };

    JournalledStoreTest() {
        // Set before the saved game is made, so a report raised while preparing would show up in
        // the tests that expect none or exactly one.
        DebugJournal::SetCustomExceptionLogging(m_reports);
        MakeSavedGame(m_files);
    }
    // Posted notices are global and would be counted by the next test. Loops that count notices
    // for each case make the same call between cases.
    ~JournalledStoreTest() override { engine::DestroyGlobals(); }

    std::shared_ptr<Reports> m_reports = std::make_shared<Reports>();
    MemoryFileSystem m_files;
};

TEST_F(JournalledStoreTest, WritesAFramesRecordsAtOnceAndReportsNothingWhenAllIsWell) {
    JournalledStore store(m_files, KEY);
    // Counted after the store has opened, so that the operations of opening are left out. The
    // clearing and the new value then cost one operation together, and the second WritePending,
    // with nothing to write, costs none.
    const int before = m_files.OperationCount();
    store.Entries().Clear();
    store.Entries().SetValue("c", 3);
    store.WritePending();
    store.WritePending();
    EXPECT_EQ(m_files.OperationCount(), before + 1);
    EXPECT_EQ(Restart(m_files), "c=3 ");
    EXPECT_THAT(m_reports->lines, testing::IsEmpty());
}

// What came before a sync aside survives a power cut once it answers true; a sync that fails answers false, and the
// store's own sync then does what it can.
TEST_F(JournalledStoreTest, ASyncAsideKeepsWhatCameBeforeItThroughAPowerCutOrTellsThatItCouldNot) {
    JournalledStore store(m_files, KEY);
    store.Entries().SetValue("a", 3);
    // No WritePending came before, so the sync aside has to take in the pending record of a=3 too.
    // Waiting for the answer here keeps a=4 out of what was synced.
    EXPECT_TRUE(store.SyncAside().get());
    store.Entries().SetValue("a", 4);
    store.WritePending();
    m_files.CutPower();
    EXPECT_EQ(Restart(m_files), "a=3 b=[1,] ") << "only what was synced is kept";

    JournalledStore again(m_files, KEY);
    again.Entries().SetValue("a", 5);
    again.WritePending();
    // The sync aside uses up this failure, so the Sync after it succeeds and a=5 outlives the
    // power cut. The "z" in the last state stems from the Restart above.
    m_files.FailAfter(0);
    EXPECT_FALSE(again.SyncAside().get());
    EXPECT_TRUE(again.Sync());
    m_files.CutPower();
    EXPECT_EQ(Show(JournalledStore(m_files, KEY).Entries()), "a=5 b=[1,] z=saved ");
}

/// Runs the steps of a compaction aside when the test says.
struct SteppedWorker {
    // The function returned keeps a pointer to this object, so the object must stay in place and
    // outlive the store; tests declare it first. New steps replace those still waiting, so one
    // compaction's steps should be run before the next begins.
    JournalledStore::Worker Worker() {
        return [this](std::vector<std::function<void()>> given) { steps = std::move(given); };
    }
    void RunNext() {
        // A failed assertion leaves this method but not the test that called it.
        ASSERT_FALSE(steps.empty());
        // Copied and taken off the list before it runs, so that the function is not destroyed
        // under its own feet should the step lead to new steps being given.
        const std::function<void()> step = steps.front();
        steps.erase(steps.begin());
        step();
    }
    std::vector<std::function<void()>> steps;
};

// A kill or a power cut at any file operation of three compactions aside, while the game goes on changing, writing and
// syncing, finds all that had been written or synced by then; and the store exports its latest state throughout.
TEST_F(JournalledStoreTest, ACompactionAsideLosesNothingToAKillOrAPowerCutAtAnyStep) {
    SteppedWorker worker;
    Tracked listener;
    JournalledStore store(m_files, KEY, worker.Worker());
    int compactions = 0;
    store.Compacted.Add(&listener, [&] { ++compactions; });

    // The states that a start after a kill, and after a power cut, may find: the last that was safe from it, and all
    // that came after.
    std::vector<std::string> afterKill{Show(store.Entries())};
    std::vector<std::string> afterCut = afterKill;
    // Holds its own copy of the allowed states, as they stood at that operation; later changes to
    // the running lists do not reach it.
    struct Moment {
        std::unique_ptr<MemoryFileSystem> files;
        std::vector<std::string> allowed;
        const char* what;
    };
    std::vector<Moment> moments;
    // Runs before a file operation and takes two images: one with all that was written, as after a
    // kill, and one with just what was synced, as after a power cut. The order matters, because
    // the check at the end derives the operation from the index: moment 7 is the power cut before
    // operation 3.
    m_files.beforeEach = [&] {
        moments.push_back({m_files.Image(false), afterKill, "kill"});
        moments.push_back({m_files.Image(true), afterCut, "power cut"});
    };
    // Notes the state after each of its two records, as an interruption may fall between them:
    // after change(2), both n=2 with m=[1] and n=2 with m=[2] may be found. The export is compared
    // here too, and so in the midst of compactions.
    const auto change = [&](int number) {
        for (const auto& record : std::initializer_list<std::function<void()>>{
                 [&] { store.Entries().SetValue("n", number); }, [&] { store.Entries().SetList("m", {number}); }}) {
            record();
            afterKill.push_back(Show(store.Entries()));
            afterCut.push_back(afterKill.back());
        }
        EXPECT_EQ(ShowFile(store.Export()), afterKill.back());
    };
    // Once WritePending returns, a kill must find the latest state and no older one. The list for
    // power cuts keeps its older states, since writing is not syncing. Images taken during the
    // write still carry the wider list.
    const auto written = [&] {
        store.WritePending();
        afterKill = {Show(store.Entries())};
    };
    // A sync protects from both, so both lists shrink to the current state. If it failed, the
    // assertion leaves the lambda before they are narrowed.
    const auto synced = [&](bool isSynced) {
        ASSERT_TRUE(isSynced);
        afterKill = afterCut = {Show(store.Entries())};
    };

    // The first is synced while it writes, and is given more to write and to sync before it moves.
    change(1);
    written();
    store.CompactAside();
    ASSERT_TRUE(store.IsCompacting());
    change(2);
    synced(store.SyncAside().get());
    worker.RunNext();
    change(3);
    written();
    worker.RunNext();
    change(4);
    synced(store.Sync());
    worker.RunNext();
    // The last step does not announce the end by itself. The listener is called later, by the time
    // the WritePending in written() below has returned, and IsCompacting turns false by then too.
    EXPECT_EQ(compactions, 0);
    change(5);
    written();
    EXPECT_FALSE(store.IsCompacting());
    EXPECT_EQ(compactions, 1);

    // The second is never synced but by itself: once in place, its state is safe from a power cut.
    store.CompactAside();
    // The state that the compaction starts from, which it must make safe without any sync by the
    // test.
    const std::string compacted = Show(store.Entries());
    change(6);
    written();
    worker.RunNext();
    worker.RunNext();
    change(7);
    written();
    worker.RunNext();
    change(8);
    written();
    EXPECT_EQ(compactions, 2);
    // Drops what came before the compacted state and keeps that state and the later ones. The list
    // then held n=4 with m=[4], two states from change(5) and six from the changes to 6, 7 and 8;
    // the first two go, as the compaction began at n=5 with m=[5].
    afterCut.erase(afterCut.begin(), std::ranges::find(afterCut, compacted));

    // The third is synced before it catches up, and not after.
    store.CompactAside();
    change(9);
    synced(store.Sync());
    worker.RunNext();
    worker.RunNext();
    change(10);
    written();
    worker.RunNext();
    change(11);
    written();
    EXPECT_EQ(compactions, 3);
    // The hook refers to the local lists, which are destroyed before the store is. Left in place,
    // it would also record the operations of the final Restart.
    m_files.beforeEach = nullptr;

    // Two moments belong to one operation, so this asks for more than ten operations and keeps the
    // loop below from passing with next to nothing to check.
    ASSERT_GT(moments.size(), 20u);
    for (std::size_t at = 0; at < moments.size(); ++at) {
        SCOPED_TRACE(testing::Message() << moments[at].what << " before operation " << at / 2);
        EXPECT_THAT(moments[at].allowed, Contains(Restart(*moments[at].files)));
    }
    EXPECT_EQ(Restart(m_files), afterCut.back());
}

// The store's own thread: a compaction under way when the store closes ends first, and leaves every change synced.
TEST_F(JournalledStoreTest, ACompactionAsideOnItsOwnThreadEndsSyncedWhenTheStoreCloses) {
    std::string last;
    {
        // No worker is given, so the steps run on the store's own thread.
        JournalledStore store(m_files, KEY);
        for (int round = 0; round < 3; ++round) {
            store.CompactAside();
            store.Entries().SetValue("n", round);
            store.WritePending();
            if (round == 1) {
                // Calling WritePending in the loop lets the store notice that its thread is done.
                // The other rounds do not wait, so CompactAside may be called with one still under
                // way, and the store may close during the last one.
                while (store.IsCompacting()) {
                    store.WritePending();
                }
            }
        }
        // Set after the last WritePending, so closing has to write and sync this record as well;
        // the power cut below would otherwise take it.
        store.Entries().SetList("m", {7});
        last = Show(store.Entries());
    }
    m_files.CutPower();
    EXPECT_EQ(Restart(m_files), last);
}

/// Files whose moves on another thread than the one that made this wait until the test lets them go, as a slow disk
/// holds them up.
class HeldMoves final : public test::ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;

    void Move(const std::string& from, const std::string& to) override {
        // Moves by the thread that made this object pass at once, so the test can open stores and
        // run steps itself without being held up.
        if (std::this_thread::get_id() != m_owner) {
            std::unique_lock lock(m_lock);
            m_arrived = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        }
        // Reached with the lock given back, so the real move does not block WaitForAMove or
        // Release. Once released, later moves no longer wait.
        ForwardingFileSystem::Move(from, to);
    }

    void WaitForAMove() {
        std::unique_lock lock(m_lock);
        // The flag makes this return at once if the move arrived earlier, when its notification
        // would have been missed.
        m_changed.wait(lock, [this] { return m_arrived; });
    }
    void Release() {
        {
            const std::lock_guard guard(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

private:
    std::thread::id m_owner = std::this_thread::get_id();
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_released = false;
};

// The compaction's thread moves the new file into place with the game's appends held; a frame that ends meanwhile
// leaves its records for the next frame's end rather than wait, and a kill meanwhile finds the state before them.
TEST_F(JournalledStoreTest, AFramesEndDoesNotWaitForACompactionAsideToMoveItsFile) {
    // The store works through the holding files, while the checks below take images straight from
    // m_files.
    HeldMoves files(m_files);
    SteppedWorker worker;
    JournalledStore store(files, KEY, worker.Worker());
    store.Entries().SetValue("n", 1);
    store.CompactAside();
    // The first two steps run here; the third, which moves the file into place, runs on its own
    // thread below and is held there.
    worker.RunNext();
    worker.RunNext();
    const std::string before = Show(store.Entries());
    std::thread putInPlace([&] { worker.RunNext(); });
    files.WaitForAMove();
    store.Entries().SetValue("n", 2);
    // Run on yet another thread, so that the test can still release the move if WritePending does
    // wait. Five seconds is the limit for calling it a wait; normally the answer comes at once.
    auto frameEnd = std::async(std::launch::async, [&] { store.WritePending(); });
    const bool waited = frameEnd.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
    // Released and joined before anything is asserted: a fatal failure returns from the test, and
    // destroying a thread that is still joinable would end the whole program.
    files.Release();
    putInPlace.join();
    frameEnd.get();
    ASSERT_FALSE(waited) << "the frame's end waited for the moves";
    // The new value n=2 is still in memory alone, though the move has finished by now. The next
    // WritePending both writes it and ends the compaction.
    EXPECT_EQ(Show(JournalledStore(*m_files.Image(false), KEY).Entries()), before);

    store.WritePending();
    EXPECT_FALSE(store.IsCompacting());
    EXPECT_EQ(Show(JournalledStore(*m_files.Image(false), KEY).Entries()), Show(store.Entries()));
}

TEST_F(JournalledStoreTest, StartsFromThePreviousFileWhenTheLiveOneIsMissing) {
    m_files.Remove(LIVE);
    EXPECT_EQ(Restart(m_files), PREVIOUS_STATE);
    // Exactly one report, although Restart opens the store twice: the first start must leave a
    // live file that the second can use.
    EXPECT_THAT(m_reports->lines, testing::ElementsAre(StartsWith("RestoredFromPrevious")));
}

TEST_F(JournalledStoreTest, SetsADamagedFileAsideAndKeepsThePreviousOne) {
    // The live file has nothing behind its compacted part, so a bit changed near its end damages
    // that part and the whole file is given up for the previous one.
    m_files.Content(LIVE)[m_files.Content(LIVE).size() - 5] ^= 1;
    const Bytes damaged = m_files.Content(LIVE);
    const Bytes previous = m_files.Content(PREVIOUS);

    EXPECT_EQ(Show(JournalledStore(m_files, KEY).Entries()), PREVIOUS_STATE);
    EXPECT_EQ(m_files.Content("Shared.storage.damaged1"), damaged);
    EXPECT_EQ(m_files.Content(PREVIOUS), previous);
    EXPECT_THAT(m_reports->lines, Contains(StartsWith("LoadCompactedFailed")));
    EXPECT_THAT(m_reports->lines,
                Contains(StartsWith("ReadCommandsEndStateFailure: End state journal: FailedInvalidHashRead ")));
}

TEST_F(JournalledStoreTest, SurvivesACutAtEveryByte) {
    // The state after each record, by the offset at which that record ends.
    std::map<std::size_t, std::string> states;
    Bytes whole;
    {
        JournalledStore store(m_files, KEY);
        // Exports after a record and files the state under the size of the export. The first call
        // sees the compacted part alone, which gives the smallest offset in the map.
        const auto note = [&] { states[(whole = store.Export()).size()] = Show(store.Entries()); };
        note();
        // The value looks like the torn tail that FailingDiskTest appends: '&', another byte and
        // '$'. Such bytes inside a value must not be taken for the journal's own.
        store.Entries().SetDictionary("d", {{"&", "&\x02$"}});
        note();
        store.Entries().Find<ListValue>("b")->Add(2);
        note();
        store.Entries().Remove("a");
        note();
    }
    const std::size_t compactedSize = states.begin()->first;
    MemoryFileSystem source;
    MakeSavedGame(source);

    for (std::size_t size = 0; size <= whole.size(); ++size) {
        SCOPED_TRACE(size);
        const Bytes cut(whole.begin(), whole.begin() + size);
        MemoryFileSystem withPrevious;
        withPrevious.Put(LIVE, cut);
        withPrevious.Put(PREVIOUS, source.Content(PREVIOUS));
        MemoryFileSystem alone;
        alone.Put(LIVE, cut);

        if (size >= compactedSize) {
            // Finds the last record that lies wholly before the cut. With records ending at 100
            // and 130, a cut at 129 gives the state at 100 and a cut at 130 the state at 130.
            // There is always an earlier entry, as the cut is not below the compacted size.
            const std::string expected = std::prev(states.upper_bound(size))->second;
            EXPECT_EQ(Restart(withPrevious), expected);
            EXPECT_EQ(Restart(alone), expected);
        } else {
            EXPECT_EQ(Restart(withPrevious), PREVIOUS_STATE);
            // With no previous file to turn to, the start must find what ShowFile reads from the
            // same cut bytes.
            EXPECT_EQ(Restart(alone), ShowFile(cut));
        }
    }
}

/// A save as a run leaves it: the compacted part that the run started with, then a record for each change. Remembers
/// the state after each record, by the offset at which the record ends.
struct RunOfPlay {
    // Writes after each change and reads the live file back, so the offsets are those on disk and
    // not those of an export.
    explicit RunOfPlay(MemoryFileSystem& files) {
        JournalledStore store(files, KEY);
        const auto note = [&] {
            store.WritePending();
            live = files.Content(LIVE);
            states[live.size()] = Show(store.Entries());
        };
        note();
        compactedSize = live.size();
        store.Entries().SetValue("n", 1);
        note();
        store.Entries().SetDictionary("d", {{"&", "&\x02$"}});
        note();
        store.Entries().Find<DictionaryValue>("d")->Set("x", 2.5);
        note();
        store.Entries().Remove("a");
        note();
    }

    /// What the store held before the record that `offset` belongs to.
    std::string StateBefore(std::size_t offset) const { return std::prev(states.upper_bound(offset))->second; }

    Bytes live;
    std::size_t compactedSize = 0;
    // StateBefore looks up the first end beyond the offset and steps back one. With ends at 100
    // and 130, offsets 100 to 129 belong to the second record and give the state at 100. An offset
    // inside the compacted part has no entry before it and must not be passed.
    std::map<std::size_t, std::string> states;
};

TEST_F(JournalledStoreTest, TellsOfDamageAtEveryByteGoesOnFromWhatCameBeforeItAndKeepsTheDamagedFile) {
    MemoryFileSystem firstSession;
    const RunOfPlay first(firstSession);
    ASSERT_FALSE(firstSession.Has(PREVIOUS));
    const RunOfPlay later(m_files);
    const Bytes previous = m_files.Content(PREVIOUS);

    for (const auto& [name, run, hasPrevious] :
         {std::tuple("first session", &first, false), std::tuple("later session", &later, true)}) {
        for (std::size_t at = 0; at < run->live.size(); ++at) {
            // The lowest and the highest bit of the byte.
            for (const std::uint8_t flip : {0x01, 0x80}) {
                SCOPED_TRACE(testing::Message() << name << ", byte " << at << " ^ " << int(flip));
                engine::DestroyGlobals();
                Bytes damaged = run->live;
                damaged[at] ^= flip;
                MemoryFileSystem files;
                files.Put(LIVE, damaged);
                if (hasPrevious) {
                    files.Put(PREVIOUS, previous);
                }

                // Damage in a record costs that record and what follows, and the notice speaks of
                // the end. Damage in the compacted part costs the whole file: the previous one
                // takes over, or an empty game if there is none. The byte at compactedSize already
                // belongs to the first record.
                const bool inCompactedPart = at < run->compactedSize;
                const std::string expectedNotice = !inCompactedPart ? "SAVE_DAMAGED_END"
                                                   : hasPrevious    ? "SAVE_DAMAGED_PREVIOUS"
                                                                    : "SAVE_DAMAGED_NEW_GAME";
                const std::string expectedState = !inCompactedPart ? run->StateBefore(at)
                                                  : hasPrevious    ? ShowFile(previous)
                                                                   : "";
                EXPECT_EQ(Show(JournalledStore(files, KEY).Entries()), expectedState);
                const std::vector<SaveNotice> told = SaveNotices::Posted();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].key, expectedNotice);
                ASSERT_EQ(told[0].parameters.size(), 1u);
                // The notice's one parameter names the file in which the damaged bytes were kept.
                EXPECT_EQ(files.Content(told[0].parameters[0]), damaged) << "the damaged file is kept";
                if (hasPrevious) {
                    EXPECT_EQ(files.Content(PREVIOUS), previous);
                }
                EXPECT_EQ(Restart(files), expectedState);
                EXPECT_EQ(SaveNotices::Posted().size(), 1u) << "the next start finds nothing amiss";
            }
        }
    }
}

TEST_F(JournalledStoreTest, RefusesAnImportThatIsCutOrDamaged) {
    JournalledStore store(m_files, KEY);
    const Bytes live = m_files.Content(LIVE);
    // An export put there by MakeSavedGame, so it is whole until the loops below change a bit or
    // shorten it.
    const Bytes good = m_files.Content(PREVIOUS);
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes damaged = good;
        damaged[at] ^= 0x10;
        EXPECT_THROW(store.Import(damaged), ImportRefused) << at;
    }
    for (const std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{71}, good.size() - 1}) {
        EXPECT_THROW(store.Import(ByteView(good).first(size)), ImportRefused) << size;
    }
    // A refusal must leave both the entries in memory and the file on disk as they were.
    EXPECT_EQ(Show(store.Entries()), LIVE_STATE);
    EXPECT_EQ(m_files.Content(LIVE), live);
}

TEST_F(JournalledStoreTest, AnEntryHeldAcrossAnImportShowsAndSavesTheImportedContents) {
    JournalledStore store(m_files, KEY);
    // "b" is in the import too and "a" is not. The held list therefore shows [7] and takes the 8,
    // while setting the entry that is gone must neither throw nor bring "a" back.
    const auto held = store.Entries().Find<ListValue>("b");
    const auto gone = store.Entries().Find<SingleValue>("a");
    store.Import(ExportOfAnotherDevice());
    held->Add(8);
    gone->Set(9);
    store.WritePending();
    EXPECT_EQ(Restart(m_files), "b=[7,8,] other=True ");
}

TEST_F(JournalledStoreTest, MovesTheLiveFileBackWhenTheNewOneCannotTakeItsPlace) {
    JournalledStore store(m_files, KEY);
    const int before = m_files.OperationCount();
    store.Compact();
    // The first Compact measures how many operations one takes, and the second is made to fail at
    // its last. If it took six, five succeed and the sixth, the move into place, fails. Moving the
    // old file back works again, as the failure is spent.
    m_files.FailAfter(m_files.OperationCount() - before - 1);
    EXPECT_FALSE(store.Compact());
    EXPECT_THAT(m_reports->lines, testing::ElementsAre(StartsWith("CompactionMovedBackupFailed: Not Init Moving")));

    store.Entries().SetValue("a", 3);
    store.WritePending();
    EXPECT_EQ(ShowFile(m_files.Content(LIVE)), "a=3 b=[1,] ");
}

TEST_F(JournalledStoreTest, WhileTheDiskFailsItStillExportsAndRetriesOnlyNowAndThen) {
    JournalledStore store(m_files, KEY);
    m_files.FailAfter(0, MemoryFileSystem::FOREVER);
    for (int frame = 0; frame < 100; ++frame) {
        store.Entries().SetValue("a", frame);
        store.WritePending();
    }
    // A hundred frames with something to write lead to fewer than five failed operations, so the
    // store must let frames pass between attempts.
    EXPECT_LT(m_files.FailureCount(), 5);
    EXPECT_EQ(ShowFile(store.Export()), "a=99 b=[1,] ");

    m_files.StopFailing();
    // Nothing changes any more; the frames give the store time to reach its next attempt, which
    // has to write all that piled up.
    for (int frame = 0; frame < 300; ++frame) {
        store.WritePending();
    }
    EXPECT_EQ(Restart(m_files), "a=99 b=[1,] ");
}

TEST_F(JournalledStoreTest, TellsThePlayerOnceOfADiskThatStaysFullOrFailingAndSendsNoCrashReportForAFullOne) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "failing");
        MemoryFileSystem files;
        MakeSavedGame(files);
        // Forgets what the preparation or the round before reported, since the check below asks
        // whether there are any lines at all.
        m_reports->lines.clear();
        JournalledStore store(files, KEY);
        files.FailAsFull(full);
        files.FailAfter(0, MemoryFileSystem::FOREVER);
        for (int frame = 0; frame < 1000; ++frame) {
            store.Entries().SetValue("a", frame);
            store.WritePending();
        }
        EXPECT_FALSE(store.Sync());
        EXPECT_GT(files.FailureCount(), 3);
        // Taking the notice empties the queue, so the check for further ones shows that repeated
        // failures posted no second one.
        const std::optional<SaveNotice> told = SaveNotices::Take();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->key, full ? "SAVE_DISK_FULL" : "SAVE_DISK_FAILING");
        EXPECT_FALSE(SaveNotices::HasPending());
        EXPECT_EQ(m_reports->lines.empty(), full) << "only a failing disk is worth a crash report";
        EXPECT_EQ(ShowFile(files.Content(LIVE)), LIVE_STATE) << "the last good save is kept";

        files.StopFailing();
        // A good sync ends the spell of failures. The next failure counts as new, and a single
        // WritePending is enough to meet it, with no frames to wait.
        EXPECT_TRUE(store.Sync());
        files.FailAfter(0, MemoryFileSystem::FOREVER);
        store.Entries().SetValue("a", 0);
        store.WritePending();
        EXPECT_TRUE(SaveNotices::Take()) << "a failure after a good write is told of again";
    }
}

enum class Start { Healthy, LiveMissing, LiveDamaged, TornTail };

/// Fails each file operation of a whole run in turn, from each way that the last run may have left the files.
class FailingDiskTest
    : public testing::TestWithParam<std::tuple<Start, int /*failures in a row*/, bool /*power cut*/>> {
protected:
    ~FailingDiskTest() override { engine::DestroyGlobals(); }

    // Returns the state that a start on a healthy disk would find. Half a live file is cut within
    // its compacted part, so the previous one counts; a torn tail loses just the unfinished
    // record, so the live state stands.
    static std::string Prepare(MemoryFileSystem& files, Start start) {
        MakeSavedGame(files);
        Bytes live = files.Content(LIVE);
        if (start == Start::LiveMissing) {
            files.Remove(LIVE);
            return PREVIOUS_STATE;
        }
        if (start == Start::LiveDamaged) {
            live.resize(live.size() / 2);
        } else if (start == Start::TornTail) {
            live.insert(live.end(), {'&', 3, '$'});
        }
        files.Put(LIVE, live);
        return start == Start::LiveDamaged ? PREVIOUS_STATE : LIVE_STATE;
    }

    /// Returns the states that the next start may find: the last that was promised to be safe, and all later ones.
    static std::vector<std::string> Run(MemoryFileSystem& files, const std::string& onDisk) {
        std::vector<std::string> allowed{onDisk};
        SteppedWorker worker;
        // The failures are planned before this call, so opening the store may already meet them.
        JournalledStore store(files, KEY, worker.Worker());
        // Safe means that a start may no longer find anything older, so the list begins anew with
        // the current state. Otherwise the state is added as one more that may be found.
        const auto note = [&](bool isSafe) {
            if (isSafe) {
                allowed.clear();
            }
            allowed.push_back(Show(store.Entries()));
        };
        const auto change = [&](int number) {
            store.Entries().SetValue("n", number);
            note(false);
            store.Entries().SetList("m", {number});
            note(false);
            store.WritePending();
        };

        // If reading failed, the store may have started from another state than the one on disk,
        // so both are allowed.
        note(false);
        change(1);
        note(store.Sync());
        change(2);
        note(store.Compact());
        // A compaction aside, with changes before, between and after its steps; once in place, the state that it
        // began from is safe.
        const std::string compactedState = allowed.back();
        store.CompactAside();
        // With a failing disk the compaction may not begin, and then there are no steps to run.
        const bool isAside = store.IsCompacting();
        bool compacted = false;
        Tracked listener;
        store.Compacted.Add(&listener, [&] { compacted = true; });
        change(3);
        // Three steps, with a change after each. The WritePending in the last change must have
        // ended the compaction, whether it succeeded or not.
        for (const int number : {5, 6, 3}) {
            if (isAside) {
                worker.RunNext();
            }
            change(number);
        }
        EXPECT_FALSE(store.IsCompacting());
        if (compacted) {
            // If the Compact before failed, the state is listed twice; the search stops at the
            // first, and keeping both does no harm.
            allowed.erase(allowed.begin(), std::ranges::find(allowed, compactedState));
        }
        EXPECT_EQ(ShowFile(store.Export()), Show(store.Entries()));
        try {
            // An import that returns has promised that its state is safe. One that fails on the
            // disk must leave the entries as they were.
            store.Import(ExportOfAnotherDevice());
            note(true);
        } catch (const engine::FileError&) {
            EXPECT_EQ(Show(store.Entries()), allowed.back());
        }
        change(4);
        note(store.Sync());
        return allowed;
    }
};

TEST_P(FailingDiskTest, LosesNothingThatItCalledSafe) {
    const auto [start, failures, powerCut] = GetParam();
    // Lets one more operation succeed in each round. The loop ends when a run is done before its
    // failure is due, so by then the failure has struck at each operation in turn.
    for (int successes = 0;; ++successes) {
        SCOPED_TRACE(successes);
        MemoryFileSystem files;
        const std::string onDisk = Prepare(files, start);
        // Planned after Prepare, so that the starting files are always made on a healthy disk.
        files.FailAfter(successes, failures);
        const std::vector<std::string> allowed = Run(files, onDisk);
        if (powerCut) {
            files.CutPower();
        }
        EXPECT_THAT(allowed, Contains(Restart(files)));
        if (failures == 1) {
            // The list shrinks to one state only when the final Sync answers true.
            EXPECT_EQ(allowed.size(), 1u) << "One failure must not keep the run from saving in the end";
        }
        if (files.FailureCount() == 0) {
            EXPECT_GT(successes, 20);
            break;
        }
    }
}

// Four starts, three lengths of failure and both endings give 24 cases, each with its own loop.
INSTANTIATE_TEST_SUITE_P(, FailingDiskTest,
                         testing::Combine(testing::Values(Start::Healthy, Start::LiveMissing, Start::LiveDamaged,
                                                          Start::TornTail),
                                          testing::Values(1, 2, MemoryFileSystem::FOREVER), testing::Bool()));

TEST_F(JournalledStoreTest, CallsAFileThatCannotBeReadUnreadableAndNeverWritesOverOneThatMayHoldTheGame) {
    // One way of being unreadable, with the state and the single notice expected from it. With
    // damageLive the live file is halved first, so that the start has to turn to the previous one.
    struct Case {
        const char* name;
        const char* unreadable;
        bool unusable;
        bool damageLive;
        const char* state;
        SaveNotice told;
    };
    for (const Case& c : {
             Case{"live",
                  LIVE,
                  false,
                  false,
                  PREVIOUS_STATE,
                  {"SAVE_UNREADABLE_PREVIOUS", {"Shared.storage.unreadable1"}}},
             Case{"live, which is no file",
                  LIVE,
                  true,
                  false,
                  PREVIOUS_STATE,
                  {"SAVE_DAMAGED_PREVIOUS", {"Shared.storage.damaged1"}}},
             Case{"previous, behind a damaged live", PREVIOUS, false, true, "", {"SAVE_UNREADABLE", {"(memory)"}}},
         }) {
        SCOPED_TRACE(c.name);
        engine::DestroyGlobals();
        MemoryFileSystem files;
        MakeSavedGame(files);
        if (c.damageLive) {
            files.Content(LIVE).resize(files.Content(LIVE).size() / 2);
        }
        const Bytes live = files.Content(LIVE);
        files.MakeUnreadable(c.unreadable, c.unusable);

        JournalledStore store(files, KEY);
        EXPECT_EQ(Show(store.Entries()), c.state);
        EXPECT_EQ(SaveNotices::Posted(), std::vector{c.told});
        store.Entries().SetValue("z", 1);
        // With the live file damaged and the previous one unreadable, the store runs from memory
        // alone: Sync answers false and the live file stays as it is. In the other cases the
        // unreadable file is kept under the name in the notice, and saving goes on.
        const bool saves = c.told.key != "SAVE_UNREADABLE";
        EXPECT_EQ(store.Sync(), saves);
        if (saves) {
            EXPECT_EQ(files.Content(c.told.parameters[0]), live) << "the file is kept";
        } else {
            EXPECT_EQ(files.Content(LIVE), live) << "nothing is written over it";
        }
    }
}

TEST_F(JournalledStoreTest, NeverOverwritesASavedGameThatItCouldNotRead) {
    m_files.FailAfter(0, MemoryFileSystem::FOREVER);
    JournalledStore store(m_files, KEY);
    m_files.StopFailing();
    store.Entries().SetValue("fresh", 1);
    // The disk works again, but this store started without having read the game. It must go on
    // refusing to save, so that the next start finds the old state without "fresh".
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(Restart(m_files), LIVE_STATE);
}

} // namespace
} // namespace vusk::Vorlan
