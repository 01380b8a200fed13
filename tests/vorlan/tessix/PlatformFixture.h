#pragma once

#include "base/Json.h"
#include "engine/device/MemoryPreferences.h"
#include "platform/INetworkConnectivity.h"
#include "support/EngineTest.h"
#include "support/FakeHttp.h"
#include "support/FakeOnlineServer.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/TessixManager.h"

namespace vusk::test {

/// A connected platform client whose every request the test answers by hand, for replies that the real server
/// never sends.
class PlatformFixture : public EngineTest {
protected:
    struct Connectivity final : platform::INetworkConnectivity {
        bool IsConnected() override { return connected; }
        bool connected = true;
    };

    PlatformFixture() {
        Vorlan::RegisterTessixTypes(m_engine->Types());
        m_engine->Provide<platform::IHttp>(http);
        m_engine->Provide<platform::IOnlineServer>(std::make_shared<FakeOnlineServer>());
        m_engine->Provide<platform::INetworkConnectivity>(network);
        m_engine->Provide<engine::IPreferences>(preferences);
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
    }

    /// The client, connected. Made on first use, so that a test can hand in devices first.
    Vorlan::Tessix::TessixManager& Manager() {
        if (!m_manager) {
            Vorlan::NetworkState::Instance();
            http->onSend = [](FakeHttp::Transfer& transfer) {
                if (transfer.url.ends_with("/handshake")) {
                    transfer.Answer(R"({"address": "http://127.0.0.1:7001"})");
                }
            };
            m_manager = Spawn("TessixManager: {}").GetComponent<Vorlan::Tessix::TessixManager>();
            Frames(2);
            http->onSend = nullptr;
            EXPECT_TRUE(m_manager->IsReady());
        }
        return *m_manager;
    }

    template <class T>
    T& Service() {
        return *Manager().GetService<T>();
    }

    /// Answers the one waiting request to that path, and runs the frame that reads the answer.
    JsonValue Answer(std::string_view path, std::string reply) {
        const auto waiting = http->Waiting(path);
        EXPECT_EQ(waiting.size(), 1u) << path;
        if (waiting.empty()) {
            return {};
        }
        waiting.front()->Answer(std::move(reply));
        Frames();
        return JSON::Deserialise(waiting.front()->body)["msg"];
    }

    /// The requests sent so far, answered or not, whose address holds `path`.
    int Sent(std::string_view path) const {
        return static_cast<int>(
            std::count_if(http->transfers.begin(), http->transfers.end(),
                          [&](const auto& transfer) { return transfer->url.find(path) != std::string::npos; }));
    }

    std::shared_ptr<FakeHttp> http = std::make_shared<FakeHttp>();
    std::shared_ptr<Connectivity> network = std::make_shared<Connectivity>();
    std::shared_ptr<engine::MemoryPreferences> preferences = std::make_shared<engine::MemoryPreferences>();

private:
    Vorlan::Tessix::TessixManager* m_manager = nullptr;
};

} // namespace vusk::test
