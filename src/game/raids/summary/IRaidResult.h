#pragma once

#include <memory>

namespace vusk::game {

class Chest;

/// What a finished raid came to, as the screens that show it read it.
class IRaidResult {
public:
    virtual ~IRaidResult() = default;

    /// The chest that the raid pays, or null.
    virtual std::shared_ptr<game::Chest> Chest() const = 0;
    /// Whether the player's side won: the attack got through, or the dungeon held.
    virtual bool PlayerSucceeded() const = 0;
};

} // namespace vusk::game
