#pragma once

#include "base/Tracked.h"

#include <memory>

namespace vusk::game {

class RaidingParty;

/// One raid on the dungeon: a party that fights its way down through the rooms of one location.
///
/// The raid manager owns its raids; a raid owns its party (`shared_ptr`), and the party its raiders. Defenders and
/// traps stay with their own managers: a raid only links to them, weakly.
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
    /// Null until the raid has been begun.
    const std::shared_ptr<RaidingParty>& Party() const { return m_party; }

private:
    std::shared_ptr<RaidingParty> m_party;
};

} // namespace vusk::game
