#pragma once

#include "base/Event.h"
#include "base/Tracked.h"

namespace vusk::game {

class DamageInfo;

/// A place in the dungeon where a spell acts or its visual plays. Links to one are weak (`engine::Ref`): a unit may
/// be gone while an effect or a visual still names it.
class ISpellLocation : public Tracked {
public:
    virtual ~ISpellLocation() = default;

    /// 0 at the room's entry, 1 at its exit.
    virtual float RoomPosition() const = 0;
    /// The room within the location; -1 for the top floor, or none.
    virtual int RoomIndex() const = 0;
    /// The location; -1 for none.
    virtual int EnvironmentIndex() const = 0;
    /// False once it can no longer be targeted or followed.
    virtual bool IsAlive() const = 0;
    /// Raised with every blow it takes. Some locations never raise it.
    virtual Event<const DamageInfo&>& Hurt() = 0;
};

} // namespace vusk::game
