#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Component;
}

namespace vusk::game {

class Character;
class Defender;
class EnvironmentRaidManager;
class Projectile;
class Raid;
class RaidAttacker;
class RaidCharacter;
class RaidDefender;
class RaidProjectile;
class RaidProjectileImpact;
class RaidTrap;
class SpellVisual;
class Trap;

/// The raid picture of one location: the views of its raiders, shots and spell looks during a raid, and one defender
/// view and one trap view per room. The views are scene objects under the shared room objects' anchors; those of a
/// location that is not shown stay where they are, hidden, and keep working, so that what they report to the model
/// (where a unit stands, the end of a blow) is the same whether anyone watches or not.
///
/// Defender views follow the set-up on the shown location, trap views on any location; when a raid starts, the
/// raid's location gets the views of every unit assigned there, hidden unless it is shown, so that an audit that
/// nobody watches meets the same monsters and traps. The raid view manager owns one per location.
class EnvironmentRaid {
public:
    EnvironmentRaid(EnvironmentRaidManager& raidManager, int environmentIndex);
    ~EnvironmentRaid();
    EnvironmentRaid(const EnvironmentRaid&) = delete;
    EnvironmentRaid& operator=(const EnvironmentRaid&) = delete;

    int EnvironmentIndex() const { return m_environmentIndex; }
    bool IsShowing() const { return m_isShowing; }

    void RefreshDefendersInEnvironment();
    /// Makes the views of every defender and trap the set-up assigns to this location, the shown location or not.
    void MakeRaidViews();
    void UpdateDefender(Defender* defender, int roomIndex);
    void UpdateTrap(Trap* trap, int roomIndex);
    RaidDefender* CreateRaidDefender(Defender& defender, int roomIndex);
    RaidTrap* CreateRaidTrap(Trap& trap, int roomIndex);
    void ShowDefender(RaidDefender* view, int roomIndex);
    void ShowTrap(RaidTrap* view, int roomIndex);

    void AddRaiders(const Raid& raid);
    /// The view of that raider, made when the raid began after this view did.
    RaidAttacker& RaiderView(const std::shared_ptr<Character>& raider);
    void AddProjectile(Projectile& projectile);
    void RemoveProjectile(const Projectile& projectile);
    /// Where a shot leaves its attacker, on the attacker anchor of the attacker's floor: at the height of the
    /// figure's shooting point when one is shown.
    engine::Vec3 GetCharacterProjectilePosition(const Projectile& projectile) const;
    void AddProjectileImpact(Projectile& projectile, engine::Vec3 spawnPosition);
    void RemoveProjectileImpact(RaidProjectileImpact& impact);
    void AddSpellVisual(SpellVisual& visual);
    void RemoveSpellVisual(const SpellVisual& visual);

    void Show(bool show);
    /// Switches the renderers and interface graphics of the component's object and everything below it on or off;
    /// the objects stay active, keep animating and keep moving.
    static void SetShowState(engine::Component* component, bool show);

    void CleanUpPostRaid();
    void CleanUpAfterPrestige();
    void CleanUpForPvP();
    void CleanUpSpellVisuals();
    void CleanUpRaiders();
    void CleanUpProjectiles();
    void CleanUpDefenders();
    void CleanUpTraps();
    void RefreshAllDefenderStatus();

    RaidCharacter* GetRaider(const Character* character) const;
    std::vector<RaidAttacker*> Raiders() const;
    RaidDefender* DefenderViewAt(int roomIndex) const;
    RaidTrap* TrapViewAt(int roomIndex) const;
    std::vector<RaidProjectile*> Projectiles() const;

private:
    void RemoveDefenderView(int roomIndex);
    void RemoveTrapView(int roomIndex);
    static void Destroy(engine::Component* view);

    std::vector<engine::Ref<RaidDefender>> m_defenders;
    std::vector<engine::Ref<RaidAttacker>> m_raiders;
    std::vector<engine::Ref<RaidProjectile>> m_projectiles;
    std::vector<engine::Ref<RaidProjectileImpact>> m_projectileImpacts;
    std::vector<engine::Ref<RaidTrap>> m_traps;
    std::vector<engine::Ref<SpellVisual>> m_spellVisuals;
    EnvironmentRaidManager& m_raidManager;
    int m_environmentIndex;
    bool m_isShowing = false;
};

} // namespace vusk::game
