#pragma once

namespace vusk::game {

/// The location that a raid walks, as the raid sees it: the player's own location in an audit, the opponent's
/// in an attack. Room -1 is the area before the first room, and always open.
class IRaidEnvironment {
public:
    virtual ~IRaidEnvironment() = default;

    virtual int Index() const = 0;
    virtual int RoomsUnlockedCount() const = 0;
    /// False for a room outside the location.
    virtual bool FloorIsUnlocked(int floor) const = 0;
};

} // namespace vusk::game
