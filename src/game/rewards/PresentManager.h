#pragma once

#include "engine/scene/Ref.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/rewards/BasePresent.h"

#include <vector>

namespace vusk::game {

/// Sends presents and couriers through the dungeon.
// TODO(rewards): there are no presents yet.
class PresentManager final : public SingletonInstance<PresentManager> {
public:
    /// A rewarded video was watched elsewhere, so the next video courier waits longer.
    void UserWatchedIVI() {}
    /// Every courier that flies now, of both kinds, in the order they came.
    const std::vector<engine::Ref<BasePresent>>& AllPresents() const { return m_allPresents; }

private:
    std::vector<engine::Ref<BasePresent>> m_allPresents;
};

} // namespace vusk::game
