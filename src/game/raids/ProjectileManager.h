#pragma once

#include "game/raids/Projectile.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// The live projectiles of one side: a raiding party keeps one for its raiders' shots, the raid manager one for the
/// defenders'. It owns them, and announces each one it adds and removes through the raid manager's events, which the
/// views follow.
class ProjectileManager {
public:
    const std::vector<std::shared_ptr<Projectile>>& Projectiles() const { return m_projectiles; }

    /// Launches a shot of the attacker at the target; none without an attacker.
    std::shared_ptr<Projectile> Spawn(const std::shared_ptr<Character>& attacker,
                                      const std::shared_ptr<Character>& target);
    /// Moves every shot, then drops those that have finished.
    void Update(double deltaTime);
    /// Drops every shot at once.
    void Clear();

private:
    std::vector<std::shared_ptr<Projectile>> m_projectiles;
};

} // namespace vusk::game
