#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The anchors of one floor for raids: where the raiders, the defender and the trap of the room stand, and the views
/// of each kind, which live under their anchor.
// TODO(raids): the start and end anchors and the nine slot anchors of the floor, with its conversion into room units.
class RaidLocators final : public engine::Component {
public:
    static void Describe(engine::Type<RaidLocators>& type);

    engine::Node* AttackerLocator() const { return m_attackerLocator.Get(); }
    engine::Node* DefenderLocator() const { return m_defenderLocator.Get(); }
    engine::Node* TrapLocator() const { return m_trapLocator.Get(); }

private:
    engine::Ref<engine::Node> m_attackerLocator;
    engine::Ref<engine::Node> m_defenderLocator;
    engine::Ref<engine::Node> m_trapLocator;
};

} // namespace vusk::game
