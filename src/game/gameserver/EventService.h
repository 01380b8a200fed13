#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vusk::game {

/// The game server's calls about events and the energy that attacks earn keys with.
// TODO(gameserver): no call reaches the server yet; each fails as it does without a connection.
class EventService final {
public:
    /// The reply to an early end of the energy period.
    struct ResetEnergyResult {
        double ts = -1;
        bool Reset = false;
    };

    /// Sends "/event/reset_energy" and waits for the reply, darkening the screen and offering to try again after a
    /// failure. The reply is left empty when the call failed.
    static engine::Routine ResetEnergy(std::shared_ptr<std::optional<ResetEnergyResult>> reply) {
        reply->reset();
        co_return;
    }

    /// The server's word on a tournament's key chest: whether it may be opened now, and when the next one unlocks,
    /// in seconds since 1970.
    struct OpenChestResult {
        bool AllowedToOpen = false;
        std::int64_t UnlockTimestamp = 0;
    };

    /// Sends "/2/chest/open" with the tournament and the cool-down that is to follow this chest, and waits for the
    /// reply, darkening the screen and offering to try again after a failure. The reply is left empty when the call
    /// failed.
    static engine::Routine OpenChest(std::int64_t /*eventId*/, int /*cooldownSeconds*/,
                                     std::shared_ptr<std::optional<OpenChestResult>> reply) {
        reply->reset();
        co_return;
    }

    /// The server's word on the daily login once a calendar is done: whether the next one starts now, or else when
    /// it does, in seconds since 1970.
    struct DailyLoginResult {
        bool IsNewCalendar = false;
        std::int64_t UnlockTimestamp = 0;
    };

    /// Sends "/daily/get" and waits for the reply; with `retryable`, darkening the screen and offering to try
    /// again after a failure. The reply is left empty when the call failed.
    static engine::Routine GetDailyLoginData(bool /*retryable*/,
                                             std::shared_ptr<std::optional<DailyLoginResult>> reply) {
        reply->reset();
        co_return;
    }

    /// For testers: sends "/admin/daily/set_timer", so that the next calendar may start `cooldownSeconds` from now,
    /// and waits for the reply as GetDailyLoginData does. The reply is left empty when the call failed.
    static engine::Routine SetDailyLoginTimer(int /*cooldownSeconds*/,
                                              std::shared_ptr<std::optional<DailyLoginResult>> reply) {
        reply->reset();
        co_return;
    }
};

} // namespace vusk::game
