/*
 * Tests a reader that loads and parses documents on threads of its own before the game asks for
 * them. GatedContent stands between the reader and the files: it holds reads until Open and
 * records their order, so that a test can act at a known moment instead of racing the reader. The
 * usual course is to add files, start a reader, wait until it is held, act, open the gate and then
 * look at what was read. A document belongs either to the reader or to whoever asked for it first,
 * and is read once.
 */
#include "engine/content/DocumentReader.h"
#include "engine/content/Content.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vusk::engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// Files in memory that note the order in which they are read, and hold every read until they are let go.
class GatedContent final : public IContentSource {
public:
    GatedContent() : m_files(std::make_shared<MemoryContent>()) {}

    // Takes no lock, so files are to be added before a reader that uses this source is started.
    void Add(std::string path, std::string yaml) { m_files->Add(std::move(path), std::move(yaml)); }

    // Wakes the reads that are held; later ones pass straight through until Close.
    void Open() {
        const std::scoped_lock lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    /// Holds the reads that begin from now on, until the next `Open`.
    void Close() {
        const std::scoped_lock lock(m_mutex);
        m_open = false;
    }

    /// The files read so far, once at least `count` have been or a while has passed.
    std::vector<std::string> ReadSoFar(std::size_t count) {
        // The time limit turns a read that never comes into a failed comparison instead of a test
        // that hangs. A count of zero is met at once and gives the list as it stands.
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [&] { return m_read.size() >= count; });
        // Returns a copy made under the lock, because the reader may go on adding to the list.
        return m_read;
    }

    /// Whether a read has begun and waits to be let go.
    bool WaitsForTheGate() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_waiting > 0; });
    }

    std::optional<std::string> Read(std::string_view path) const override {
        std::unique_lock lock(m_mutex);
        // Announced before waiting, so that WaitsForTheGate can tell that a read has arrived and
        // is being held.
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
        --m_waiting;
        // Noted once the gate lets it go and before the file is looked up, so a path with no file
        // behind it is listed too.
        m_read.emplace_back(path);
        m_changed.notify_all();
        return m_files->Read(path);
    }

    std::vector<std::string> List(std::string_view folder) const override { return m_files->List(folder); }

private:
    std::shared_ptr<MemoryContent> m_files;
    // Guards the list, the count and the gate, which the test and the reader's threads share.
    // These members are mutable because Read is const in the interface.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable std::vector<std::string> m_read;
    mutable int m_waiting = 0;
    // Closed at first, so a reader made before Open is held on its first file.
    bool m_open = false;
};

class DocumentReaderTest : public test::EngineTest {
protected:
    std::shared_ptr<GatedContent> m_content = std::make_shared<GatedContent>();
};

TEST_F(DocumentReaderTest, ReadsTheScenesFirstThenWhatEachNamesDepthFirstThenTheFolders) {
    // Start names Frame and then Top. Depth first means that Frame's own clip, Pulse, is read
    // before Top, and Top's Coin before the folders are gone through.
    m_content->Add("scenes/app/Start.yaml", "from: screens/Frame\nchildren:\n  Bar: {from: bars/Top}\n");
    // Any text may turn out to name a document, so clip leads to a file in animations; the value
    // of spelled matches none and is passed over.
    m_content->Add("templates/screens/Frame.yaml", "Pulser: {clip: ui/Pulse, spelled: 'no such'}\n");
    // Coin is named twice, with and without the template prefix, and is read once.
    m_content->Add("templates/bars/Top.yaml", "Maker: {made: [template:bars/Coin, bars/Coin]}\n");
    m_content->Add("templates/bars/Coin.yaml", "{}\n");
    m_content->Add("animations/ui/Pulse.yaml", "{}\n");
    m_content->Add("templates/Unnamed.yaml", "{}\n");
    m_content->Add("scenes/app/Later.yaml", "{}\n");
    m_content->Open();
    // Missing has no file and causes no read. The folders come last and add what nothing named:
    // Later from scenes, then Unnamed from templates.
    const DocumentReader reader(m_content, {"Start", "Missing"}, {"scenes", "templates"});

    EXPECT_THAT(m_content->ReadSoFar(7),
                ElementsAre("scenes/app/Start.yaml", "templates/screens/Frame.yaml", "animations/ui/Pulse.yaml",
                            "templates/bars/Top.yaml", "templates/bars/Coin.yaml", "scenes/app/Later.yaml",
                            "templates/Unnamed.yaml"));
}

TEST_F(DocumentReaderTest, HandsOverWhatItReadOnceAndLeavesWhatWasAskedForBeforeItBegan) {
    m_content->Add("scenes/Start.yaml", "from: Frame\nname: Door\n");
    m_content->Add("templates/Frame.yaml", "colour: red\n");
    m_content->Add("templates/Broken.yaml", "colour: [red\n");
    DocumentReader reader(m_content, {"Start"}, {"templates"});
    // From here the reader is known to be held on the scene and cannot have reached the template
    // yet.
    ASSERT_TRUE(m_content->WaitsForTheGate());
    // Asked for while the reader is still held on the scene: the template is the asker's, and is never read.
    EXPECT_FALSE(reader.Take("templates/Frame"));
    m_content->Open();

    // The gate has only just opened, so this has to wait for the read and the parse that are under
    // way.
    const std::optional<DocumentReader::Read> start = reader.Take("scenes/Start");
    ASSERT_TRUE(start && start->document);
    EXPECT_EQ(start->document->At("name").Text(), "Door");
    EXPECT_FALSE(reader.Take("scenes/Start")) << "once taken, it is the asker's";

    // Waits until the reader has come to Broken. Asking sooner could claim the document for the
    // asker, and Take would then return nothing instead of throwing.
    m_content->ReadSoFar(2);
    try {
        // The parse failed on the reader's thread; the error is kept and thrown here, to the one
        // who asks.
        reader.Take("templates/Broken");
        ADD_FAILURE() << "a document that cannot be parsed is reported to the one that asks for it";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("templates/Broken.yaml"));
    }
    // The template asked for early was the last that the reader might have read.
    EXPECT_THAT(m_content->ReadSoFar(0), ElementsAre("scenes/Start.yaml", "templates/Broken.yaml"));
}

TEST_F(DocumentReaderTest, TheContentGivesTheSameDocumentsWhetherReadAheadOrNot) {
    m_content->Add("scenes/Start.yaml", "from: Frame\nchildren:\n  Door: {Lock: {key: brass}}\n");
    m_content->Add("templates/Frame.yaml", "colour: red\n");
    m_content->Open();
    Content::Mount(m_content, nullptr);
    // Read before the reader came: it is not read twice, once the reader is handed over before it reaches it.
    EXPECT_EQ(Content::Document("templates/Frame").At("colour").Text(), "red");
    // Closing again holds the new reader on its first file, so that it can be handed over before
    // it gets to Frame, which Content has already read.
    m_content->Close();
    // The folder called nothing does not exist, which must do no harm.
    const auto reader = std::make_shared<DocumentReader>(m_content, std::vector<std::string>{"Start"},
                                                         std::vector<std::string>{"scenes", "nothing"});
    ASSERT_TRUE(m_content->WaitsForTheGate());
    Content::ReadAheadWith(reader);
    m_content->Open();
    m_content->ReadSoFar(2);

    const ContentValue& start = Content::Document("scenes/Start");
    EXPECT_EQ(start.At("children").At("Door").At("Lock").At("key").Text(), "brass");
    // The same address shows that Content keeps the document it took from the reader; asking the
    // reader again would give nothing.
    EXPECT_EQ(&Content::Document("scenes/Start"), &start);
    EXPECT_EQ(Content::FindDocument("scenes/Missing"), nullptr);
    // Three reads in total: Frame by Content, Start by the reader, and the vain attempt at Missing
    // by Content. A fourth would mean that a document was read twice.
    EXPECT_THAT(m_content->ReadSoFar(3),
                ElementsAre("templates/Frame.yaml", "scenes/Start.yaml", "scenes/Missing.yaml"));
}

TEST_F(DocumentReaderTest, ParsesTheBakedFilesItIsGivenOnAThreadOfTheirOwn) {
    const auto baked = std::make_shared<GatedContent>();
    baked->Add("art/sprites.yaml", "coin: {page: a}\n");
    baked->Add("art/broken.yaml", "coin: [a\n");
    // The ordinary content is open and empty; only the baked files are held.
    m_content->Open();
    // The game's own baked content lacks them all, so that only the reader can have made them.
    Content::Mount(m_content, std::make_shared<MemoryContent>());
    const auto reader = std::make_shared<DocumentReader>(
        m_content, std::vector<std::string>{}, std::vector<std::string>{}, baked,
        std::vector<std::string>{"art/sprites.yaml", "art/broken.yaml", "art/missing.yaml"});
    Content::ReadAheadWith(reader);
    ASSERT_TRUE(baked->WaitsForTheGate()) << "parsed on a thread of its own, before anyone asks";
    baked->Open();

    const std::shared_ptr<const ContentValue> sprites = Content::BakedDocument("art/sprites.yaml");
    ASSERT_TRUE(sprites);
    EXPECT_EQ(sprites->At("coin").At("page").Text(), "a");
    EXPECT_EQ(reader->BakedDocument("art/sprites.yaml"), sprites) << "one parse, for every thread that asks";
    // Among baked files, one that is missing gives null, while one that is broken throws to
    // whoever asks for it.
    EXPECT_FALSE(Content::BakedDocument("art/missing.yaml"));
    EXPECT_THROW(Content::BakedDocument("art/broken.yaml"), ContentError);
}

TEST_F(DocumentReaderTest, GivesTheTextsOfTheFirstSceneOnceItHasReadIt) {
    m_content->Add("scenes/Launch.yaml", "Logo: {sprite: title/logo}\nBack: {sprite: title/logo, colour: Night}\n");
    m_content->Add("scenes/Later.yaml", "Sign: {sprite: title/sign}\n");
    DocumentReader reader(m_content, {"Launch", "Later"}, {});
    m_content->Open();
    // The texts are values, not keys, in the order of the file and without repeats: the logo is
    // named twice and listed once. The sign belongs to the second scene and stays out.
    EXPECT_THAT(reader.FirstSceneTexts(), ElementsAre("title/logo", "Night"));

    DocumentReader without(m_content, {"Missing"}, {});
    EXPECT_THAT(without.FirstSceneTexts(), ElementsAre()) << "no first scene, nothing to wait for";
}

} // namespace
} // namespace vusk::engine
