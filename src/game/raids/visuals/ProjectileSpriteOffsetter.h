#pragma once

#include "engine/scene/Ref.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"

#include <vector>

namespace vusk::engine {
class SpriteRenderer;
}

namespace vusk::game {

/// Sorts a shot's sprites by the depth of the node above it, so that a shot is drawn among the fighters it flies
/// between. Unlike a figure's sorter it takes no order override: a shot has no band of its own.
class ProjectileSpriteOffsetter final : public SpriteOffsetter {
public:
    void UpdateSortOrder() override;

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::SpriteRenderer>> m_renderers;
    std::vector<int> m_defaultSortingOrders;
};

} // namespace vusk::game
