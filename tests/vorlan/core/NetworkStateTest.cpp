/*
 * Checks that the network state follows the device and is announced only when it changes. News
 * arrives either as an event from the device or through a forced refresh that asks it.
 */
#include "vorlan/core/NetworkState.h"
#include "engine/Engine.h"
#include "platform/INetworkConnectivity.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using Status = NetworkState::Status;
using testing::ElementsAre;

struct Connectivity final : platform::INetworkConnectivity {
    bool IsConnected() override { return connected; }

    bool connected = true;
};

using NetworkStateTest = test::EngineTest;

TEST_F(NetworkStateTest, OnlyAChangeOfTheDevicesNetworkIsAnnounced) {
    const auto device = std::make_shared<Connectivity>();
    m_engine->Provide<platform::INetworkConnectivity>(device);
    std::vector<Status> heard;
    // The first to listen makes the state, which reads the device before anyone hears.
    NetworkState::NetworkStateChanged().Add(this, [&](Status status) { heard.push_back(status); });
    EXPECT_EQ(NetworkState::CurrentState(), Status::Online);

    device->OnConnectivityChanged.Raise(true);
    // The fake's connected is still true here, so Offline comes from the event's own value. The
    // repeated event adds nothing, and the first refresh then reads true and announces Online.
    device->OnConnectivityChanged.Raise(false);
    device->OnConnectivityChanged.Raise(false);
    device->connected = true;
    NetworkState::Instance().ForceRefreshNetworkState();
    NetworkState::Instance().ForceRefreshNetworkState();
    EXPECT_THAT(heard, ElementsAre(Status::Offline, Status::Online));
}

TEST_F(NetworkStateTest, ADeviceThatSaysNothingIsOffline) {
    // This test provides no connectivity service at all.
    EXPECT_EQ(NetworkState::CurrentState(), Status::Offline);
}

} // namespace
} // namespace vusk::Vorlan
