#pragma once

namespace vusk::engine {
class Node;
}

namespace vusk::game {

/// A floor of the dungeon that raids and taps address by room index: the entrance (-1) or one room.
class IFloor {
public:
    virtual ~IFloor() = default;

    /// Where the floor's damage numbers go.
    virtual engine::Node* DamageNumberContainer() = 0;
    /// Where interface that floats over the floor goes.
    virtual engine::Node* RoomUIContainer() = 0;
};

} // namespace vusk::game
