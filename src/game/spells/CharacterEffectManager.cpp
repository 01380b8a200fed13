/*
 * Keeps the registry of running spell effects and answers what they add up to for the whole game,
 * a side or a room. AddOngoingEffect enters an effect in the map by id and in the ordered id list.
 * RemoveOngoingEffect takes it out of the map at once but leaves the rest to CleanUpRemovedEffects
 * on a later update, which clears its id from units, traps, raids and visuals. The static queries
 * at the end walk the id list and look each id up in the map, so an ended effect stops counting
 * immediately.
 */
#include "game/spells/CharacterEffectManager.h"

#include "engine/scene/Ref.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/raids/RaidManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "game/spells/SpellHelper.h"
#include "game/spells/visuals/SpellVisualsManager.h"

#include <algorithm>
#include <stdexcept>

namespace vusk::game {
namespace {

// Set by OnCreate and cleared by OnDestroy. The queries read it and give their neutral result,
// such as 1 for a multiplier, while there is none.
engine::Ref<CharacterEffectManager> s_instance;

/// 1 plus the positive levelled values of one field over the running effects.
template <class Read>
float PositiveSum(Read read) {
    // Bonuses are added, not multiplied together: levelled values of 0.5 and 0.25 give 1.75, where
    // multiplying 1.5 by 1.25 would give 1.875.
    float sum = 1;
    if (const CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
        for (const std::uint64_t id : registry->ActiveEffects()) {
            const auto effect = registry->GetOngoingEffect(id);
            // The look-up is null for an effect that has ended but whose id still waits in the
            // list for clean-up.
            if (effect && effect->Definition) {
                const float value = effect->LevelledMultiply(read(*effect->Definition));
                if (value > 0) {
                    sum += value;
                }
            }
        }
    }
    return sum;
}

/// Calls `visit` with each running effect that has its rows, in order of registration.
template <class Visit>
void ForEachRunning(Visit visit) {
    if (const CharacterEffectManager* registry = CharacterEffectManager::Instance()) {
        for (const std::uint64_t id : registry->ActiveEffects()) {
            const auto effect = registry->GetOngoingEffect(id);
            if (effect && effect->Definition && effect->SpellDefinition) {
                visit(*effect);
            }
        }
    }
}

/// Whether an effect aimed at this place counts for the side that is playing: the whole game, the player's own
/// dungeon while defending it, or the opponent's while attacking.
bool CountsForSide(SpellTargetLocation location, bool isDefense) {
    return location == SpellTargetLocation::Global || (isDefense && location == SpellTargetLocation::PlayersDungeon) ||
           (!isDefense && location == SpellTargetLocation::EnemyDungeon);
}

} // namespace

CharacterEffectManager* CharacterEffectManager::Instance() {
    return s_instance.Get();
}

void CharacterEffectManager::OnCreate() {
    s_instance = this;
}

void CharacterEffectManager::OnDestroy() {
    // Another registry may have taken the place since; its entry must stay.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    // No clean-up comes after this one: let go of the casters that ended effects still pin, or a caster that holds
    // its ended effect would keep itself alive for good.
    for (const auto& effect : m_removedEffects) {
        effect->ReleaseCaster();
    }
    m_removedEffects.clear();
}

void CharacterEffectManager::OnUpdate() {
    CleanUpRemovedEffects();
}

void CharacterEffectManager::AddOngoingEffect(std::shared_ptr<OngoingEffect> effect) {
    // Read before the pointer is moved into the map below; afterwards `effect` can no longer be
    // used.
    const std::uint64_t id = effect->Id;
    // emplace does not replace an existing entry, so a repeated id fails here, before the id could
    // enter the list a second time. Id 0 is not accepted.
    if (id == 0 || !m_ongoingEffects.emplace(id, std::move(effect)).second) {
        throw std::logic_error("An effect was registered twice, or without an id");
    }
    m_activeEffects.push_back(id);
    // Looked up in the map because the parameter has been moved from. By now the effect is in both
    // the map and the list, so the recalculation can find its bonus.
    if (IsGlobalHealthBonus(*GetOngoingEffect(id))) {
        RecalculateCharacterHealth();
    }
}

// Whether starting or ending this effect changes health beyond single units or rooms. Both dungeon
// places count whichever side is playing, so this is wider than CountsForSide: at worst health is
// recalculated without changing.
bool CharacterEffectManager::IsGlobalHealthBonus(const OngoingEffect& effect) {
    if (!effect.Definition || !effect.SpellDefinition) {
        return false;
    }
    const SpellTargetLocation location = effect.SpellDefinition->TargetLocation();
    return (location == SpellTargetLocation::Global || location == SpellTargetLocation::EnemyDungeon ||
            location == SpellTargetLocation::PlayersDungeon) &&
           SpellHelper::IsValidMultiplier(effect.LevelledMultiply(effect.Definition->BaseHealthMultiplier()));
}

void CharacterEffectManager::RecalculateCharacterHealth() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters) {
        return;
    }
    const auto defenders = characters->Defenders();
    for (const auto& defender : defenders) {
        defender->RecalculateMaxHealth();
    }
}

void CharacterEffectManager::RemoveOngoingEffect(const OngoingEffect& effect) {
    const auto found = m_ongoingEffects.find(effect.Id);
    // An effect that was already removed is not queued again, so ending it twice does no harm.
    if (found == m_ongoingEffects.end()) {
        return;
    }
    // Taken out of the map before the entry is erased. The caller's reference may be to this same
    // object, and this pointer keeps it alive.
    std::shared_ptr<OngoingEffect> ended = std::move(found->second);
    m_ongoingEffects.erase(found);
    // Clean-up comes later, and the caster might otherwise be gone by then. ReleaseCaster undoes
    // this, in CleanUpRemovedEffects or in OnDestroy.
    ended->PinCasterForCleanUp();
    m_removedEffects.push_back(std::move(ended));
}

void CharacterEffectManager::RunLater(double seconds, std::function<void()> action) {
    // While the registry is inactive the action runs at once, before this call returns, whatever
    // the delay. Callers have to be ready for either order.
    if (!IsActiveAndEnabled()) {
        action();
        return;
    }
    StartRoutine(AfterSeconds(seconds, std::move(action)));
}

// The action is taken by value so that the routine holds its own copy during the wait; a reference
// could outlive what the caller passed.
engine::Routine CharacterEffectManager::AfterSeconds(double seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    action();
}

std::shared_ptr<OngoingEffect> CharacterEffectManager::GetOngoingEffect(std::uint64_t id) const {
    const auto found = m_ongoingEffects.find(id);
    return found == m_ongoingEffects.end() ? nullptr : found->second;
}

void CharacterEffectManager::CleanUpRemovedEffects() {
    // Clean-up may end further effects; they wait for the next frame, in the list that is left.
    const auto count = static_cast<std::ptrdiff_t>(m_removedEffects.size());
    // Moved to a list of its own because the calls below may add to m_removedEffects, which would
    // upset a loop running over it. The copy also keeps each effect alive until its turn is over.
    std::vector<std::shared_ptr<OngoingEffect>> ended(m_removedEffects.begin(), m_removedEffects.begin() + count);
    m_removedEffects.erase(m_removedEffects.begin(), m_removedEffects.begin() + count);
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    for (const auto& effect : ended) {
        const std::uint64_t id = effect->Id;
        if (setups) {
            setups->ClearOngoingEffect(id);
            // Traps carry ids as units do, and would otherwise keep an ended one for good.
            DefenseSetup* setup = setups->GetCurrentDefenseSetup();
            const std::vector<ISpellTarget*> traps =
                setup ? setup->GetTrapSpellTargets() : std::vector<ISpellTarget*>();
            for (ISpellTarget* trap : traps) {
                if (trap) {
                    trap->ClearOngoingEffect(id);
                }
            }
        }
        if (raids) {
            raids->ClearOngoingEffect(id);
        }
        if (SpellVisualsManager* visuals = SpellVisualsManager::Instance()) {
            visuals->End(id);
        }
        std::erase(m_activeEffects, id);
        // Comes after the effect has left both the map and the id list, so
        // GlobalHealthMultiplierBonus no longer counts it when health is worked out again.
        if (IsGlobalHealthBonus(*effect)) {
            RecalculateCharacterHealth();
        }
        // Left until last: the steps above still use the effect, and letting go of the pin may be
        // what ends its caster.
        effect->ReleaseCaster();
    }
}

float CharacterEffectManager::GlobalWheelMultiplier() {
    return PositiveSum([](const SpellEffectDefinition& row) { return row.WheelMultiplier(); });
}

float CharacterEffectManager::GlobalDungeonDollarsPrestigeMultiplier() {
    return PositiveSum([](const SpellEffectDefinition& row) { return row.DungeonDollarPrestigeMultiplier(); });
}

float CharacterEffectManager::GlobalDungeonDollarsAddOn(bool pvp) {
    // Starts at 0 because this is an amount to add, not a factor.
    float sum = 0;
    ForEachRunning([&](const OngoingEffect& effect) {
        const SpellTargetType type = effect.SpellDefinition->TargetType();
        // Effects on all characters count in both modes, the others in one. With values of 3 for
        // AllCharacters, 5 for Enemies and 2 for Allies, the sum is 8 when `pvp` is true and 5
        // when it is false.
        if (type == SpellTargetType::AllCharacters ||
            type == (pvp ? SpellTargetType::Enemies : SpellTargetType::Allies)) {
            const float value = effect.LevelledMultiply(effect.Definition->DungeonDollarBonusIncrease());
            if (value > 0) {
                sum += value;
            }
        }
    });
    return sum;
}

float CharacterEffectManager::GlobalTapDamageMultiplier(bool isDefense) {
    // The event's dungeon is fought without the player's relics, so theirs do not count while a run is under way.
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    const bool withoutRelics = events && events->IsRaiding();
    float sum = 1;
    ForEachRunning([&](const OngoingEffect& effect) {
        // The cast gives null for a caster that is gone as well as for one that is no relic, so
        // such effects still count.
        if (withoutRelics && dynamic_cast<const Artifact*>(effect.Caster.Get())) {
            return;
        }
        if (CountsForSide(effect.SpellDefinition->TargetLocation(), isDefense)) {
            const float value = effect.LevelledMultiply(effect.Definition->TapDamageMultiplier());
            if (SpellHelper::IsValidMultiplier(value)) {
                sum += value;
            }
        }
    });
    return sum;
}

// Relics are left out here at all times, not just during an event run. The answer can therefore be
// false while GlobalTapDamageMultiplier is above 1 because of a relic.
bool CharacterEffectManager::HasGlobalTapDamageMultiplier(bool isDefense) {
    bool found = false;
    ForEachRunning([&](const OngoingEffect& effect) {
        if (!found && dynamic_cast<const Artifact*>(effect.Caster.Get()) == nullptr &&
            CountsForSide(effect.SpellDefinition->TargetLocation(), isDefense)) {
            found = SpellHelper::IsValidMultiplier(effect.LevelledMultiply(effect.Definition->TapDamageMultiplier()));
        }
    });
    return found;
}

float CharacterEffectManager::RoomTapDamageMultiplier(int environmentIndex, int roomIndex) {
    float sum = 1;
    ForEachRunning([&](const OngoingEffect& effect) {
        const ISpellCaster* caster = effect.Caster.Get();
        // An effect whose caster is gone has no room to measure from, so it adds nothing here.
        if (!caster || caster->EnvironmentIndex() != environmentIndex) {
            return;
        }
        const int casterRoom = caster->RoomIndex();
        const SpellTargetLocation location = effect.SpellDefinition->TargetLocation();
        // Room numbers grow upwards. A caster in room 3 reaches room 3 with Room, room 2 with
        // RoomBelow and room 4 with RoomAbove; no effect reaches further than the next room.
        const bool inRoom = (location == SpellTargetLocation::Room && casterRoom == roomIndex) ||
                            (location == SpellTargetLocation::RoomBelow && casterRoom == roomIndex + 1) ||
                            (location == SpellTargetLocation::RoomAbove && roomIndex == casterRoom + 1);
        if (inRoom) {
            const float value = effect.LevelledMultiply(effect.Definition->TapDamageMultiplier());
            if (SpellHelper::IsValidMultiplier(value)) {
                sum += value;
            }
        }
    });
    return sum;
}

float CharacterEffectManager::GlobalHealthMultiplierBonus(bool isDefense, const ISpellCaster& forUnit) {
    // Gives the bonus alone, without the 1 that the tap damage sums start from: values of 0.2 and
    // 0.3 give 0.5, and no effects give 0.
    float sum = 0;
    ForEachRunning([&](const OngoingEffect& effect) {
        const ISpellCaster* caster = effect.Caster.Get();
        // Needs a live caster, since its team decides: a unit gains from effects cast by its own
        // side and not from the other side's, even when both are aimed at the same place.
        if (caster && caster->Team() == forUnit.Team() &&
            CountsForSide(effect.SpellDefinition->TargetLocation(), isDefense)) {
            const float value = effect.LevelledMultiply(effect.Definition->BaseHealthMultiplier());
            if (SpellHelper::IsValidMultiplier(value)) {
                sum += value;
            }
        }
    });
    return sum;
}

float CharacterEffectManager::GlobalBonusRaidKeyMultiplier() {
    return PositiveSum([](const SpellEffectDefinition& row) { return row.BonusRaidKeyMultiplier(); });
}

} // namespace vusk::game
