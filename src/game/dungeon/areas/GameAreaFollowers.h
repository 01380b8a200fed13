#pragma once

#include "engine/animation/AnimatorId.h"
#include "game/dungeon/areas/GameAreaComponent.h"

namespace vusk::engine {
class Animator;
class Node;
} // namespace vusk::engine

namespace vusk::game {

class BadgeUI;
class HitArea;
class ZVKButton;

/// Sets an animator's bool to whether the feature is unlocked, or to the opposite with `setIfAvailable` off.
class GameAreaAnimBool final : public GameAreaComponent {
public:
    static void Describe(engine::Type<GameAreaAnimBool>& type);

private:
    void UpdateGameArea(const IGameAreaState& state) override;

    bool m_setIfAvailable = true;
    std::string m_animFlag;
    engine::Ref<engine::Animator> m_animator;
};

/// Sets an animator's bool to whether the feature calls for attention.
class GameAreaCTAAnimBool final : public GameAreaComponent {
public:
    static void Describe(engine::Type<GameAreaCTAAnimBool>& type);

private:
    void UpdateGameArea(const IGameAreaState& state) override;

    std::string m_animParameter;
    engine::Ref<engine::Animator> m_animator;
};

/// Shows the feature's badge on the BadgeUI of its node, and none while the feature is locked.
class GameAreaBadge final : public GameAreaComponent {
private:
    void OnCreate() override;
    void UpdateGameArea(const IGameAreaState& state) override;

    engine::Ref<BadgeUI> m_badging;
};

/// Gives the button of its node the disabled look while the feature is locked, and the call to action while it asks.
class GameAreaButton final : public GameAreaComponent {
private:
    void OnCreate() override;
    void UpdateGameArea(const IGameAreaState& state) override;

    engine::Ref<ZVKButton> m_button;
};

/// Lets the hit area of its node take touches only while the feature is unlocked.
class GameAreaEnabledHitArea final : public GameAreaComponent {
private:
    void OnCreate() override;
    void UpdateGameArea(const IGameAreaState& state) override;

    engine::Ref<HitArea> m_hitArea;
};

/// Shows its target only while the feature is unlocked, or only while it is locked with `showIfAvailable` off.
class GameAreaHider final : public GameAreaComponent {
public:
    static void Describe(engine::Type<GameAreaHider>& type);

private:
    void UpdateGameArea(const IGameAreaState& state) override;

    bool m_showIfAvailable = true;
    engine::Ref<engine::Node> m_target;
};

} // namespace vusk::game
