#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Sends presents and couriers through the dungeon.
// TODO(rewards): there are no presents yet.
class PresentManager final : public SingletonInstance<PresentManager> {
public:
    /// A rewarded video was watched elsewhere, so the next video courier waits longer.
    void UserWatchedIVI() {}
};

} // namespace vusk::game
