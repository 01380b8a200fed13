#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Trap;

/// Where a trap stands: the placed mark and a darkened card while it has a room, the busy mark while a raid stands
/// in that room, and the room's name. Every widget is optional; the room text takes its key from the layout and the
/// location and room names as its two parameters.
class TrapStatus final : public engine::Component {
public:
    static void Describe(engine::Type<TrapStatus>& type);

    void SetTrap(std::shared_ptr<Trap> trap);
    void UpdateTrapStatus();
    void SetEmpty();

protected:
    void OnUpdate() override { UpdateTrapStatus(); }

private:
    engine::Ref<engine::Node> m_busyStatus;
    engine::Ref<engine::Node> m_assignedStatus;
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<Vorlan::SmartText> m_roomLocation;
    std::shared_ptr<Trap> m_trap;
};

} // namespace vusk::game
