/*
 * Records each sprite's sorting order at creation, then sets it to that order plus an offset from
 * the parent's depth. Both lists share one index; without a parent they stay empty and updates do
 * nothing.
 */
#include "game/raids/visuals/ProjectileSpriteOffsetter.h"

#include "engine/render/SpriteRenderer.h"

namespace vusk::game {

void ProjectileSpriteOffsetter::OnCreate() {
    engine::Node* parent = GetNode().Parent();
    if (!parent) {
        return;
    }
    SetDepthNode(parent);
    for (engine::SpriteRenderer* renderer :
         GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All)) {
        m_renderers.emplace_back(renderer);
        m_defaultSortingOrders.push_back(renderer->SortingOrder());
    }
    UpdateSortOrder();
}

void ProjectileSpriteOffsetter::UpdateSortOrder() {
    if (!DepthNode()) {
        return;
    }
    // The cast drops the fraction, so a z of 2.9 gives -2 * OFFSET_MULTIPLIER.
    const int offset = -static_cast<int>(DepthNode()->Position().z) * OFFSET_MULTIPLIER;
    for (std::size_t i = 0; i < m_renderers.size(); ++i) {
        if (m_renderers[i]) {
            m_renderers[i]->SetSortingOrder(m_defaultSortingOrders[i] + offset);
        }
    }
}

} // namespace vusk::game
