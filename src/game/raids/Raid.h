#pragma once

#include "base/Tracked.h"

namespace vusk::game {

/// One raid on the dungeon: a party that fights its way down through the rooms of one location.
// TODO(raids): nothing makes a raid yet; these answer as a raid that has reached no room.
class Raid : public Tracked {
public:
    virtual ~Raid() = default;

    /// The location in which it takes place.
    int EnvironmentIndex() const { return 0; }
    /// The room that the raiders have reached; -1 while they are still at the top.
    int RoomIndexReached() const { return -1; }
    /// An attack on another player's dungeon, rather than an audit of the player's own.
    bool IsPvP() const { return false; }
};

} // namespace vusk::game
