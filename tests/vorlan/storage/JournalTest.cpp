/*
 * Checks that changes to the stored entries are written to the journal and that replaying the
 * journal rebuilds the same entries. The fixture connects a collection to a journal, so a change
 * to the collection, or to a list or dictionary obtained from it, adds a signed record to the
 * pending bytes. Tests compare those bytes, replay them, or cut them into records and rearrange or
 * spoil them. One test leaves the file aside and checks key lookup through a long run of random
 * changes.
 */
#include "vorlan/storage/journal/Journal.h"

#include "vorlan/storage/StoreState.h"

#include <gmock/gmock.h>
#include <random>

namespace vusk::Vorlan {
namespace {

class JournalTest : public testing::Test {
protected:
    // Starts the file first, so that the pending bytes open with the header and can be replayed as
    // they are.
    JournalTest() { m_journal.StartFile(); }

    const Bytes& File() const { return m_journal.Pending(); }

    // Declared before the collection, which takes its address and so must be built after it and
    // destroyed before it.
    Journal m_journal{KEY};
    KeyValueStorageCollection m_entries{&m_journal};
};

// Saved games depend on these bytes.
TEST_F(JournalTest, WritesTheDocumentedBytes) {
    m_entries.SetValue("a", 5);
    const ByteView file = File();
    // A header of 4 bytes, a command of 27, and a tail of 22: the mark '#', a hash of 20 and the
    // line end. This puts '#' at 31, the hash from 32 to 51 and the line end at 52.
    ASSERT_EQ(file.size(), 4u + 27 + 22);
    // The bytes are grouped as the format describes them.
    // clang-format off
    EXPECT_EQ(ToHex(file.first(23)), "4b560100" "2603" "240453534554" "240161" "25050905000000" "40");
    EXPECT_EQ(file[31], '#');
    // The hash covers the command's 27 bytes but not the header, and takes four zero bytes as a
    // second input for this first record.
    EXPECT_EQ(ToHex(file.subspan(32, 20)), ToHex(HmacSha1(AsBytes(KEY)).Compute(file.subspan(4, 27), Bytes(4, 0))));
    EXPECT_EQ(file[52], '\n');

    // Empties the buffer, so File now shows just the next command, without a header.
    m_journal.ForgetPending();
    m_entries.SetList("", {std::uint16_t{513}, u'A', Value(), true, *Decimal::Parse("-1.5"),
                           DateTime(1, DateTimeKind::Utc)});
    EXPECT_THAT(ToHex(File()), testing::HasSubstr("2503080102" "25020441" "250100" "25020301"
                                                  "25110f0f000000000000000000000000000180" "2509100100000000000040"));
    // clang-format on

    m_journal.ForgetPending();
    // With this many items the count no longer fits into the one byte it took for the short
    // command above.
    m_entries.SetList("", std::vector<Value>(200, 0));
    EXPECT_THAT(ToHex(File()), testing::StartsWith("26ca01"));
}

TEST_F(JournalTest, BringsBackEveryKindOfValue) {
    std::vector<Value> values{true,
                              u'€',
                              std::int8_t{-1},
                              std::int16_t{-2},
                              std::uint16_t{3},
                              -4,
                              5u,
                              INT64_MIN,
                              UINT64_MAX,
                              0.1f,
                              1e308,
                              *Decimal::Parse("1.10"),
                              DateTime(2026, 1, 2),
                              "",
                              "é&@#\n",
                              std::string(70'000, 'x'),
                              Value()};
    m_entries.SetList("all", values);
    // The result shares ownership of the entry, so it stays valid after the temporary Replay is
    // gone.
    const auto list = Replay(File(), KEY).entries.Find<ListValue>("all");
    // An empty value doesn't come back as it went in: it is read as Missing.
    values.back() = Value::Missing();
    EXPECT_EQ(std::vector<Value>(list->begin(), list->end()), values);
}

TEST_F(JournalTest, ReplaysEveryChangeAsItWasMade) {
    const auto list = m_entries.SetList("l", {1, 2});
    const auto map = m_entries.SetDictionary("d", {{"a", 1}});
    // Compares the state twice, in memory and replayed from the file's beginning. A change that is
    // made but not written, or written differently, fails the second check.
    const auto expect = [&](const std::string& state) {
        EXPECT_EQ(Show(m_entries), state);
        EXPECT_EQ(ShowFile(File()), state);
    };

    list->Add(3);
    list->SetItem(0, 9);
    list->Remove(2);
    list->RemoveAt(1);
    map->Set("b", 2);
    map->Set("a", 7);
    map->Add("c", 3);
    map->Remove("b");
    expect("d={a:7,c:3,} l=[9,3,] ");

    list->Clear();
    map->Clear();
    expect("d={} l=[] ");

    list->BulkAdd(4);
    list->FinishBulk();
    map->BulkSet("a", 1);
    // Within one bulk the later value of a key wins, so 2 remains.
    map->BulkSet("a", 2);
    map->FinishBulk();
    expect("d={a:2,} l=[4,] ");

    // Setting a plain value replaces the list under the same key, although it is an entry of
    // another kind.
    m_entries.SetValue("l", "text");
    m_entries.Remove("d");
    expect("l=text ");

    m_entries.Clear();
    expect("");
}

TEST_F(JournalTest, RefusedAndNeedlessChangesWriteNothing) {
    const auto list = m_entries.SetList("l", {1});
    const auto map = m_entries.SetDictionary("d", {{"a", 1}});
    // A typed pointer, so that the calls below are given a null text and not the number 0.
    const char* nullText = nullptr;

    EXPECT_THROW(list->Insert(2, 0), std::out_of_range);
    EXPECT_THROW(list->RemoveAt(1), std::out_of_range);
    EXPECT_THROW(list->RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(map->Add("a", 2), std::invalid_argument);
    EXPECT_THROW(map->Set({{"x", 1}, {"x", 2}}), std::invalid_argument);
    EXPECT_THROW(map->Set("x", nullText), std::invalid_argument);
    EXPECT_THROW(map->BulkSet("x", nullText), std::invalid_argument);
    EXPECT_THROW(m_entries.SetValue("l", nullText), std::invalid_argument);
    // Setting the value that is already there succeeds but leaves no record.
    map->Set("a", 1);
    EXPECT_FALSE(map->Remove("x"));
    EXPECT_FALSE(m_entries.Remove("x"));

    // The two commands are the ones that set up the list and the dictionary; the refused and
    // needless changes added none.
    EXPECT_EQ(m_journal.CommandNumber(), 2);
    EXPECT_EQ(Show(m_entries), "d={a:1,} l=[1,] ");
}

TEST_F(JournalTest, AnEntryThatLostItsKeyCannotTouchItsSuccessor) {
    // Three ways for an entry to lose its key: removal, clearing, and replacement by another kind.
    // The handles stay usable as objects, but a record written through one would name "l" and add
    // a 9 to the new list on replay.
    const auto removed = m_entries.SetList("l", {1});
    m_entries.Remove("l");
    const auto cleared = m_entries.SetList("l", {2});
    m_entries.Clear();
    const auto replaced = m_entries.SetList("l", {3});
    m_entries.SetValue("l", 0);
    m_entries.SetList("l", {4});

    for (const auto& stale : {removed, cleared, replaced}) {
        stale->Add(9);
    }
    EXPECT_EQ(ShowFile(File()), "l=[4,] ");
}

// Keys are found through an index beside the ordered entries; it must follow every way in which entries come and go.
TEST_F(JournalTest, AKeyIsFoundExactlyWhileItHoldsAnEntryOfThatKind) {
    const std::string keys[] = {"CurrencyGenerator.Elapsed.001", "CurrencyGenerator.Elapsed.002", "a", ""};
    // Takes the ordered entries as the truth and compares the index with them. The typed lookups
    // must give null both for an absent key and for an entry of another kind.
    const auto check = [&](const KeyValueStorageCollection& entries, int step) {
        for (const std::string& key : keys) {
            const auto held = entries.All().find(key);
            const KeyValue* entry = held == entries.All().end() ? nullptr : held->second.get();
            EXPECT_EQ(entries.Find(key).get(), entry) << key << " at step " << step;
            EXPECT_EQ(entries.Find<SingleValue>(key).get(), dynamic_cast<const SingleValue*>(entry)) << key;
            EXPECT_EQ(entries.Find<ListValue>(key).get(), dynamic_cast<const ListValue*>(entry)) << key;
            EXPECT_EQ(entries.Find<DictionaryValue>(key).get(), dynamic_cast<const DictionaryValue*>(entry)) << key;
        }
    };
    // A fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 400; ++step) {
        const std::string& key = keys[random() % std::size(keys)];
        switch (random() % 7) {
        case 0:
        case 1: m_entries.SetValue(key, step); break;
        case 2: m_entries.SetList(key, {step}); break;
        case 3: m_entries.SetDictionary(key, {{"n", step}}); break;
        case 4: m_entries.Remove(key); break;
        case 5:
            // Clearing is made rarer than the other changes, so that entries have time to build up
            // between two clears.
            if (random() % 4 == 0) {
                m_entries.Clear();
            }
            break;
        default: {
            // What an import brings: some entries of the same kind, which stay the same objects, and others.
            KeyValueStorageCollection imported;
            imported.SetValue(keys[random() % std::size(keys)], step);
            // The second key may equal the first; the list then replaces the value, and the import
            // brings a single entry.
            imported.SetList(keys[random() % std::size(keys)], {step});
            m_entries.Adopt(std::move(imported));
            break;
        }
        }
        check(m_entries, step);
    }
    // The index has to move along with the entries. The collection moved from isn't used again,
    // and -1 marks this check in a failure message.
    KeyValueStorageCollection moved(std::move(m_entries));
    check(moved, -1);
}

TEST_F(JournalTest, SkipsStrangeCommandsButStopsAtBrokenOnes) {
    m_entries.SetList("l", {});
    // An unknown command is counted and passed over, and LADD on an absent key is passed over
    // without being counted. LINS still works after both and gives [1]. The DBLK command then ends
    // the replay with an error, so "late" is not set.
    m_journal.AddCommand("NEWS", "l");
    m_journal.AddCommand("LADD", "absent", {1});
    m_journal.AddCommand("LINS", "l", {std::int64_t{0}, 1});
    m_journal.AddCommand("DBLK", "l", {"odd"});
    m_entries.SetValue("late", 1);

    const Replay replay(File(), KEY);
    EXPECT_EQ(Show(replay.entries), "l=[1,] ");
    EXPECT_EQ(replay.report.noHandlerCount, 1);
    EXPECT_NE(replay.report.error, "");
    EXPECT_FALSE(replay.report.IsIntact());
}

TEST_F(JournalTest, StopsAtTheFirstRecordThatIsOutOfPlaceOrDamaged) {
    const auto take = [&] {
        // Copied before the buffer is emptied, because File refers to the journal's own bytes.
        const std::string bytes(AsText(File()));
        m_journal.ForgetPending();
        return bytes;
    };
    const std::string header = take();
    m_entries.SetValue("a", 1);
    const std::string a = take();
    m_entries.SetValue("b", 2);
    const std::string b = take();
    // Changes one byte of the second record. As in the layout checked above, a record of 27 + 22
    // bytes has its '#' at 27 and its line end at 48. The first record is intact, so a=1 survives
    // in each of these cases.
    const auto spoil = [&](std::size_t at) { return header + a + std::string(b).replace(at, 1, "?"); };

    using enum JournalReadEndState;
    // Noise between records is skipped, but an intact record in the wrong place fails its hash: b
    // without a before it, or a second a. What was read before the failure is kept.
    const std::tuple<std::string, JournalReadEndState, const char*> cases[] = {
        {header, Success, ""},
        {header + a + "noise" + b, Success, "a=1 b=2 "},
        {header + a + "&\x03$\xff\xff\xff\xff\x07" + b, Success, "a=1 "},
        {header + a + "&\x03$\xff\xff\xff\xff\x0f" + b, Unknown, "a=1 "},
        {"KW" + header.substr(2) + a, WrongVersion, ""},
        {header + b + a, FailedInvalidHash, ""},
        {header + a + a, FailedInvalidHash, "a=1 "},
        {spoil(14), FailedInvalidHash, "a=1 "},
        {spoil(18), FailedAtMarker, "a=1 "},
        {spoil(27), FailedHashMarker, "a=1 "},
        {spoil(48), FailedNewLineMarker, "a=1 "},
    };
    for (const auto& [file, endState, state] : cases) {
        const Replay replay(AsBytes(file), KEY);
        EXPECT_EQ(ToString(replay.report.endState), ToString(endState)) << ToHex(AsBytes(file));
        EXPECT_EQ(Show(replay.entries), state) << ToHex(AsBytes(file));
    }
    // The bytes are undamaged here; the different key alone makes the hash fail.
    EXPECT_EQ(Replay(AsBytes(header + a), "another key").report.endState, FailedInvalidHash);
}

} // namespace
} // namespace vusk::Vorlan
