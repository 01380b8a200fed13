#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The points of a figure where shots leave it and where blows and numbers show on it: its children whose names begin
/// with "Project" and "Damage". Either may be missing; the last child of each kind counts.
class CharacterLocators final : public engine::Component {
public:
    engine::Node* Projectile() const { return m_projectile.Get(); }
    engine::Node* Damage() const { return m_damage.Get(); }

private:
    void OnCreate() override;

    engine::Ref<engine::Node> m_projectile;
    engine::Ref<engine::Node> m_damage;
};

} // namespace vusk::game
