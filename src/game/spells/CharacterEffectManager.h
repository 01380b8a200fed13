#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vusk::game {

class ISpellCaster;
class OngoingEffect;

/// The registry of the lasting spell effects: it hands out their ids, holds every running one by id, cleans up after
/// ended ones once a frame, and sums the values that the economy, the raids and the traps read.
///
/// It shares the effects with the runners that started them. An effect that ends stays in the clean-up list, with its
/// caster kept alive, until the next frame; walking that list takes a count first, so that clean-up which ends more
/// effects leaves them for the next frame rather than losing them.
///
/// The static sums answer as a game without effects while there is no registry.
class CharacterEffectManager final : public engine::Component {
public:
    /// The registry of the running game, or null.
    static CharacterEffectManager* Instance();

    std::uint64_t TakeNextOngoingEffectId() { return m_nextOngoingEffectId++; }
    /// Registers a lasting effect under its id, which must be new.
    void AddOngoingEffect(std::shared_ptr<OngoingEffect> effect);
    /// Forgets it at once; units and visuals lose it on the next frame.
    void RemoveOngoingEffect(const OngoingEffect& effect);
    /// Null for an ended or unknown id.
    std::shared_ptr<OngoingEffect> GetOngoingEffect(std::uint64_t id) const;
    /// The running ids, in order of registration. An ended id stays until the next clean-up.
    const std::vector<std::uint64_t>& ActiveEffects() const { return m_activeEffects; }
    /// Effects ended since the last clean-up.
    int PendingCleanUps() const { return static_cast<int>(m_removedEffects.size()); }
    /// What the per-frame callback does: lets units, traps, raiders and visuals forget the ended effects.
    void CleanUpRemovedEffects();
    /// Runs `action` once that much game time has passed, unless the registry goes first; at once while it is asleep.
    void RunLater(double seconds, std::function<void()> action);

    /// An effect aimed at a whole dungeon that changes the maximum health of units: registering or ending one makes
    /// every defender work out its health again.
    static bool IsGlobalHealthBonus(const OngoingEffect& effect);
    static void RecalculateCharacterHealth();

    /// 1 plus the positive wheel multipliers of the running effects.
    static float GlobalWheelMultiplier();
    /// 1 plus the positive prestige multipliers of the running effects.
    static float GlobalDungeonDollarsPrestigeMultiplier();
    /// What the running effects add to the prestige currency of each won PvP raid (`pvp`) or audit.
    static float GlobalDungeonDollarsAddOn(bool pvp);
    /// 1 plus the tap damage multipliers of the effects aimed at the whole game or at the side that is playing: the
    /// player's dungeon while defending (`isDefense`), the opponent's while attacking.
    static float GlobalTapDamageMultiplier(bool isDefense);
    /// Whether such an effect, cast by anything but a relic, multiplies taps now: taps then show as buffed.
    static bool HasGlobalTapDamageMultiplier(bool isDefense);
    /// 1 plus the tap damage multipliers of the effects cast for that room: from within it, or from the room next to
    /// it by a spell aimed one room up or down.
    static float RoomTapDamageMultiplier(int environmentIndex, int roomIndex);
    /// The health multipliers that effects of `forUnit`'s side, aimed at the whole game or the playing side, add.
    static float GlobalHealthMultiplierBonus(bool isDefense, const ISpellCaster& forUnit);
    /// 1 plus the positive raid-key bonuses of the running effects.
    static float GlobalBonusRaidKeyMultiplier();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    static engine::Routine AfterSeconds(double seconds, std::function<void()> action);

    std::unordered_map<std::uint64_t, std::shared_ptr<OngoingEffect>> m_ongoingEffects;
    std::vector<std::uint64_t> m_activeEffects;
    std::uint64_t m_nextOngoingEffectId = 1;
    std::vector<std::shared_ptr<OngoingEffect>> m_removedEffects;
};

} // namespace vusk::game
