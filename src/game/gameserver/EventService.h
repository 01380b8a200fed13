#pragma once

#include "engine/routine/Routine.h"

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
};

} // namespace vusk::game
