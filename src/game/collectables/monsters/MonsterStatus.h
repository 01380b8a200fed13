#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;

/// A monster's markers on its card: dead, busy with a raid, or standing in a room, which it names. It follows its
/// monster every frame.
class MonsterStatus final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterStatus>& type);

    void SetDefender(const std::shared_ptr<Defender>& defender) { m_defender = defender; }
    void UpdateMonsterStatus();
    /// Shows only that marker, or none.
    void ShowStatus(const engine::Node* status);
    /// No marker and no room; the monster and the overlay stay as they are.
    void SetEmpty();

private:
    void OnUpdate() override;

    engine::Ref<engine::Node> m_deadStatus;
    engine::Ref<engine::Node> m_busyStatus;
    engine::Ref<engine::Node> m_assignedStatus;
    engine::Ref<engine::Node> m_darkenator;
    engine::Ref<Vorlan::SmartText> m_roomLocation;
    std::weak_ptr<Defender> m_defender;
};

} // namespace vusk::game
