/*
 * Turns a node's depth and an override into an offset on top of the sorting orders that a figure's
 * parts were made with. The base class watches the depth and asks for a new sort when it or the
 * override changes. The character version records its parts and their orders at creation, then
 * applies the offset to them.
 */
#include "game/dungeon/sprites/SpriteOffsetter.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace vusk::game {

void SpriteOffsetter::Describe(engine::Type<SpriteOffsetter>& type) {
    type.Field("orderOverride", &SpriteOffsetter::m_orderOverride);
}

void SpriteOffsetter::SetOrderOverride(int orderOverride) {
    if (orderOverride != m_orderOverride) {
        m_orderOverride = orderOverride;
        UpdateSortOrder();
    }
}

// Notes the present z but doesn't sort, so a caller that wants the new depth to show at once must
// sort afterwards.
void SpriteOffsetter::SetDepthNode(engine::Node* node) {
    m_depthNode = node;
    if (node) {
        m_previousZ = node->Position().z;
    }
}

int SpriteOffsetter::CurrentOffset() const {
    // The cast drops the fraction: a z of 3.7 with an override of 1 gives (1 - 3) * 10 = -20.
    const int z = m_depthNode ? static_cast<int>(m_depthNode->Position().z) : 0;
    return (m_orderOverride - z) * OFFSET_MULTIPLIER;
}

void SpriteOffsetter::OnLateUpdate() {
    if (!m_depthNode) {
        return;
    }
    if (const float z = m_depthNode->Position().z; z != m_previousZ) {
        m_previousZ = z;
        UpdateSortOrder();
    }
}

void CharacterSpriteOffsetter::OnCreate() {
    engine::Node* parent = GetNode().Parent();
    engine::Node* depthNode = parent ? parent->Parent() : nullptr;
    // Without a grandparent nothing is gathered, and later sorts return early.
    if (!depthNode) {
        return;
    }
    SetDepthNode(depthNode);
    for (engine::SpriteRenderer* renderer :
         GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All)) {
        // A part and its order share one index across the two lists, so both must grow together.
        m_renderers.emplace_back(renderer);
        m_defaultSortingOrders.push_back(renderer->SortingOrder());
    }
    for (engine::SortingGroup* group : GetNode().GetComponents<engine::SortingGroup>()) {
        m_sortingGroups.emplace_back(group);
        m_defaultGroupSortingOrders.push_back(group->SortingOrder());
    }
    // Sorting waits until all orders are read; otherwise the offset would become part of a base
    // order.
    UpdateSortOrder();
}

void CharacterSpriteOffsetter::UpdateSortOrder() {
    if (!DepthNode()) {
        return;
    }
    const int offset = CurrentOffset();
    for (std::size_t i = 0; i < m_renderers.size(); ++i) {
        if (m_renderers[i]) {
            // Counts from the recorded order and not the current one, so repeated sorts don't add
            // up: 3 with an offset of -20 gives -17 each time.
            m_renderers[i]->SetSortingOrder(m_defaultSortingOrders[i] + offset);
        }
    }
    for (std::size_t i = 0; i < m_sortingGroups.size(); ++i) {
        if (m_sortingGroups[i]) {
            m_sortingGroups[i]->SetSortingOrder(m_defaultGroupSortingOrders[i] + offset);
        }
    }
}

} // namespace vusk::game
