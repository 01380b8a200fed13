#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"

#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class CurrencyGenerator;
class DamageInfo;
class Defender;
class EnergyManager;
class EnvironmentRaid;
class Projectile;
class Raid;
class RaidAttacker;
class RaidDefender;
class RaidLocators;
class RaidProjectile;
class RaidProjectileImpact;
class RaidTrap;
class RoomUI;
class SpellVisual;
class Trap;

/// Connects the raid model to the dungeon: it keeps one raid picture per location (EnvironmentRaid) and forwards to
/// them what the raids, the defence set-ups, the rooms' purchases, prestige and the dungeon announce. It also plays
/// what a raid does to the whole tower: the rooms that fall as an audit's heroes get past them, the keys an attack
/// wins room by room, and the victory scroll that sweeps the rooms left when an attack meets no more live defenders
/// and then ends it. The dungeon holds the one instance and starts and stops it with itself.
///
/// A blow only lands on its clip's event. Where no figure is drawn to play it (the raid's location is not shown, a
/// unit has no look, or nothing is drawn at all) this manager and the raider views raise the clip events themselves
/// as soon as the blow begins, so a fight ends the same whether or not it is watched.
class EnvironmentRaidManager final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<EnvironmentRaidManager>& type);

    /// How high over the floor a shot flies when its attacker shows no shooting point, and how far in front.
    static constexpr float SHOT_HEIGHT = 60.0f;
    static constexpr float SHOT_DEPTH = -0.5f;

    EnvironmentRaidManager();
    ~EnvironmentRaidManager() override;

    void Initialise() override;
    void Shutdown() override;
    bool IsInitialised() const { return m_initialised; }

    /// The manager's own anchors: new raider views start under its start anchor, and it is the entrance's floor.
    game::RaidLocators* RaidLocators() const { return m_locators.Get(); }
    /// Clears a location's raid picture before and after an attack on a temporary dungeon shows it.
    void CleanUpForPvP(int environmentIndex);
    void AddSpellVisual(SpellVisual& visual);
    void RemoveSpellVisual(SpellVisual& visual);
    /// At an event raid's first tick with a room reached: brings the first room that is defended into view.
    void SkipEmptyRooms(int roomIndexReached);

    EnvironmentRaid* GetEnvironmentRaid(int environmentIndex) const;
    int LastRoomDestroyedIndex() const { return m_lastRoomDestroyedIndex; }
    bool IsVictoryScrollRunning() const { return m_victoryScroll; }
    /// The view of every raider of the raids in progress, location by location.
    std::vector<RaidAttacker*> AttackerViews() const;
    /// The view of every shot in flight.
    std::vector<RaidProjectile*> ProjectileViews() const;

    /// The attacker anchor of a floor of the shown location, or null when that location or floor is not shown.
    static engine::Node* AttackerAnchor(int environmentIndex, int roomIndex);
    /// The views of the monster and of the trap in a room of a location, or null.
    RaidDefender* DefenderView(int environmentIndex, int roomIndex) const;
    RaidTrap* TrapView(int environmentIndex, int roomIndex) const;
    static game::RaidLocators* Locators(int environmentIndex, int roomIndex);
    /// The dungeon's room view of that index, or null.
    static RoomUI* RoomAt(int roomIndex);
    static int RoomsPerLocation();
    static bool IsShownLocation(int environmentIndex);

    /// One frame of following: what OnUpdate does, for a caller that drives time itself.
    void Step(double deltaTime);

    void HandleRaidStarted(Raid& raid);
    void HandleRaidEnded(Raid& raid);
    void HandleRaidCleanUp(Raid& raid);
    void HandleRaidStatusUpdated(Raid& raid);
    void HandleProjectileAdded(Projectile& projectile);
    void HandleProjectileRemoved(Projectile& projectile);
    void HandleProjectileImpactAdded(Projectile& projectile, engine::Vec3 point);
    void HandleProjectileImpactRemoved(RaidProjectileImpact& impact);
    void OnDefenderAssigned(Defender* defender, int environmentIndex, int roomIndex);
    void OnTrapAssigned(Trap* trap, int environmentIndex, int roomIndex);
    void OnGeneratorPurchased(CurrencyGenerator& generator, int increase);
    void OnPrestige();
    void OnEnvironmentIndexChanged();

private:
    void OnUpdate() override;
    void OnDestroy() override;
    engine::Routine SkipEmptyRoomsRoutine(int roomIndexReached);
    engine::Routine VictoryScroll(Raid* raid);
    void ShowKeyGained(int roomIndex) const;
    void Follow(EnvironmentRaid& location, const Raid& raid, double deltaTime);
    void WatchDefenders();
    void WatchTraps();
    void OnDefenderAttack(const std::weak_ptr<Character>& defender);
    void OnTrapFired(const std::weak_ptr<Trap>& trap);
    void Unwatch();

    engine::Ref<game::RaidLocators> m_locators;
    float m_victoryScrollTimePerRoom = 0.8F;
    float m_victoryScrollWaitTimePerRoom = 0.11F;
    float m_victoryScrollEndWaitTime = 1.5F;
    float m_victoryScrollEndAdditionalWaitTime = 1.2F;
    float m_scrollSkipEmptyRoomTime = 1.5F;
    std::vector<std::unique_ptr<EnvironmentRaid>> m_environmentRaids;
    engine::Ref<EnergyManager> m_energyManager;
    int m_lastRoomDestroyedIndex = -1;
    bool m_victoryScroll = false;
    engine::RoutineHandle m_victoryScrollRoutine;
    bool m_initialised = false;

    std::vector<std::weak_ptr<Character>> m_watchedDefenders;
    std::vector<std::weak_ptr<Trap>> m_watchedTraps;
    /// Blows of defenders and shots of traps with no figure to play them; they land on the next frame, as a clip's
    /// event would.
    std::vector<std::weak_ptr<Character>> m_pendingBlows;
    std::vector<std::weak_ptr<Trap>> m_pendingTrapShots;
};

} // namespace vusk::game
