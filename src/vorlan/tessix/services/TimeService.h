#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/tessix/OnlineService.h"

#include <cstdint>

namespace vusk::Vorlan::Tessix {
class Request;
}

namespace vusk::Vorlan::Tessix::Services {

/// The online platform's clock, which a player cannot set: the device's time plus the offset that the last good
/// reply of the platform showed, with how far that can be trusted now.
class TimeService final : public OnlineService, public Tracked {
public:
    /// In order of trust: the service lowers the level by comparing.
    VUSK_NESTED_ENUM(Reliability, NoTime, TimeUnreliableDisconnected, TimeUnreliableLostFocus, TimeReliable);

    static constexpr const char* TIME_URL = "/time";

    /// The service of the running platform client, or, without one, a service that never synchronised and so
    /// answers the device's time.
    static const TimeService& Current();

    std::int64_t LastServerTimeRaw() const { return m_lastServerTimeRaw; }
    DateTime LastServerTime() const;
    Reliability ServerTimeReliability() const { return m_serverTimeReliability; }
    void SetServerTimeReliability(Reliability reliability) { m_serverTimeReliability = reliability; }
    std::int64_t LocalToServerOffsetRaw() const { return m_localToServerOffsetRaw; }
    void SetLocalToServerOffsetRaw(std::int64_t seconds) { m_localToServerOffsetRaw = seconds; }
    TimeSpan LocalToServerOffset() const;

    /// Whole seconds since 1970: the device's time plus the offset, truncated.
    std::int64_t ComputedCurrentServerTimeRaw() const;
    DateTime ComputedCurrentServerTime() const;

    /// Asks the platform for its time unless the time is trusted already and `force` is false.
    void Synchronise(bool force);

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// After every reply: (false, 0) when it failed.
    Event<bool, std::int64_t> Synchronised;

private:
    void OnApplicationPaused(bool paused);
    void OnNetworkStateChanged(NetworkState::Status status);
    void OnTimeReply(Request& request);

    std::int64_t m_lastServerTimeRaw = 0;
    Reliability m_serverTimeReliability = Reliability::NoTime;
    std::int64_t m_localToServerOffsetRaw = 0;
};

} // namespace vusk::Vorlan::Tessix::Services
