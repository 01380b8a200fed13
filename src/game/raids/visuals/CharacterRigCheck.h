#pragma once

#include <span>
#include <string_view>

namespace vusk::engine {
struct AnimatorController;
class Node;
} // namespace vusk::engine

namespace vusk::game {

class CharacterVisualDatabase;

/// Refuses figures that load but could not fight: blows and numbers are placed by a figure's anchors, its animator
/// wrapper asks its controller for parameters and states by name, a raid waits on a shot to arrive and on a splash or a
/// number to end. Each check throws runtime_error naming the template at fault and what it lacks.
class CharacterRigCheck {
public:
    /// A fighter's figure: a visual root with `CharacterAnimator`, the animator's node below it with the anchors
    /// "Damage" and "Projectile", every parameter the wrapper drives with "SpecialAttack", the layer "Frenzy", a state
    /// for each clip the game asks for, and an attack that a pending Idle cannot cut short.
    static void CheckFigure(const engine::Node& figure, std::string_view name);
    /// A shot's flight loops and never reports an end: the game ends it on arrival.
    static void CheckShot(const engine::Node& shot, std::string_view name);
    /// A splash plays once and reports its end, which takes it away.
    static void CheckImpact(const engine::Node& impact, std::string_view name);
    /// A number's clip ends on `FinishedAnimating`, which hands it back to its pool.
    static void CheckNumber(const engine::Node& number, std::string_view name);
    /// A fighter is heard: its figure carries a sound controller, or else every view that may wear it does.
    static void CheckVoice(const engine::Node& figure, std::span<const engine::Node* const> views,
                           std::string_view name);
    /// Every figure, shot and splash of the visual table, and every number template. `views` are the raid's views
    /// that wear a fighter's figure.
    static void Check(const CharacterVisualDatabase& visuals, std::span<const engine::Node* const> views);
};

} // namespace vusk::game
