#include "vorlan/storage/KeyValueStorage.h"

#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/StoreState.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <thread>

namespace vusk::Vorlan {
namespace {

using Store = KeyValueStorage;
using testing::ElementsAre;
using testing::IsEmpty;

class KeyValueStorageTest : public test::EngineTest {
protected:
    KeyValueStorageTest() {
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
        engine::Global<StorageSettings>().hashKey = KEY;
    }

    std::string OnDisk() { return ShowFile(m_disk->Content("Shared.storage")); }

    static std::vector<std::string> MissingWhenRead(const std::string& context, std::string_view key) {
        Store::PushContext(context);
        Store::Contains(key);
        const auto missing = Store::MissingKeysInContext();
        Store::PopContext();
        return missing;
    }

    static void WriteAndLose(const std::string& context, std::string_view key) {
        Store::PushContext(context);
        Store::SetValue(key, 1);
        Store::PopContext();
        Store::Remove(key);
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<test::FakePreferences> m_preferences = std::make_shared<test::FakePreferences>();
};

TEST_F(KeyValueStorageTest, ChangesReachTheFileAtTheEndOfTheFrameWithoutAFlush) {
    Store::GrabDictionary("d")->Set("a", 1);
    Store::SetDictionary("e")->Add("b", 2);
    Store::GrabList("l")->Add(1);
    Store::GrabList("l")->Insert(0, 2);
    Store::SetDictionary("m", std::map<std::string, double>{{"x", 0.5}});
    Store::SetList("n", std::vector<std::string>{"y"});
    EXPECT_EQ(OnDisk(), "");

    Frames();
    EXPECT_EQ(OnDisk(), "d={a:1,} e={b:2,} l=[2,1,] m={x:0.5,} n=[y,] ");
    EXPECT_FALSE(m_preferences->HasKey("kvp:fv"));
}

// Every form replays to the same members; what differs is whether an existing dictionary is cleared on the record.
TEST_F(KeyValueStorageTest, SettingADictionaryOverOneThatExistsRecordsAClearOnlyWhereItEmptiesItFirst) {
    Store::SetDictionary("d", {{"a", 1}});
    Frames();
    const auto written = [&](const std::function<void()>& change) {
        const std::size_t before = m_disk->Content("Shared.storage").size();
        change();
        Frames();
        const std::string added(AsText(m_disk->Content("Shared.storage")).substr(before));
        std::vector<std::string> commands;
        for (std::size_t at = 0; (at = added.find("$\x04", at)) != std::string::npos; at += 6) {
            const std::string name = added.substr(at + 2, 4);
            if (name == "DBLK" || name == "DCLR" || name == "DADD") {
                commands.push_back(name);
            }
        }
        return commands;
    };

    EXPECT_THAT(written([] { Store::SetDictionary("d", {{"b", 2}}); }), ElementsAre("DBLK"));
    EXPECT_THAT(written([] { Store::SetDictionary("d", std::map<std::string, int>{{"c", 3}}); }),
                ElementsAre("DCLR", "DBLK"));
    EXPECT_THAT(written([] { Store::SetDictionary("d"); }), ElementsAre("DCLR"));
    EXPECT_THAT(written([] { Store::SetDictionary("new"); }), ElementsAre("DBLK")) << "so that its changes replay";
    EXPECT_THAT(written([] { Store::SetDictionary("map", std::map<std::string, int>{{"x", 1}}); }),
                ElementsAre("DBLK"));
    EXPECT_EQ(OnDisk(), "d={} map={x:1,} new={} ");
}

TEST_F(KeyValueStorageTest, OnlyGetValueConverts) {
    Store::SetValue("n", 5);
    const auto map = Store::SetDictionary("d", {{"n", 5}, {"empty", Value()}});

    EXPECT_EQ(Store::GetValue<double>("n"), 5);
    EXPECT_EQ(Store::GetValue<int>("d", 7), 7);
    EXPECT_EQ(Store::TryGetValue<int>("n"), 5);
    EXPECT_EQ(Store::TryGetValue<int>("d"), std::nullopt);
    EXPECT_EQ(Store::TryGetValue<std::string>("n"), std::nullopt);
    EXPECT_THROW(Store::TryGetValue<double>("n"), InvalidCast);
    EXPECT_THROW(map->Get<double>("n"), InvalidCast);
    EXPECT_EQ(map->Get<int>("empty", 7), 7);
    EXPECT_EQ(SafeGet<int>(Store::TryGetKeyValue<DictionaryValue>("n"), "n", 7), 7);
}

TEST_F(KeyValueStorageTest, APauseFlushesAndCompactsWhateverListenersDo) {
    Store::SetValue("n", 1);
    Store::SetValue("n", 2);
    Bytes backup;
    Store::Instance().Compacted.Add(this, [&] { backup = Store::Instance().Export(); });
    Store::Instance().Compacted.Add(this, [] { throw std::runtime_error("listener"); });

    m_engine->SetPaused(true);
    EXPECT_EQ(Replay(backup, KEY).report.commandCount, 3);
    EXPECT_EQ(TakeErrors().size(), 1u);
    m_preferences->LoseUnsaved();
    EXPECT_EQ(m_preferences->GetInt("kvp:fv"), 2) << "the pause's flush, then the export's";

    Store::SetValue("n", 3);
    Frames();
    EXPECT_EQ(OnDisk(), "n=3 ");
}

TEST_F(KeyValueStorageTest, ACompactionAsideTellsItsListenersAtAFramesEndAndAPauseWaitsForIt) {
    int told = 0;
    Store::Instance().Compacted.Add(this, [&] { ++told; });
    Store::SetValue("n", 1);
    Store::Instance().CompactJournalAside();
    Store::SetValue("n", 2);
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         (told == 0 || Store::Instance().IsCompacting()) && std::chrono::steady_clock::now() < end;) {
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(OnDisk(), "n=2 ");

    Store::Instance().CompactJournalAside();
    Store::SetValue("n", 3);
    m_engine->SetPaused(true);
    EXPECT_FALSE(Store::Instance().IsCompacting());
    EXPECT_EQ(told, 3) << "the one under way, then the pause's own";
    EXPECT_EQ(OnDisk(), "n=3 ");
}

// A kill between two saves of the preferences would leave a version that vouches for records that the copy lacks.
TEST_F(KeyValueStorageTest, TheStoresCopyInThePreferencesIsSavedWithTheVersionThatVouchesForIt) {
    /// Keeps every text that was saved, as a kill after each save would find it.
    class SavesKept final : public engine::MemoryPreferences {
    public:
        std::vector<Entries> saves;

    private:
        bool Store(const Entries& entries) override {
            saves.push_back(entries);
            return true;
        }
    };
    const auto preferences = std::make_shared<SavesKept>();
    m_engine->Provide<engine::IPreferences>(preferences);
    Store::SetValue("n", 1);
    Store::Instance().ExportToPreferences("copy");
    Store::SetValue("n", 2);
    preferences->saves.clear();

    Store::Instance().ExportToPreferences("copy");
    ASSERT_FALSE(preferences->saves.empty());
    for (const auto& saved : preferences->saves) {
        const std::string copy = ShowFile(FromBase64(std::get<std::string>(saved.at("copy"))).value_or(Bytes()));
        EXPECT_EQ(copy, std::get<int>(saved.at("kvp:fv")) == 1 ? "n=1 " : "n=2 ");
    }
    EXPECT_EQ(std::get<int>(preferences->saves.back().at("kvp:fv")), 2);
    EXPECT_EQ(ShowFile(m_disk->Image(true)->Content("Shared.storage")), "n=2 ") << "what the version vouches for";

    // Aside, the copy and its version wait for the sync, and go into one save at the end of a later frame; what came
    // after them is in neither.
    Store::SetValue("n", 3);
    preferences->saves.clear();
    Store::Instance().ExportToPreferencesAside("copy");
    Store::SetValue("n", 4);
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         preferences->saves.empty() && std::chrono::steady_clock::now() < end;) {
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(preferences->saves.size(), 1u);
    const auto& saved = preferences->saves.back();
    EXPECT_EQ(ShowFile(FromBase64(std::get<std::string>(saved.at("copy"))).value_or(Bytes())), "n=3 ");
    EXPECT_EQ(std::get<int>(saved.at("kvp:fv")), 3);
    EXPECT_THAT(ShowFile(m_disk->Image(true)->Content("Shared.storage")), testing::AnyOf("n=3 ", "n=4 "))
        << "what the version vouches for was synced before it";

    // A pause leaves one under way saved before it is over.
    Store::Instance().ExportToPreferencesAside("copy");
    preferences->saves.clear();
    m_engine->SetPaused(true);
    ASSERT_FALSE(preferences->saves.empty());
    EXPECT_EQ(std::get<int>(preferences->saves.back().at("kvp:fv")), 5) << "this one's, then the pause's flush";
    EXPECT_EQ(ShowFile(FromBase64(std::get<std::string>(preferences->saves.back().at("copy"))).value_or(Bytes())),
              "n=4 ");
}

TEST_F(KeyValueStorageTest, AKeyIsMissingOnlyIfItsOwnContextFlushedItSinceTheCutoff) {
    WriteAndLose("X", "k");
    EXPECT_THAT(MissingWhenRead("X", "k"), IsEmpty()) << "a new store has flushed nothing yet";

    Store::Flush();
    WriteAndLose("X", "k");
    EXPECT_THAT(MissingWhenRead("X", "k"), IsEmpty());

    Store::Flush();
    EXPECT_THAT(MissingWhenRead("X", "k"), ElementsAre("k"));
    EXPECT_THAT(MissingWhenRead("Y", "k"), IsEmpty());
    EXPECT_THAT(MissingWhenRead("X", "never"), IsEmpty());

    Store::BumpSaveVersionVerificationMinCutoff();
    EXPECT_THAT(MissingWhenRead("X", "k"), IsEmpty());
}

TEST_F(KeyValueStorageTest, AKeyRemovedInItsContextIsNotMissing) {
    Store::PushContext("X");
    Store::GrabList("k");
    EXPECT_FALSE(Store::DataAccessedInContext());
    Store::Flush();
    Store::Remove("k");
    EXPECT_TRUE(Store::DataAccessedInContext());
    Store::PopContext();
    EXPECT_THAT(MissingWhenRead("X", "k"), IsEmpty());
}

TEST_F(KeyValueStorageTest, AFlushThatMissedTheDiskVouchesForNothing) {
    Store::Flush();
    WriteAndLose("X", "k");
    m_disk->FailAfter(0, test::MemoryFileSystem::FOREVER);
    Store::Flush();
    EXPECT_THAT(MissingWhenRead("X", "k"), IsEmpty());
}

TEST_F(KeyValueStorageTest, CopiesSetAsideNeverReplaceEachOther) {
    Store::SetValue("n", 1);
    const std::string first = Store::Instance().SetCopyAside();
    Store::SetValue("n", 2);
    const std::string second = Store::Instance().SetCopyAside();
    EXPECT_EQ(ShowFile(m_disk->Content(first)), "n=1 ");
    EXPECT_EQ(ShowFile(m_disk->Content(second)), "n=2 ");
}

} // namespace
} // namespace vusk::Vorlan
