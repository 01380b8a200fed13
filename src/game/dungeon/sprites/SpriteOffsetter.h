#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace vusk::engine {
class SortingGroup;
class SpriteRenderer;
} // namespace vusk::engine

namespace vusk::game {

/// Sorts a figure's drawing by its depth: the nearer it stands (the smaller its z), the later it is drawn. Each whole
/// unit of depth, and each step of the override, moves the figure by ten places, so that the parts of one figure keep
/// their own order among those ten.
class SpriteOffsetter : public engine::Component {
public:
    static void Describe(engine::Type<SpriteOffsetter>& type);

    static constexpr int OFFSET_MULTIPLIER = 10;

    int OrderOverride() const { return m_orderOverride; }
    /// Sorts again at once when it changes.
    void SetOrderOverride(int orderOverride);

    virtual void UpdateSortOrder() = 0;

protected:
    /// The node whose depth counts; null leaves the offsetter idle.
    engine::Node* DepthNode() const { return m_depthNode.Get(); }
    void SetDepthNode(engine::Node* node);
    /// The offset that each part adds to the order it was made with.
    int CurrentOffset() const;

private:
    void OnLateUpdate() override;

    engine::Ref<engine::Node> m_depthNode;
    float m_previousZ = 0;
    int m_orderOverride = 0;
};

/// Sorts a figure's sprites and sorting groups. It goes on a node two below the one that is moved in depth (the view,
/// above the figure's visual root), and takes the orders that the parts were made with as their base.
class CharacterSpriteOffsetter final : public SpriteOffsetter {
public:
    void UpdateSortOrder() override;

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::SpriteRenderer>> m_renderers;
    std::vector<int> m_defaultSortingOrders;
    std::vector<engine::Ref<engine::SortingGroup>> m_sortingGroups;
    std::vector<int> m_defaultGroupSortingOrders;
};

} // namespace vusk::game
