#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vusk::game {

class Raid;

/// Runs the raids on the dungeon.
class RaidManager final : public engine::Component {
public:
    // TODO(raids): no raid ever starts.
    int RaidingRaidsCount() const { return 0; }
    bool IsPvP() const { return false; }
    int AuditRaidsWonThisPrestige() const { return 0; }
    int PVPRaidsWonThisPrestige() const { return 0; }
    bool IsInRaid() const { return false; }
    /// The audit of the player's own dungeon that is under way or last ran; none before the first.
    Raid* GetCurrentAudit() const { return nullptr; }
    /// Whether raiders are on their way through the dungeon now.
    bool IsRaiding() const { return false; }
    /// Whether a popup that is open holds the running raid.
    bool RaidShouldPause() const { return false; }
    /// The raid under way or last run, whatever its state; none before the first.
    Raid* GetCurrentRaid() const { return nullptr; }
    /// Whether the raid exists and has not ended.
    static bool IsActive(const Raid* /*raid*/) { return false; }
    /// The current raid while it is active in that location, else none.
    Raid* GetRaidInEnvironment(int /*environmentIndex*/) const { return nullptr; }
    /// Every raider of the running raid, alive or dead, forgets an ended effect.
    void ClearOngoingEffect(std::uint64_t /*effectId*/) {}

    Event<Raid&> OnRaidStarted;
    /// When the raid is decided, and when it has been taken away afterwards.
    Event<Raid&> OnRaidEnded;
    Event<Raid&> OnRaidCleanUp;
};

} // namespace vusk::game
