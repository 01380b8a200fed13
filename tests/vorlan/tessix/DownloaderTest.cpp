/*
 * Runs the downloader against a fake network and a file system in memory. Fetch starts a download,
 * lets the test answer the transfer if one was made, runs frames until the callback has run, and
 * sums up the result in one text that tells network, cache and error apart. The address decides
 * the treatment: a bundle is checked against its CRC and kept, another file is passed on as it
 * came, and a refused address makes no transfer. Transfers that the test starts itself go through
 * DoOnComplete and obey the same stall limit.
 */
#include "base/Inflate.h"
#include "support/EngineTest.h"
#include "support/FakeHttp.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/tessix/WWWDownloader.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using testing::MatchesRegex;

class DownloaderTest : public test::EngineTest {
protected:
    DownloaderTest() {
        // Both fakes are provided before the downloader is made, so it cannot meet the engine
        // without them.
        m_engine->Provide<platform::IHttp>(http);
        m_engine->Provide<engine::IFileSystem>(files);
        downloader = &engine::Node::Create("Downloads").AddComponent<WWWDownloader>();
    }

    // The CRC is that of the fixture's bytes, so only a reply of exactly those bytes passes the
    // check, whatever the address.
    PayloadDescription Bundle(std::string address = "http://127.0.0.1:9/payload/3/BalancingData.bundle") const {
        return {.GUID = "g",
                .Alias = "BalancingData",
                .URL = std::move(address),
                .Version = 3,
                .CRC = Crc32(AsBytes(bytes))};
    }

    /// Starts a download and runs frames until its callback has run, or gives up.
    std::string Fetch(const PayloadDescription& payload, const std::function<void(test::FakeHttp::Transfer&)>& answer) {
        // Stays empty until the callback runs, which tells a callback that has not come from one
        // that brought an empty text.
        std::optional<std::string> outcome;
        downloader->DownloadPayload(payload, [&](PayloadDownload& done) {
            outcome = done.Error().empty() ? (done.FromCache() ? "cache: " : "network: ") + done.Text()
                                           : "error: " + done.Error();
        });
        // A cached or refused download adds no transfer, so the last one may be missing or belong
        // to an earlier call. It is answered only if it is still open.
        if (!http->transfers.empty() && !http->transfers.back()->IsAnswered() && answer) {
            answer(*http->transfers.back());
        }
        // At most 1200 frames, so a callback that never comes gives "still waiting" and does not
        // hang the test. A stall limit set by a test must fit into these frames.
        for (int frame = 0; frame < 40 * 30 && !outcome; ++frame) {
            Frames();
        }
        return outcome.value_or("still waiting");
    }

    const std::string bytes = "PK the tables";
    std::shared_ptr<test::FakeHttp> http = std::make_shared<test::FakeHttp>();
    std::shared_ptr<test::MemoryFileSystem> files = std::make_shared<test::MemoryFileSystem>();
    WWWDownloader* downloader = nullptr;
};

TEST_F(DownloaderTest, ABundleIsCheckedKeptAndLoadedAgainWithoutTheNetwork) {
    EXPECT_EQ(Fetch(Bundle(), [&](auto& t) { t.Answer(bytes); }), "network: " + bytes);
    // The server moved to another port, and is now down: the same version still loads.
    EXPECT_EQ(Fetch(Bundle("http://127.0.0.1:10/payload/3/BalancingData.bundle"), nullptr), "cache: " + bytes);
    // The second fetch was given no answer, so its text can only come from the kept file. The
    // count shows that it did not ask the network either.
    EXPECT_EQ(http->transfers.size(), 1u);
    EXPECT_THAT(WWWDownloader::CachePath(Bundle()), MatchesRegex("payloads/[0-9a-f]{64}\\.bundle"));

    // The file's name is the hash, never the server's text.
    PayloadDescription climbing = Bundle("http://127.0.0.1:9/../../etc/passwd.bundle");
    EXPECT_THAT(WWWDownloader::CachePath(climbing), MatchesRegex("payloads/[0-9a-f]{64}\\.bundle"));
}

TEST_F(DownloaderTest, ABundleThatDoesNotMatchItsCrcFailsAndIsNotKept) {
    EXPECT_EQ(Fetch(Bundle(), [](auto& t) { t.Answer("something else"); }), "error: The bundle does not match its CRC");
    // The check comes before the file is kept, so a damaged bundle cannot be loaded from the cache
    // next time.
    EXPECT_FALSE(files->Exists(WWWDownloader::CachePath(Bundle())));
}

TEST_F(DownloaderTest, ADownloadThatStallsEndsAsAnError) {
    downloader->SetStallTimeout(5);
    // Trickle delivers two bytes and leaves the transfer open, so only the stall limit can end it.
    const std::string outcome = Fetch(Bundle(), [](auto& t) { t.Trickle("PK"); });
    EXPECT_EQ(outcome, "error: Nothing arrived for 5 seconds");
    // The transfer itself is stopped too; reporting the error alone would leave it running.
    EXPECT_TRUE(http->transfers.back()->aborted);
}

TEST_F(DownloaderTest, ATransferStartedElsewhereIsWatchedAsADownloadIs) {
    // Returns what the callback heard for a transfer that the downloader did not start. The
    // transfer must be the newest one in the fake, because the answer goes to the last in its
    // list.
    const auto watch = [&](const std::shared_ptr<platform::IHttpTransfer>& transfer,
                           const std::function<void(test::FakeHttp::Transfer&)>& answer) {
        std::vector<std::string> heard;
        downloader->DoOnComplete(transfer, [&](PayloadDownload& done) {
            heard.push_back(done.Error().empty() ? done.Text() : "error: " + done.Error());
        });
        answer(*http->transfers.back());
        Frames();
        // The callback comes at least one frame after the answer, so a caller must not count on it
        // in the same frame.
        EXPECT_THAT(heard, testing::IsEmpty()) << "not on the frame on which the transfer ends";
        for (int frame = 0; frame < 40 * 30 && heard.empty(); ++frame) {
            Frames();
        }
        // A few more frames give a second, unwanted call the chance to show itself.
        Frames(3);
        EXPECT_EQ(heard.size(), 1u) << "once";
        return heard.empty() ? std::string("still waiting") : heard.front();
    };
    EXPECT_EQ(watch(http->Get("http://127.0.0.1:9/notes.txt", {}, 0), [](auto& t) { t.Answer("notes"); }), "notes");
    EXPECT_EQ(watch(http->Get("http://127.0.0.1:9/notes.txt", {}, 0), [](auto& t) { t.FailWith("Refused"); }),
              "error: Refused");
    // The limit belongs to the downloader, not to a download, so it also holds for transfers
    // handed to it.
    downloader->SetStallTimeout(5);
    EXPECT_EQ(watch(http->Get("http://127.0.0.1:9/notes.txt", {}, 0), [](auto& t) { t.Trickle("no"); }),
              "error: Nothing arrived for 5 seconds");
}

TEST_F(DownloaderTest, OnlyHttpsOrLoopbackIsFetched) {
    // One address has an allowed scheme only for loopback, the other names a local file. Both
    // refusals still reach the callback, so the caller is not left waiting.
    for (const char* address : {"http://cdn.example/BalancingData.bundle", "file:///tmp/BalancingData.bundle"}) {
        EXPECT_THAT(Fetch(Bundle(address), nullptr), MatchesRegex("error: Refused.*")) << address;
    }
    EXPECT_TRUE(http->transfers.empty());
}

TEST_F(DownloaderTest, APlainFileIsNeitherCheckedNorKept) {
    PayloadDescription text = Bundle("https://cdn.example/notes.json?v=3");
    // The description still carries the CRC of other bytes, yet "{}" is accepted: the address, not
    // the presence of a CRC, decides on the check.
    EXPECT_EQ(Fetch(text, [](auto& t) { t.Answer("{}"); }), "network: {}");
    EXPECT_FALSE(WWWDownloader::IsBundleURL(text.URL));
    // The ending is compared without regard to case and without the query after it.
    EXPECT_TRUE(WWWDownloader::IsBundleURL("https://cdn.example/Data.BUNDLE?v=3"));
    EXPECT_TRUE(files->List("payloads").empty());
}

} // namespace
} // namespace vusk::Vorlan::Tessix
