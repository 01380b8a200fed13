#pragma once

#include "platform/IOnlineServer.h"

namespace vusk::test {

/// A server at an address that the test names, with secrets of its own.
class FakeOnlineServer final : public platform::IOnlineServer {
public:
    explicit FakeOnlineServer(std::string address = "http://127.0.0.1:9") : address(std::move(address)) {
        secrets.platformAppKey = "test-app";
        secrets.platformSecret = Bytes{0x10, 0x20, 0x30, 0x40, 0x50};
        secrets.platformControl = Bytes{0x01, 0x02, 0x03};
    }

    const OnlineSecrets& Secrets() const override { return secrets; }
    std::string Address() override { return address; }

    OnlineSecrets secrets;
    std::string address;
};

} // namespace vusk::test
