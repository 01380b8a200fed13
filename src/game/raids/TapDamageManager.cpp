/*
 * Turns a touch on the screen into damage, a flash, sounds and pokes. TryTap projects the touch
 * into the world, then runs TapEnemyMonster, PokeDefender and PokeTrap, which find their views
 * through GetClosestToTap. These steps test m_timeSinceLastTap, which OnUpdate advances and TryTap
 * sets back to zero only after the last of them. An enemy that is found goes on to
 * SpawnTapDamageVisual and ApplyTapDamage, while a defender or trap goes to PokeRaidCharacter.
 */
#include "game/raids/TapDamageManager.h"

#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "game/app/data/DatabaseManager.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/ACharacterSoundController.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/swipe/SwipeController.h"
#include "game/economy/generators/CurrencyGeneratorLevelDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/Raider.h"
#include "game/raids/TapDamageAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/ISpell.h"

#include <cmath>

namespace vusk::game {
namespace {

/// The unit that a view shows, as a place and a target.
IAnimatedUnit* UnitOf(RaidAttacker& view) {
    return view.Attacker();
}
IAnimatedUnit* UnitOf(RaidDefender& view) {
    return view.Defender();
}
IAnimatedUnit* UnitOf(RaidTrap& view) {
    return view.Trap();
}

// Depth counts as well, so views at different z are not compared by their place on the screen
// alone.
float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

void TapDamageManager::Describe(engine::Type<TapDamageManager>& type) {
    type.Field("tapDamageInterval", &TapDamageManager::m_tapDamageInterval)
        .Field("tapSpellInterval", &TapDamageManager::m_tapSpellInterval)
        .Field("tapTemplate", &TapDamageManager::m_tapTemplate);
}

void TapDamageManager::Initialise() {
    m_tapVisuals.clear();
    // Without a template the list stays empty, and SpawnTapDamageVisual then shows nothing.
    if (!m_tapTemplate) {
        return;
    }
    for (int i = 0; i < MAX_TAP_DAMAGE_VISUALS; ++i) {
        engine::Node& flash = engine::Instantiate(m_tapTemplate->GetNode(), &GetNode());
        // The flash node itself stays active; TapDamageAnimator shows and hides only the images it
        // refers to.
        flash.SetActive(true);
        m_tapVisuals.push_back(flash.GetComponent<TapDamageAnimator>());
    }
}

void TapDamageManager::LoadData(IDataLoader& loader) {
    m_tapDamageTable = loader.Load<TapDamageDatabase>("Data/TapDamageDatabase");
}

void TapDamageManager::OnUpdate() {
    m_timeSinceLastTap += static_cast<float>(engine::Time::Delta());
}

// Several limits apply in turn. With the default intervals, a tap 0.05 seconds after the last
// passes this first check of 0.034 but is too early for damage or a poke, so it answers false and
// leaves the clock running.
bool TapDamageManager::TryTap(engine::Vec3 screenPosition, const RaidLocators& locators, int roomIndex) {
    if (m_timeSinceLastTap < MIN_TAP_INTERVAL) {
        return false;
    }
    // Stands in for the touch when there is no camera or no attacker locator.
    engine::Vec3 point = GetNode().Position();
    const auto cameras = Cameras::Instance();
    if (engine::Camera* camera = cameras ? cameras->EnvironmentCamera() : nullptr;
        camera && locators.AttackerLocator()) {
        // The depth comes from the attacker locator, even when the tap is then tested against
        // defenders or traps.
        point = camera->ScreenToWorld(screenPosition.XY(), locators.AttackerLocator()->Position().z);
    }
    const bool hit = TapEnemyMonster(point, locators, roomIndex);
    if (hit) {
        if (const auto swipe = SwipeController::Instance()) {
            // Keeps the dungeon view from swiping while the player taps at an enemy.
            swipe->DisableSwipeForSeconds(1);
        }
    }
    // Both pokes are tried whatever the earlier steps gave, so one tap can hurt a raider and also
    // set off the defender and the trap.
    const bool pokedDefender = PokeDefender(point, locators, roomIndex);
    const bool pokedTrap = PokeTrap(point, locators, roomIndex);
    if (!hit && !pokedDefender && !pokedTrap) {
        return false;
    }
    // Must come after all three steps: an earlier reset would make a hit on an enemy block the
    // pokes of the same tap.
    m_timeSinceLastTap = 0;
    return true;
}

// Skips views that are inactive, in another environment or not targetable, then keeps the one with
// the smallest distance; on a tie the earlier child stays. With mustBeTapped, the point must also
// lie inside the drawn box in x and y. targetPosition receives the place that was measured, or
// zero when nothing is found.
template <class T>
T* TapDamageManager::GetClosestToTap(engine::Vec3& targetPosition, engine::Vec3 point, engine::Node* container,
                                     bool mustBeTapped) {
    targetPosition = {};
    if (!container) {
        return nullptr;
    }
    T* closest = nullptr;
    float best = 0;
    const int shown = EnvironmentManager::CurrentEnvironmentIndex();
    for (engine::Node* child : container->Children()) {
        T* view = child && child->IsActive() ? child->GetComponent<T>() : nullptr;
        IAnimatedUnit* unit = view ? UnitOf(*view) : nullptr;
        if (!unit || unit->EnvironmentIndex() != shown || !unit->IsTargetable()) {
            continue;
        }
        engine::Vec3 position = child->Position();
        const auto* bounds = child->GetComponentInChildren<CharacterBounds>();
        if (mustBeTapped && !bounds) {
            // Nothing is drawn of it, so nothing of it can be hit.
            continue;
        }
        if (bounds) {
            const CharacterBox box = bounds->GetBounds();
            if (mustBeTapped && !box.Contains(point.XY())) {
                continue;
            }
            // The middle of the drawn box replaces the node's own position, both for measuring and
            // for the flash: x from 1 to 3 gives 2.
            position = {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2};
        }
        const float distance = Distance(position, point);
        if (!closest || distance < best) {
            closest = view;
            best = distance;
            targetPosition = position;
        }
    }
    return closest;
}

// The template's body is in this file, so other files can link only against the kinds instantiated
// here. A new kind also needs its own UnitOf.
template RaidAttacker* TapDamageManager::GetClosestToTap<RaidAttacker>(engine::Vec3&, engine::Vec3, engine::Node*,
                                                                       bool);
template RaidDefender* TapDamageManager::GetClosestToTap<RaidDefender>(engine::Vec3&, engine::Vec3, engine::Node*,
                                                                       bool);
template RaidTrap* TapDamageManager::GetClosestToTap<RaidTrap>(engine::Vec3&, engine::Vec3, engine::Node*, bool);

// The touch need not lie on the enemy: the nearest one under the locator is struck, however far it
// is from the point.
bool TapDamageManager::TapEnemyMonster(engine::Vec3 point, const RaidLocators& locators, int roomIndex) {
    if (m_timeSinceLastTap < m_tapDamageInterval) {
        return false;
    }
    engine::Vec3 position;
    ISpellTarget* target = nullptr;
    if (EnvironmentManager::IsInOwnDungeon()) {
        RaidAttacker* view = GetClosestToTap<RaidAttacker>(position, point, locators.AttackerLocator(), false);
        target = view ? view->Attacker() : nullptr;
    } else {
        const auto raids = ManagerCollection::Get<RaidManager>();
        const PVPRaid* attack = raids ? raids->GetCurrentPvPRaid() : nullptr;
        // During an attack, rooms the raid has not reached cannot be tapped: with room 2 reached,
        // a tap on room 3 ends here.
        if (!attack || attack->RoomIndexReached() < roomIndex) {
            return false;
        }
        RaidDefender* view = GetClosestToTap<RaidDefender>(position, point, locators.DefenderLocator(), false);
        target = view ? view->Defender() : nullptr;
    }
    if (!target) {
        return false;
    }
    SpawnTapDamageVisual(GetNode(), position);
    ApplyTapDamage(target);
    return true;
}

// Looks first for a defender drawn under the touch, then settles for the nearest. Both can set off
// the tap spell, but only the first counts as a direct hit and sounds the voice.
bool TapDamageManager::PokeDefender(engine::Vec3 point, const RaidLocators& locators, int /*roomIndex*/) {
    if (!EnvironmentManager::IsInOwnDungeon()) {
        return false;
    }
    engine::Vec3 position;
    RaidDefender* touched = GetClosestToTap<RaidDefender>(position, point, locators.DefenderLocator(), true);
    if (touched) {
        return PokeRaidCharacter(touched, true);
    }
    return PokeRaidCharacter(GetClosestToTap<RaidDefender>(position, point, locators.DefenderLocator(), false), false);
}

bool TapDamageManager::PokeTrap(engine::Vec3 point, const RaidLocators& locators, int /*roomIndex*/) {
    if (!EnvironmentManager::IsInOwnDungeon()) {
        return false;
    }
    engine::Vec3 position;
    // Unlike a defender, a trap reacts only when the touch lies inside its drawn box.
    RaidTrap* touched = GetClosestToTap<RaidTrap>(position, point, locators.TrapLocator(), true);
    return touched && PokeRaidCharacter(touched, true);
}

// Answers true only when OnTap was called. The poke sound does not depend on that, so a direct
// touch made too early is still heard while the result is false.
bool TapDamageManager::PokeRaidCharacter(RaidCharacter* target, bool directHit) {
    if (!target) {
        return false;
    }
    bool poked = false;
    IAnimatedUnit* unit = nullptr;
    if (auto* defender = dynamic_cast<RaidDefender*>(target)) {
        unit = defender->Defender();
    } else if (auto* trap = dynamic_cast<RaidTrap*>(target)) {
        unit = trap->Trap();
    }
    // This test is strict, whereas TapEnemyMonster accepts a time equal to its interval: at
    // exactly the interval, damage passes and a poke does not.
    if (unit && m_timeSinceLastTap > m_tapSpellInterval) {
        unit->OnTap();
        poked = true;
    }
    if (directHit) {
        if (ACharacterSoundController* voice = target->SoundController()) {
            voice->PlayPokeSound();
        }
    }
    return poked;
}

// Multiplies the base damage by the global factor, in the own dungeon also by the room's factor,
// and then by the factor from the spells of the opposing side, and rounds down once at the end.
// Base 10 with 1.5, 1.5 and 1.25 gives 28.125, so 28 is dealt.
void TapDamageManager::ApplyTapDamage(ISpellTarget* target) {
    if (!target) {
        return;
    }
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    // In this setup the tap does no damage, though TapEnemyMonster has already shown the flash and
    // still reports a hit.
    if (setups && setups->SetupType() == DefenseSetupType::OwnPvPDefense) {
        return;
    }
    const bool ownDungeon = EnvironmentManager::IsInOwnDungeon();
    float damage = 0;
    if (ownDungeon) {
        const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
        const CurrencyGenerator* room =
            economy ? economy->GetGenerator(target->EnvironmentIndex(), target->RoomIndex()) : nullptr;
        // A target outside any generator room, or in one without a current level, uses the row for
        // no room.
        const std::string levelId = room && room->CurrentLevel() ? room->CurrentLevel()->ID()
                                                                 : std::string(TapDamageDefinition::NO_ROOM_LEVEL_ID);
        const auto row = m_tapDamageTable ? m_tapDamageTable->GetDefinitionByStringId(levelId) : nullptr;
        // A missing table or row gives 0, and the blow still goes through with that amount, sound
        // included.
        damage = row ? static_cast<float>(row->BaseTapDamage()) : 0;
    } else {
        // Attacks on another dungeon take one base value from the PvP settings, whatever the
        // room's level.
        damage = DatabaseManager::PVPRaidValues().BaseTapDamage();
    }
    // Kept apart from the product because the choice of damage type below needs it again.
    const float global = CharacterEffectManager::GlobalTapDamageMultiplier(ownDungeon);
    damage *= global;
    if (ownDungeon) {
        damage *= CharacterEffectManager::RoomTapDamageMultiplier(target->EnvironmentIndex(), target->RoomIndex());
    }
    float multiplier = 1;
    if (dynamic_cast<Defender*>(target)) {
        const auto raids = ManagerCollection::Get<RaidManager>();
        if (raids) {
            // Each raider in the defender's room adds only its bonus: factors of 1.5 and 1.25 give
            // 1 + 0.5 + 0.25 = 1.75, not their product. The spells hear of the tap before the
            // factor is read, so the order matters if a spell reacts by changing it.
            for (const auto& raider : raids->RaidersInRoom(target->EnvironmentIndex(), target->RoomIndex())) {
                raider->ActiveSpell().OnTapDamage();
                raider->PassiveSpell().OnTapDamage();
                raider->StolenSpell().OnTapDamage();
                multiplier += raider->CalculateTapDamageMultiplier() - 1;
            }
        }
    } else if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        // For a target that is not a defender, the defender of the same room supplies the factor.
        // There is just one, so it is taken as it is instead of being summed.
        if (const auto defender = characters->GetDefender(target->EnvironmentIndex(), target->RoomIndex())) {
            defender->ActiveSpell().OnTapDamage();
            defender->PassiveSpell().OnTapDamage();
            defender->StolenSpell().OnTapDamage();
            multiplier = defender->CalculateTapDamageMultiplier();
        }
    }
    damage *= multiplier;
    const auto amount = static_cast<int>(std::floor(damage));
    // The room's factor plays no part here: a tap raised by that factor alone keeps the plain Tap
    // type.
    const bool buffed =
        (global > 1 || multiplier > 1) && CharacterEffectManager::HasGlobalTapDamageMultiplier(ownDungeon);
    target->Damage(DamageInfo(amount, buffed ? DamageType::TapBuffed : DamageType::Tap));
    // Only taps on raiders count for missions; tapping a defender during an attack does not.
    if (MissionTracker* missions = MissionTracker::Get(); missions && dynamic_cast<Raider*>(target)) {
        missions->OnTapRaider();
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::AttackHit_Tap);
    }
}

void TapDamageManager::SpawnTapDamageVisual(engine::Node& parent, engine::Vec3 position) {
    if (m_tapVisuals.empty()) {
        return;
    }
    // The first flash is the fallback when all are showing; PlayNext then cuts its image short.
    auto chosen = m_tapVisuals.begin();
    for (auto flash = m_tapVisuals.begin(); flash != m_tapVisuals.end(); ++flash) {
        if (*flash && !(*flash)->Visible()) {
            chosen = flash;
            break;
        }
    }
    // Moving the chosen flash to the back brings another one to the front, so the next fallback
    // does not take the flash just started: A, B, C, D becomes D, B, C, A.
    std::iter_swap(chosen, m_tapVisuals.end() - 1);
    TapDamageAnimator* flash = m_tapVisuals.back().Get();
    if (!flash) {
        return;
    }
    flash->GetNode().SetParent(&parent);
    flash->GetNode().SetPosition(position);
    // The index is shared by all the flashes, so successive taps step through the images even
    // though different flashes show them.
    m_currentFlashImage = flash->PlayNext(m_currentFlashImage);
}

} // namespace vusk::game
