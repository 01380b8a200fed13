#pragma once

namespace vusk::engine {
class Node;
}

namespace vusk::game {

class RaidLocators;

/// A floor of the dungeon that raids and taps address by room index: the entrance (-1) or one room.
class IFloor {
public:
    virtual ~IFloor() = default;

    /// The floor's anchors for raids; null while it has none.
    virtual game::RaidLocators* RaidLocators() = 0;

    /// Where the floor's damage numbers go.
    virtual engine::Node* DamageNumberContainer() = 0;
    /// Where interface that floats over the floor goes.
    virtual engine::Node* RoomUIContainer() = 0;
};

} // namespace vusk::game
