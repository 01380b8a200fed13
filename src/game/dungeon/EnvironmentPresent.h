#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class CharacterBounds;

/// The places in front of the shown location where couriers and pets appear and walk: where couriers come from and
/// patrol between, the floor they land on, the containers of their boxes, the box that counts as the location's
/// view, and where a pet is put down and where it runs off to when an audit starts.
class EnvironmentPresent final : public engine::Component {
public:
    static void Describe(engine::Type<EnvironmentPresent>& type);

    engine::Node* LeftSpawnLocation() const { return m_leftSpawn.Get(); }
    engine::Node* RightSpawnLocation() const { return m_rightSpawn.Get(); }
    engine::Node* LeftPatrolLocation() const { return m_leftPatrol.Get(); }
    engine::Node* RightPatrolLocation() const { return m_rightPatrol.Get(); }
    engine::Node* LeftFloorLocation() const { return m_leftFloor.Get(); }
    engine::Node* RightFloorLocation() const { return m_rightFloor.Get(); }
    engine::Node* PresentContainer() const { return m_presentContainer.Get(); }
    engine::Node* PresentBoxContainer() const { return m_presentBoxContainer.Get(); }
    CharacterBounds* VisualBounds() const { return m_visualBounds.Get(); }
    engine::Node* PetSpawnLocation() const { return m_petSpawn.Get(); }
    engine::Node* PetEscapeLocation() const { return m_petEscape.Get(); }

private:
    engine::Ref<engine::Node> m_leftSpawn;
    engine::Ref<engine::Node> m_rightSpawn;
    engine::Ref<engine::Node> m_leftPatrol;
    engine::Ref<engine::Node> m_rightPatrol;
    engine::Ref<engine::Node> m_leftFloor;
    engine::Ref<engine::Node> m_rightFloor;
    engine::Ref<engine::Node> m_presentContainer;
    engine::Ref<engine::Node> m_presentBoxContainer;
    engine::Ref<CharacterBounds> m_visualBounds;
    engine::Ref<engine::Node> m_petSpawn;
    engine::Ref<engine::Node> m_petEscape;
};

} // namespace vusk::game
