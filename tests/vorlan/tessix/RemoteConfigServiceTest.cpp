/*
 * Exercises the remote configuration from request to stored payload. A reply to /app_config/get
 * replaces the set of resources, each resource with a payload then starts a download, and the
 * operation completes once every payload has either loaded or failed. Tests answer the
 * configuration request first with Answer and the file downloads after it with Deliver, since the
 * downloads exist only once the reply is read. A second service started on the same devices plays
 * the part of the next launch.
 */
#include "vorlan/tessix/services/RemoteConfigService.h"
#include "PlatformFixture.h"
#include "base/Inflate.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using Services::RemoteConfigService;
using testing::ElementsAre;
using State = RemoteConfigResource::PayloadState;

/// A resource object as the server sends it, with a payload when `crcOf` is given.
std::string Resource(const std::string& name, const std::string& version, const std::string& values = "{}",
                     std::optional<std::string> crcOf = std::nullopt, const std::string& hash = "h1") {
    // The object is left open here so that the payload can be added as a further member; the last
    // line closes it in both cases.
    std::string text =
        R"({"resource_name": ")" + name + R"(", "resource_version": ")" + version + R"(", "key_values": )" + values;
    // The CRC is taken from the bytes in crcOf, so a download passes only if the test delivers
    // exactly those bytes. The address holds version and name, as in
    // /payload/2/LocalisationData.bundle, which lets a test pick out one waiting file by a part of
    // its path.
    if (crcOf) {
        text += R"(, "payload": {"guid": "g", "id": 1, "url": "http://127.0.0.1:7001/payload/)" + version + "/" + name +
                R"(.bundle", "hash": ")" + hash + R"(", "alias": "a", "crc": )" +
                std::to_string(Crc32(AsBytes(*crcOf))) + R"(, "version": )" + version + "}";
    }
    return text + "}";
}

// Takes ready-made JSON texts and does not check them, so a test can slip in entries that are not
// proper resources.
std::string Reply(std::initializer_list<std::string> resources) {
    std::string list;
    for (const std::string& resource : resources) {
        list += (list.empty() ? "" : ", ") + resource;
    }
    return R"({"resources": [)" + list + "]}";
}

class RemoteConfigServiceTest : public test::PlatformFixture {
protected:
    // Provided after the fixture's own file system and before the first use of Manager, so the
    // client works on a disk that the test can list.
    RemoteConfigServiceTest() { m_engine->Provide<engine::IFileSystem>(m_disk); }

    RemoteConfigService& Config() { return Service<RemoteConfigService>(); }

    // Keeps the order in which the service holds its resources, because the tests compare that
    // order too.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, resource] : Config().Resources()) {
            names.push_back(name);
        }
        return names;
    }

    /// Answers the waiting download of that file and runs the frames until its callback has run.
    void Deliver(std::string_view file, const std::string& bytes) {
        // An ASSERT in a helper leaves only the helper. If no single download is waiting, the
        // calling test carries on after the failure is recorded.
        const auto waiting = http->Waiting(file);
        ASSERT_EQ(waiting.size(), 1u) << file;
        waiting.front()->Answer(bytes);
        Frames(3);
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
};

TEST_F(RemoteConfigServiceTest, AReplyReplacesTheResourcesAndIsKeptForTheNextStart) {
    Config().SetAppVersionForConfigs(9);
    bool heard = false;
    const auto first = Config().RequestLatestConfig(false, [&](bool success) { heard = success; });
    // Besides two proper resources the reply holds an object without a version and a bare number
    // 3. Both are passed over without failing the reply, so two names remain.
    const JsonValue asked = Answer(
        "/app_config/get", Reply({Resource("KeyValueConfig", "1", R"({"EnableFunnel_Boot": "true", "n": 5})"),
                                  Resource("AdvertisingConfig", "1"), R"({"resource_name": "NoVersion"})", "3"}));
    EXPECT_EQ(asked["app_version_num"].AsInt(), 9);
    EXPECT_EQ(asked["platform"].AsString(), "android");
    // Nothing is held before the first reply, so there are no versions to report, but the member
    // is still sent as an empty object.
    EXPECT_EQ(JSON::Serialise(asked["resource_versions"]), "{}");
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_TRUE(heard) << "nothing to download, so it settles within the reply";
    EXPECT_TRUE(Config().ConfigLoadedFromServer());
    EXPECT_THAT(Names(), ElementsAre("KeyValueConfig", "AdvertisingConfig"));
    const RemoteConfigResourceRef held = Config().GetResource("KeyValueConfig");
    EXPECT_EQ(held->GetResourceValue("EnableFunnel_Boot", ""), "true");
    EXPECT_EQ(held->GetResourceValue("n", "none"), "none") << "only texts are values";

    // The next reply names one of the two, without values: the other goes, and the held one keeps its values.
    Config().RequestLatestConfig(false);
    const JsonValue again = Answer("/app_config/get", Reply({R"({"resource_name": "KeyValueConfig",
                                                                 "resource_version": "2"})"}));
    // The request was built before its reply was read, so it lists both resources at version 1,
    // including the one that this reply removes.
    EXPECT_EQ(JSON::Serialise(again["resource_versions"]), R"({"KeyValueConfig":"1","AdvertisingConfig":"1"})");
    EXPECT_THAT(Names(), ElementsAre("KeyValueConfig"));
    EXPECT_EQ(Config().GetResource("KeyValueConfig"), held) << "whoever holds a resource sees it change";
    EXPECT_EQ(held->Version(), "2");
    EXPECT_EQ(held->GetResourceValue("EnableFunnel_Boot", ""), "true");

    // Passing true leaves resource_versions out of the request altogether, unlike the empty object
    // that the very first request sent.
    Config().RequestLatestConfig(true);
    EXPECT_EQ(Answer("/app_config/get", R"({"error": {"code": 1001}})").Find("resource_versions"), nullptr);
    EXPECT_THAT(Names(), ElementsAre("KeyValueConfig")) << "a failed request changes nothing";

    // A service that starts afresh, as at the next launch, has what the last good reply gave.
    RemoteConfigService next;
    // The manager is passed twice because it serves both as the request manager and as the service
    // manager. This service has had no reply of its own, so whatever it holds was read back from
    // what the first one stored.
    next.Start(Manager(), Manager());
    ASSERT_NE(next.GetResource("KeyValueConfig"), nullptr);
    EXPECT_EQ(next.GetResource("KeyValueConfig")->State(), RemoteConfigResource::ResourceState::LoadedOffline);
    EXPECT_EQ(next.GetResource("KeyValueConfig")->GetResourceValue("EnableFunnel_Boot", ""), "true");
    // The second good reply had dropped this resource, so the stored copy must have been replaced
    // and not added to.
    EXPECT_EQ(next.GetResource("AdvertisingConfig"), nullptr);
}

TEST_F(RemoteConfigServiceTest, PayloadsSettleTogetherAndAFinishedOneIsKeptWhileItsHashHolds) {
    bool result = false;
    int calls = 0;
    const auto operation = Config().RequestLatestConfig(false, [&](bool success) {
        result = success;
        ++calls;
    });
    Answer("/app_config/get",
           Reply({Resource("BalancingData", "1", "{}", "tables"), Resource("LocalisationData", "1", "{}", "texts")}));
    // The reply has been read, but two files are still on their way, so neither the operation nor
    // the loaded flag may settle yet.
    EXPECT_FALSE(operation->IsComplete());
    EXPECT_FALSE(Config().ConfigPayloadsLoaded());

    // Both end on one frame: the second must not undo what the first reported.
    http->Waiting("BalancingData.bundle").front()->Answer("tables");
    http->Waiting("LocalisationData.bundle").front()->Answer("texts");
    Frames(3);
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_TRUE(operation->Data());
    // Two downloads finish but the callback belongs to the operation as a whole, so it runs a
    // single time.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    EXPECT_EQ(Config().GetResource("BalancingData")->PayloadLoadedState(), State::Downloaded);
    EXPECT_EQ(Config().GetResource("BalancingData")->Payload()->Text(), "tables");

    // The same hash and CRC keep the download; a new hash fetches again, and a file that fails its CRC is an error.
    const auto second = Config().RequestLatestConfig(false);
    // BalancingData comes with the same hash h1 and the same CRC, so its state stays Downloaded
    // and no transfer starts. LocalisationData moves from h1 to h2 and expects the bytes "new
    // texts".
    Answer("/app_config/get", Reply({Resource("BalancingData", "1", "{}", "tables"),
                                     Resource("LocalisationData", "2", "{}", "new texts", "h2")}));
    EXPECT_EQ(Config().GetResource("BalancingData")->PayloadLoadedState(), State::Downloaded);
    EXPECT_TRUE(http->Waiting("BalancingData.bundle").empty());
    // These bytes do not match the CRC of "new texts". The operation still completes, with false
    // as its data, so a bad file cannot leave a caller waiting.
    Deliver("2/LocalisationData.bundle", "damaged");
    EXPECT_TRUE(second->IsComplete());
    EXPECT_FALSE(second->Data());
    EXPECT_EQ(Config().GetResource("LocalisationData")->PayloadLoadedState(), State::Error);
    EXPECT_TRUE(Config().ConfigPayloadsLoaded()) << "an error settles too";

    // A later pass fetches the failed one again, and the cached one comes from the disk.
    const auto third = Config().DownloadConfigPayloads();
    // Exactly one waiting file is required here, which shows that the resource in error is
    // requested again without a new configuration reply.
    Deliver("2/LocalisationData.bundle", "new texts");
    EXPECT_FALSE(third->Data()) << "the payloads were marked loaded already";
    EXPECT_EQ(Config().GetResource("LocalisationData")->PayloadLoadedState(), State::Downloaded);
}

TEST_F(RemoteConfigServiceTest, ThePayloadsKeptOnTheDiskLoadWithoutTheServer) {
    Config().RequestLatestConfig(false);
    Answer("/app_config/get", Reply({Resource("BalancingData", "4", "{}", "tables")}));
    Deliver("BalancingData.bundle", "tables");

    RemoteConfigService next;
    next.Start(Manager(), Manager());
    // Counted after Start, so that the comparison below covers just the payload pass of the new
    // service.
    const int sent = static_cast<int>(http->transfers.size());
    const auto cached = next.DownloadConfigPayloads();
    Frames(3);
    // Completion takes a few frames even though the file comes from the disk, so the result is
    // read after the frames and not straight after the call.
    EXPECT_TRUE(cached->IsComplete());
    EXPECT_TRUE(cached->Data());
    EXPECT_EQ(static_cast<int>(http->transfers.size()), sent) << "nothing went to the network";
    EXPECT_EQ(next.GetResource("BalancingData")->Payload()->Text(), "tables");
    EXPECT_TRUE(next.GetResource("BalancingData")->Payload()->FromCache());
    EXPECT_FALSE(next.ConfigLoadedFromServer());
}

TEST_F(RemoteConfigServiceTest, APayloadIsFetchedOnlyFromASafeAddressAndKeptUnderANameOfItsOwn) {
    const auto payload = [](const std::string& url) {
        // The address is also used as the hash, so each pass of the loop looks like a new file and
        // no earlier result can be reused.
        return R"({"resource_name": "BalancingData", "resource_version": "1", "payload": {"guid": "g", "id": 1,
                   "url": ")" +
               url + R"(", "hash": ")" + url + R"(", "alias": "a", "crc": )" + std::to_string(Crc32(AsBytes("t"))) +
               R"(, "version": 1}})";
    };
    // Each address is refused for its own reason: a file scheme, plain http to another machine,
    // ftp even to this machine, and a user name in front of the host. A refusal must count as a
    // settled payload with an error, or the operation would never complete.
    for (const char* unsafe : {"file:///etc/passwd.bundle", "http://192.168.1.5/tables.bundle",
                               "ftp://127.0.0.1/t.bundle", "http://user@127.0.0.1:7001/t.bundle"}) {
        const auto operation = Config().RequestLatestConfig(true);
        Answer("/app_config/get", Reply({payload(unsafe)}));
        Frames(3);
        EXPECT_TRUE(http->Waiting(".bundle").empty()) << unsafe;
        EXPECT_EQ(Config().GetResource("BalancingData")->PayloadLoadedState(), State::Error) << unsafe;
        EXPECT_TRUE(operation->IsComplete()) << unsafe;
        EXPECT_FALSE(operation->Data()) << unsafe;
    }

    Config().RequestLatestConfig(true);
    // The host is acceptable here, but the path climbs upwards. The file is fetched, and the name
    // it is stored under takes nothing from the address: 64 characters plus the 7 of ".bundle"
    // make 71.
    Answer("/app_config/get", Reply({payload("http://127.0.0.1:7001/../../../../home/evil.bundle")}));
    Deliver("evil.bundle", "t");
    const std::vector<std::string> kept = m_disk->List("payloads");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].find("evil"), std::string::npos) << kept[0];
    EXPECT_EQ(kept[0].size(), 64u + std::string(".bundle").size()) << kept[0];
}

TEST_F(RemoteConfigServiceTest, AFileThatMovedIsFetchedAgainFromWhereItIsNow) {
    // Only the address varies between the two replies; hash, CRC and version stay equal, so the
    // service cannot tell from those that anything changed.
    const auto at = [](const std::string& address) {
        return Reply({R"({"resource_name": "BalancingData", "resource_version": "1", "payload": {"guid": "g", "id": 1,
                         "url": ")" +
                      address + R"(/payload/1/BalancingData.bundle", "hash": "h", "alias": "a", "crc": )" +
                      std::to_string(Crc32(AsBytes("tables"))) + R"(, "version": 1}})"});
    };
    Config().RequestLatestConfig(false);
    Answer("/app_config/get", at("http://127.0.0.1:7001"));
    http->Waiting("BalancingData.bundle").front()->FailWith("Connection refused");
    Frames(3);
    EXPECT_EQ(Config().GetResource("BalancingData")->PayloadLoadedState(), State::Error);

    // The server came back on another port: the same file, somewhere else.
    Config().RequestLatestConfig(false);
    // A resource that kept its first address because the hash is the same would ask port 7001
    // again. The checks below want one download, and from port 7002.
    Answer("/app_config/get", at("http://127.0.0.1:7002"));
    ASSERT_EQ(http->Waiting("BalancingData.bundle").size(), 1u);
    EXPECT_TRUE(http->Waiting("BalancingData.bundle").front()->url.starts_with("http://127.0.0.1:7002/"));
    Deliver("BalancingData.bundle", "tables");
    EXPECT_EQ(Config().GetResource("BalancingData")->PayloadLoadedState(), State::Downloaded);
}

} // namespace
} // namespace vusk::Vorlan::Tessix
