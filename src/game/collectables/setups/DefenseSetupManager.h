#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupType.h"

#include <cstdint>

namespace vusk::game {

class Defender;

/// Owns the defence set-ups, one of each kind, and which of them is in force.
class DefenseSetupManager final : public engine::Component {
public:
    // TODO(collectables): there is only the empty set-up of a player without monsters.
    DefenseSetup& GetCurrentDefenseSetup() { return m_current; }
    /// The kind of the set-up in force.
    DefenseSetupType SetupType() const { return DefenseSetupType::OwnAuditDefense; }
    /// The defenders of the set-up in force forget an ended effect.
    void ClearOngoingEffect(std::uint64_t effectId);

    /// A defender or a trap, or none when one was taken away, with the location and the room.
    Event<Defender*, int, int> OnDefenderAssigned;
    Event<Trap*, int, int> OnTrapAssigned;

private:
    DefenseSetup m_current;
};

} // namespace vusk::game
