/*
 * Runs the raid picture one step at a time: blows queued on the last step land first, then newly
 * found defenders are hooked up, then the active audit and PvP raid have their raiders placed on
 * floor anchors, and last the views of vanished raiders are destroyed. Shots and impacts arrive
 * through the raid manager's events, which the first step that finds a raid manager subscribes to.
 * Raiders and defenders are held by weak pointer, so their expiry ends a view or a watch, and
 * OnDestroy must take back the handlers that capture this object.
 */
#include "game/raids/RaidViewManager.h"

#include "engine/Time.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/floors/AFloor.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/Projectile.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidProjectile.h"
#include "game/raids/RaidProjectileImpact.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterLocators.h"
#include "game/spells/DamageInfo.h"

#include <algorithm>

namespace vusk::game {

void RaidViewManager::Describe(engine::Type<RaidViewManager>& /*type*/) {}

void RaidViewManager::OnCreate() {}

// The raid manager and the defenders can outlive this component, and their handlers hold its
// address, so they are taken back before the views go.
void RaidViewManager::OnDestroy() {
    if (const auto raids = ManagerCollection::Get<RaidManager>(); raids && m_subscribed) {
        raids->OnRaidCleanUp.RemoveAll(this);
        raids->OnProjectileAdded.RemoveAll(this);
        raids->OnProjectileRemoved.RemoveAll(this);
        raids->OnProjectileImpactAdded.RemoveAll(this);
        raids->OnProjectileImpactRemoved.RemoveAll(this);
    }
    for (const auto& weak : m_watchedDefenders) {
        if (const auto defender = weak.lock()) {
            defender->Attack.RemoveAll(this);
            defender->Hurt().RemoveAll(this);
            defender->Healed.RemoveAll(this);
        }
    }
    m_watchedDefenders.clear();
    DropViews();
}

void RaidViewManager::OnUpdate() {
    Step(engine::Time::Delta());
}

// Floors are looked up in the shown location, so a request for another environment index ends with
// null rather than with the same room number of the wrong location.
RaidLocators* RaidViewManager::Locators(int environmentIndex, int roomIndex) {
    if (!EnvironmentManager::IsInitialised() || EnvironmentManager::CurrentEnvironmentIndex() != environmentIndex) {
        return nullptr;
    }
    auto* floor = dynamic_cast<AFloor*>(EnvironmentManager::GetFloor(roomIndex));
    return floor ? floor->GetComponentInChildren<RaidLocators>(engine::Search::All) : nullptr;
}

engine::Node* RaidViewManager::AttackerAnchor(int environmentIndex, int roomIndex) {
    RaidLocators* locators = Locators(environmentIndex, roomIndex);
    engine::Node* anchor = locators ? locators->AttackerLocator() : nullptr;
    return anchor && anchor->IsActive() ? anchor : nullptr;
}

RaidDefender* RaidViewManager::DefenderView(int environmentIndex, int roomIndex) {
    if (!EnvironmentManager::IsInitialised() || EnvironmentManager::CurrentEnvironmentIndex() != environmentIndex) {
        return nullptr;
    }
    auto* floor = dynamic_cast<AFloor*>(EnvironmentManager::GetFloor(roomIndex));
    return floor ? floor->GetComponentInChildren<RaidDefender>() : nullptr;
}

std::vector<RaidAttacker*> RaidViewManager::AttackerViews() const {
    std::vector<RaidAttacker*> views;
    for (const Shown& shown : m_views) {
        if (shown.view) {
            views.push_back(shown.view.Get());
        }
    }
    return views;
}

void RaidViewManager::Step(double deltaTime) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!raids) {
        return;
    }
    // The flag keeps the handlers from being added twice and tells OnDestroy whether there is
    // anything to remove.
    if (!m_subscribed) {
        m_subscribed = true;
        raids->OnRaidCleanUp.Add(this, [this](Raid& raid) { OnRaidCleanUp(raid); });
        raids->OnProjectileAdded.Add(this, [this](Projectile& shot) { AddProjectile(shot); });
        raids->OnProjectileRemoved.Add(this, [this](Projectile& shot) { RemoveProjectile(shot); });
        raids->OnProjectileImpactAdded.Add(
            this, [this](Projectile& shot, engine::Vec3 point) { AddProjectileImpact(shot, point); });
        // Impacts hang under a floor's anchor and are not listed in this object, so this handler
        // is what destroys their nodes.
        raids->OnProjectileImpactRemoved.Add(this, [](RaidProjectileImpact& impact) { impact.GetNode().Destroy(); });
    }
    // Blows begun last frame with no figure to play them land now, as the clip's event would.
    for (const auto& weak : std::exchange(m_pendingBlows, {})) {
        // The list was swapped out before the loop, so a blow queued while these land goes into
        // the fresh list and waits for the next step.
        if (const auto defender = weak.lock()) {
            defender->HandleAnimDealDamage();
        }
    }
    WatchDefenders();
    for (const Raid* raid :
         {static_cast<const Raid*>(raids->GetCurrentAudit()), static_cast<const Raid*>(raids->GetCurrentPvPRaid())}) {
        if (raid && raid->IsActive()) {
            Follow(*raid, deltaTime);
        }
    }
    // Views whose raider has gone (the party let go of it) go with it.
    std::erase_if(m_views, [](Shown& shown) {
        // An entry whose view was destroyed elsewhere is dropped too; ViewFor makes a new one if
        // the raider is still followed.
        if (shown.raider.expired() || !shown.view) {
            if (shown.view) {
                shown.view->Release();
                shown.view->GetNode().Destroy();
            }
            return true;
        }
        return false;
    });
}

void RaidViewManager::Follow(const Raid& raid, double deltaTime) {
    const auto party = raid.Party();
    if (!party) {
        return;
    }
    if (!raid.IsPvP()) {
        ShowRoomsLost(raid);
    }
    // The copied list shares ownership of the raiders, so the party may move one from the living
    // to the dead while this loop runs.
    std::vector<std::shared_ptr<Raider>> raiders = party->AliveRaiders();
    raiders.insert(raiders.end(), party->DeadRaiders().begin(), party->DeadRaiders().end());
    for (const auto& raider : raiders) {
        RaidAttacker& view = ViewFor(raider);
        const bool waiting = raider->CurrentState() == Raider::State::WaitingForSpawn;
        // The fallen lie where they fell until their death clip is done; after that they are gone from the floor.
        engine::Node* anchor = waiting ? nullptr : AttackerAnchor(raid.EnvironmentIndex(), raider->RoomIndex());
        view.Place(anchor);
        view.Follow(deltaTime);
    }
}

void RaidViewManager::ShowRoomsLost(const Raid& raid) {
    if (&raid != m_lostRoomsRaid) {
        m_lostRoomsRaid = &raid;
        m_lastRoomLost = -1;
    }
    // The last room lost is the one before the room reached: at index 3 it becomes 2, and later
    // steps return early until index 4. At index 0 the test reads -1 >= -1, so nothing sounds. A
    // jump from 1 to 4 within one step sounds once.
    if (raid.CurrentState() != Raid::State::Raiding || m_lastRoomLost >= raid.RoomIndexReached() - 1) {
        return;
    }
    // Rooms the heroes got past while the player looked elsewhere are counted too, and never mourned later.
    m_lastRoomLost = raid.RoomIndexReached() - 1;
    if (EnvironmentManager::IsInitialised() &&
        EnvironmentManager::CurrentEnvironmentIndex() == raid.EnvironmentIndex()) {
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::RaidRoomDestroyed);
        }
    }
}

// Matches by raider, not by node name: the name comes from the list's size and can repeat after
// entries are erased. The returned reference is to the component on the node, so it stays valid
// when the list grows.
RaidAttacker& RaidViewManager::ViewFor(const std::shared_ptr<Character>& raider) {
    for (const Shown& shown : m_views) {
        if (shown.view && shown.raider.lock() == raider) {
            return *shown.view;
        }
    }
    engine::Node& node = engine::Node::Create("Raider" + std::to_string(m_views.size()), &GetNode());
    auto& view = node.AddComponent<RaidAttacker>();
    view.Initialise(raider);
    m_views.push_back({raider, &view});
    return view;
}

// Hooks each defender of the current set-up once. One that leaves the set-up stays on the list
// while it exists, so its return does not add a second set of handlers, which would start its
// blows twice.
void RaidViewManager::WatchDefenders() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    std::erase_if(m_watchedDefenders, [](const auto& weak) { return weak.expired(); });
    for (const auto& defender : setup->Defenders()) {
        const bool watched = std::ranges::any_of(m_watchedDefenders, [&](const auto& weak) {
            return weak.lock() == std::static_pointer_cast<Character>(defender);
        });
        if (watched || !defender) {
            continue;
        }
        // The handlers live in the defender's own events, so they capture it weakly; a shared
        // pointer there would keep the defender alive through itself.
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(defender);
        m_watchedDefenders.push_back(weak);
        // Shots and ranges are measured from where the monster stands in its room, shown or not.
        defender->SetRoomPosition(RaidDefender::StandPosition());
        defender->Attack.Add(this, [this, weak] { OnDefenderAttack(weak); });
        defender->Hurt().Add(this, [this, weak](const DamageInfo& damage) { OnDefenderHurt(weak, damage); });
        defender->Healed.Add(this, [this, weak](const DamageInfo& heal) { OnDefenderHurt(weak, heal); });
    }
}

void RaidViewManager::OnDefenderAttack(const std::weak_ptr<Character>& weak) {
    const auto defender = weak.lock();
    if (!defender) {
        return;
    }
    RaidDefender* view = DefenderView(defender->EnvironmentIndex(), defender->RoomIndex());
    CharacterAnimator* animator = view && view->Defender() == defender.get() ? view->Animator() : nullptr;
    // Without an Attack parameter no clip could raise the damage event, so the blow is queued and
    // lands at the start of the next step.
    if (!animator || !animator->HasParameter(engine::AnimatorId("Attack"))) {
        m_pendingBlows.push_back(weak);
        return;
    }
    animator->Attack();
    if (const auto voices = CharacterSoundManager::Instance()) {
        voices->PlayAttackSound(defender.get());
    }
}

// Shows damage and heals alike. The flinch is left out for heals and for a defender no longer
// alive, while a number can still appear for both.
void RaidViewManager::OnDefenderHurt(const std::weak_ptr<Character>& weak, const DamageInfo& damage) {
    const auto defender = weak.lock();
    if (!defender) {
        return;
    }
    RaidDefender* view = DefenderView(defender->EnvironmentIndex(), defender->RoomIndex());
    CharacterAnimator* animator = view && view->Defender() == defender.get() ? view->Animator() : nullptr;
    if (!animator) {
        return;
    }
    const bool heal = damage.Type() == DamageType::Heal;
    if (!heal && defender->IsAlive()) {
        animator->Hurt();
    }
    const auto numbers = ManagerCollection::Get<DamageNumberUI::DamageNumbersManager>();
    // The view found above proves that the environment manager is set up and shows this location,
    // so the floor is asked for without another check.
    auto* floor = dynamic_cast<AFloor*>(EnvironmentManager::GetFloor(defender->RoomIndex()));
    if (!numbers || !floor) {
        return;
    }
    const auto* locators = animator->GetNode().GetComponentInChildren<CharacterLocators>(engine::Search::All);
    const engine::Node* point = locators && locators->Damage() ? locators->Damage() : &animator->GetNode();
    if (defender->KilledButCanRevive() && damage.Type() != DamageType::Points) {
        numbers->SpawnSpecialDamage(floor->DamageNumberContainer(), point->Position());
    } else {
        numbers->SpawnNumbers(damage, floor->DamageNumberContainer(), point->Position());
    }
}

void RaidViewManager::OnRaidCleanUp(Raid& raid) {
    // Forgetting the address matters because a later raid could be allocated at the same place and
    // would then inherit the old room count.
    if (&raid == m_lostRoomsRaid) {
        m_lostRoomsRaid = nullptr;
    }
    const auto party = raid.Party();
    if (!party) {
        return;
    }
    // The views are released here but stay listed; Step destroys them once their raiders expire.
    // Comparing parties leaves the views of another raid untouched.
    for (Shown& shown : m_views) {
        const auto raider = std::dynamic_pointer_cast<Raider>(shown.raider.lock());
        if (raider && raider->Party() == party && shown.view) {
            shown.view->Release();
        }
    }
}

std::vector<RaidProjectile*> RaidViewManager::ProjectileViews() const {
    std::vector<RaidProjectile*> views;
    for (const auto& view : m_projectiles) {
        if (view) {
            views.push_back(view.Get());
        }
    }
    return views;
}

engine::Vec3 RaidViewManager::ProjectileStart(const Character& attacker) const {
    // The shot leaves from where the attacker stands, at the height of its figure's shooting point when it is shown.
    engine::Vec3 start{RaidCharacter::FloorX(std::clamp(attacker.RoomPosition(), 0.0f, 1.0f)), SHOT_HEIGHT, SHOT_DEPTH};
    engine::Node* anchor = AttackerAnchor(attacker.EnvironmentIndex(), attacker.RoomIndex());
    const engine::Node* figure = nullptr;
    for (const Shown& shown : m_views) {
        if (shown.view && shown.view->Attacker() == &attacker) {
            figure = shown.view->Figure();
        }
    }
    if (!figure) {
        if (RaidDefender* stand = DefenderView(attacker.EnvironmentIndex(), attacker.RoomIndex());
            stand && stand->Defender() == &attacker) {
            figure = &stand->GetNode();
        }
    }
    const auto* locators = figure ? figure->GetComponentInChildren<CharacterLocators>(engine::Search::All) : nullptr;
    if (anchor && locators && locators->Projectile()) {
        // Just the height is taken from the shooting point, converted from world space into the
        // anchor's space; x still comes from the room position.
        start.y = anchor->World().Inverse().Point(locators->Projectile()->Position()).y;
    }
    return start;
}

void RaidViewManager::AddProjectile(Projectile& shot) {
    const auto attacker = shot.Attacker();
    engine::Node& node = engine::Node::Create("Projectile" + std::to_string(shot.ProjectileIndex()), &GetNode());
    node.SetActive(false);
    auto& view = node.AddComponent<RaidProjectile>();
    m_projectiles.emplace_back(&view);
    // The view is listed before this call, so a removal raised during it would find the view. The
    // shot must already be owned by a shared pointer, and one whose attacker is gone starts at the
    // zero vector.
    view.Initialise(std::static_pointer_cast<Projectile>(shot.shared_from_this()),
                    attacker ? ProjectileStart(*attacker) : engine::Vec3{});
}

void RaidViewManager::RemoveProjectile(Projectile& shot) {
    std::erase_if(m_projectiles, [&shot](const engine::Ref<RaidProjectile>& view) {
        if (!view) {
            return true;
        }
        if (view->Projectile() != &shot) {
            return false;
        }
        view->GetNode().Destroy();
        return true;
    });
}

void RaidViewManager::AddProjectileImpact(Projectile& shot, engine::Vec3 point) {
    engine::Node* anchor = AttackerAnchor(shot.EnvironmentIndex(), shot.RoomIndex());
    const auto attacker = shot.Attacker();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals =
        characters && attacker ? characters->FindVisuals(attacker->Id()) : nullptr;
    const engine::Node* original = visuals ? visuals->ProjectileImpactTemplate() : nullptr;
    if (!anchor || !original) {
        return;
    }
    engine::Node& node = engine::Node::Create("Impact" + std::to_string(shot.ProjectileIndex()), anchor);
    // The point's height counts from the shot height, so a y of 5 is placed at 65 in the anchor's
    // space.
    node.SetLocalPosition({point.x, point.y + SHOT_HEIGHT, point.z});
    node.AddComponent<RaidProjectileImpact>().Initialise(shot.EnvironmentIndex());
    engine::Node& splash = engine::Instantiate(*original, &node);
    // A defender's impact is mirrored along x: a scale of 1 becomes -1.
    if (dynamic_cast<const Defender*>(attacker.get())) {
        splash.SetLocalScale({-splash.LocalScale().x, splash.LocalScale().y});
    }
}

void RaidViewManager::DropViews() {
    for (const auto& view : m_projectiles) {
        if (view) {
            view->GetNode().Destroy();
        }
    }
    m_projectiles.clear();
    for (Shown& shown : m_views) {
        if (shown.view) {
            shown.view->Release();
            shown.view->GetNode().Destroy();
        }
    }
    m_views.clear();
}

} // namespace vusk::game
