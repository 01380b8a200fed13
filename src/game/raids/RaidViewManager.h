#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class DamageInfo;
class Defender;
class Projectile;
class Raid;
class RaidAttacker;
class RaidDefender;
class RaidLocators;
class RaidProjectile;

/// Keeps the raid in progress on screen, and keeps it going when it is not: it makes a view for every raider of the
/// audit or attack when the raid starts, hangs each under the attacker anchor of the floor its raider is on while
/// that location is shown and hides it otherwise, plays the defenders' blows on the monsters standing in their rooms,
/// and lets go of all of it when the raid is cleaned up.
///
/// A blow only lands on its clip's event. Where no figure is drawn to play it (the raid's location is not shown, a
/// unit has no look, or nothing is drawn at all) this manager and the views raise the clip events themselves as soon
/// as the blow begins, so a fight ends the same whether or not it is watched. It owns the raider views it made;
/// it knows raiders, defenders and shots only weakly.
class RaidViewManager final : public engine::Component {
public:
    static void Describe(engine::Type<RaidViewManager>& type);

    /// How high over the floor a shot flies when its attacker shows no shooting point, and how far in front.
    static constexpr float SHOT_HEIGHT = 60.0f;
    static constexpr float SHOT_DEPTH = -0.5f;

    /// The view of every shot in flight.
    std::vector<RaidProjectile*> ProjectileViews() const;
    /// The view of every raider of the raids in progress, in the order they were made.
    std::vector<RaidAttacker*> AttackerViews() const;
    /// The attacker anchor of a floor of the shown location, or null when that location or floor is not shown.
    static engine::Node* AttackerAnchor(int environmentIndex, int roomIndex);
    /// The monster view standing in a room of the shown location, or null.
    static RaidDefender* DefenderView(int environmentIndex, int roomIndex);
    static RaidLocators* Locators(int environmentIndex, int roomIndex);

    /// One frame of following: what OnUpdate does, for a caller that drives time itself.
    void Step(double deltaTime);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Follow(const Raid& raid, double deltaTime);
    /// Sounds the loss of the rooms the heroes have got past, once each, while their location is shown.
    void ShowRoomsLost(const Raid& raid);
    void WatchDefenders();
    void OnDefenderAttack(const std::weak_ptr<Character>& defender);
    void OnDefenderHurt(const std::weak_ptr<Character>& defender, const DamageInfo& damage);
    void OnRaidCleanUp(Raid& raid);
    void DropViews();
    void AddProjectile(Projectile& shot);
    void RemoveProjectile(Projectile& shot);
    void AddProjectileImpact(Projectile& shot, engine::Vec3 point);
    /// Where a shot of that attacker starts on its floor's attacker anchor.
    engine::Vec3 ProjectileStart(const Character& attacker) const;
    RaidAttacker& ViewFor(const std::shared_ptr<Character>& raider);

    struct Shown {
        std::weak_ptr<Character> raider;
        engine::Ref<RaidAttacker> view;
    };
    std::vector<Shown> m_views;
    std::vector<std::weak_ptr<Character>> m_watchedDefenders;
    /// Blows of defenders with no figure to play them; they land on the next frame, as a clip would.
    std::vector<std::weak_ptr<Character>> m_pendingBlows;
    std::vector<engine::Ref<RaidProjectile>> m_projectiles;
    bool m_subscribed = false;
    /// The audit whose lost rooms are counted, known only to tell a new one; and the last room it took.
    const Raid* m_lostRoomsRaid = nullptr;
    int m_lastRoomLost = -1;
};

} // namespace vusk::game
