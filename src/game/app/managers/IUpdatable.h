#pragma once

namespace vusk::game {

/// Something that moves with the game's clock. Both times are in seconds.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;

    /// One frame has passed.
    virtual void UpdateTime(double deltaTime) = 0;

    /// A block of time has passed at once, such as the player's absence.
    virtual void AddTime(double deltaTime) = 0;
};

} // namespace vusk::game
