#pragma once

#include "engine/animation/IAnimationStateCompleteListener.h"
#include "game/raids/Projectile.h"
#include "game/raids/RaidCharacter.h"

#include <memory>
#include <string>

namespace vusk::game {

class ProjectileVisualComponents;

/// Shows a shot crossing its room: the attacker's shot figure, made when the shot is launched, follows the projectile
/// along the floor it flies on, hides when it lands and asks for the splash there, with the landing's sounds.
///
/// It passes the ends of the launch, the landing and the end straight back to the projectile as soon as each is
/// seen, and sets the projectile's size from its figure whether or not the location is shown, so that a shot takes
/// the same time over its flight seen or unseen. It holds its projectile for display only.
class RaidProjectile final : public RaidCharacter, public engine::IAnimationStateCompleteListener {
public:
    static void Describe(engine::Type<RaidProjectile>& /*type*/) {}

    /// Binds the view at a point of the floor's attacker anchor, where the shot leaves its attacker.
    void Initialise(std::shared_ptr<game::Projectile> projectile, engine::Vec3 startPosition);

    game::Projectile* Projectile() const { return m_projectile.get(); }
    IAnimatedUnit* Unit() const override { return m_projectile.get(); }
    /// Its settings; null when the figure is not a shot's.
    ProjectileVisualComponents* ProjectileVisuals() const { return m_projectileVisuals.Get(); }

    bool ShouldShow(int environmentIndex) const override;
    /// A shot's own sorter orders it by depth alone.
    void SetSortingOffset() override {}
    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;
    std::string ToString() const;

private:
    void OnEnable() override;
    void OnDestroy() override;
    void OnStateChanged();
    void OnStateUpdated();
    void Place();
    void SpawnImpact();
    /// Hangs the view under the attacker anchor of its floor while its location is shown.
    void Attach();

    std::shared_ptr<game::Projectile> m_projectile;
    engine::Ref<ProjectileVisualComponents> m_projectileVisuals;
    /// Hidden for good: against a fighter in melee, or once it has landed.
    bool m_hidden = false;
};

} // namespace vusk::game
