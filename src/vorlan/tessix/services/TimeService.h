#pragma once

#include "base/DateTime.h"
#include "engine/Engine.h"
#include "engine/device/IClock.h"

namespace vusk::Vorlan {

/// The online platform's clock, which a player cannot set: the device's time plus a measured offset.
class TimeService {
public:
    VUSK_NESTED_ENUM(Reliability, NoTime, TimeUnreliableDisconnected, TimeUnreliableLostFocus, TimeReliable);

    // TODO(tessix): synchronise with the server.
    Reliability ServerTimeReliability() const { return Reliability::NoTime; }
    DateTime ComputedCurrentServerTime() const {
        return DateTime::FromUnixSeconds(engine::Service<engine::IClock>().UnixSeconds());
    }
    /// Whole seconds since 1970.
    std::int64_t ComputedCurrentServerTimeRaw() const {
        return static_cast<std::int64_t>(ComputedCurrentServerTime().ToUnixSeconds());
    }
};

} // namespace vusk::Vorlan
