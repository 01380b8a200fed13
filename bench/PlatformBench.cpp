#include "base/Json.h"
#include "base/Signing.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/device/IClock.h"
#include "engine/device/MemoryPreferences.h"
#include "engine/scene/Node.h"
#include "platform/INetworkConnectivity.h"
#include "support/FakeHttp.h"
#include "support/FakeOnlineServer.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/Request.h"
#include "vorlan/tessix/TessixManager.h"
#include "vorlan/tessix/WWWRequestManager.h"

#include <benchmark/benchmark.h>

// A platform request is built, signed and posted on the caller's frame, so its cost is measured against the one thing
// it cannot do without: the HMAC of its message.

namespace vusk::Vorlan::Tessix {
namespace {

ConnectionConfig Config() {
    const test::FakeOnlineServer server;
    return {"bench", server.secrets.platformAppKey, server.secrets.platformSecret, server.secrets.platformControl,
            "http://127.0.0.1:9"};
}

/// An inbox read of a logged-in player, as the game sends it most often.
std::shared_ptr<Request> InboxRead() {
    auto user = std::make_shared<User>();
    user->SetSessionID(NewNonce());
    return Request::Make("/inbox/v1.1/get", user);
}

struct Connected final : platform::INetworkConnectivity {
    bool IsConnected() override { return true; }
};

std::shared_ptr<HmacSha1> Signer(const ConnectionConfig& config) {
    return std::make_shared<HmacSha1>(AsBytes(SigningKeyText(config.AppSecretBytes, config.ControlBytes)));
}

void HmacFloor(benchmark::State& state) {
    const ConnectionConfig config = Config();
    WWWRequestManager transport(config, Signer(config), nullptr, NetworkLogLevel::Off);
    // The very bytes that the transport signs for this request.
    const JsonValue body = JSON::Deserialise(transport.BuildBody(*InboxRead()));
    const std::string message = JSON::Serialise(body["msg"], false, true);
    HmacSha1 hmac(AsBytes(SigningKeyText(config.AppSecretBytes, config.ControlBytes)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(hmac.Compute(AsBytes(message)));
    }
    state.counters["message_bytes"] = static_cast<double>(message.size());
}

void BuildAndSign(benchmark::State& state) {
    const ConnectionConfig config = Config();
    WWWRequestManager transport(config, Signer(config), nullptr, NetworkLogLevel::Off);
    const auto request = InboxRead();
    for (auto _ : state) {
        benchmark::DoNotOptimize(transport.BuildBody(*request));
    }
}

/// The client's frame while it is ready and nothing is on the wire: the gate's step and the transport's.
void IdleStep(benchmark::State& state) {
    engine::Engine engine({std::make_shared<engine::ManualClock>(), std::make_shared<engine::MemoryContent>(),
                           std::make_shared<engine::MemoryContent>()});
    RegisterTessixTypes(engine.Types());
    auto http = std::make_shared<test::FakeHttp>();
    http->onSend = [](test::FakeHttp::Transfer& transfer) { transfer.Answer(R"({"address": "http://127.0.0.1:9"})"); };
    engine.Provide<platform::IHttp>(http);
    engine.Provide<platform::IOnlineServer>(std::make_shared<test::FakeOnlineServer>());
    engine.Provide<platform::INetworkConnectivity>(std::make_shared<Connected>());
    engine.Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
    engine.Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
    NetworkState::Instance();
    auto& manager = engine::Node::Create("Tessix").AddComponent<TessixManager>();
    for (int frame = 0; frame < 3 && !manager.IsReady(); ++frame) {
        engine.RunFrame(1.0 / 30);
    }
    if (!manager.IsReady()) {
        state.SkipWithError("the client did not become ready");
        return;
    }
    // Whatever the services asked for on becoming ready is answered first.
    for (const auto& transfer : http->Waiting()) {
        transfer->Answer("{}");
    }
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame(1.0 / 30);
    }
    for (auto _ : state) {
        manager.OnUpdate();
    }
}

BENCHMARK(HmacFloor)->Name("Platform/HmacFloor");
BENCHMARK(BuildAndSign)->Name("Platform/BuildAndSign");
BENCHMARK(IdleStep)->Name("Platform/IdleStep");

} // namespace
} // namespace vusk::Vorlan::Tessix
