/*
 * Keeps the list of shots in step with what listeners are told: a shot is announced once it is in
 * the list and set up, and its removal once it is out. Without a raid manager the shots fly and
 * finish just the same, unannounced.
 */
#include "game/raids/ProjectileManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/raids/RaidManager.h"

namespace vusk::game {

std::shared_ptr<Projectile> ProjectileManager::Spawn(const std::shared_ptr<Character>& attacker,
                                                     const std::shared_ptr<Character>& target) {
    if (!attacker) {
        return nullptr;
    }
    // The index is the number of shots held at launch, so it can repeat once earlier ones have
    // gone; do not use it as a unique key.
    auto projectile = Character::Make<Projectile>(attacker->SharedTables(), attacker->SharedDefinition(),
                                                  attacker->Level(), static_cast<int>(m_projectiles.size()));
    m_projectiles.push_back(projectile);
    projectile->Spawn(attacker->EnvironmentIndex(), attacker, target);
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnProjectileAdded.Raise(*projectile);
    }
    return projectile;
}

void ProjectileManager::Update(double deltaTime) {
    // A hit may spawn or clear shots; walk by count over what was there.
    const auto projectiles = m_projectiles;
    for (const auto& projectile : projectiles) {
        projectile->Update(deltaTime);
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    // Walks backward so that an erase does not shift the entries still to be checked.
    for (auto i = static_cast<int>(m_projectiles.size()) - 1; i >= 0; --i) {
        if (m_projectiles[i]->Health() < 1) {
            // This copy keeps the shot alive for the listeners after the list lets go of it.
            const auto removed = m_projectiles[i];
            m_projectiles.erase(m_projectiles.begin() + i);
            if (raids) {
                raids->OnProjectileRemoved.Raise(*removed);
            }
        }
    }
}

void ProjectileManager::Clear() {
    // The list is emptied before the events go out, so a listener that reads it finds none of the
    // old shots.
    const auto projectiles = std::exchange(m_projectiles, {});
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        for (const auto& projectile : projectiles) {
            raids->OnProjectileRemoved.Raise(*projectile);
        }
    }
}

} // namespace vusk::game
