#pragma once

#include <climits>

namespace vusk::game {

class MultiplierCollection;
class OngoingEffect;
class SpellEffects;

/// Timed multipliers of the gold that rooms make, put on the cast room, the room below or above, the cast location
/// or the whole dungeon by the spell's target location. The effect holds the multiplier it added and takes it out
/// when it ends; on each later application a new one is added only once the held one has run out.
///
/// Only the player's side adds them, and never a raider. The spell's stacking caps how many of its effects of one
/// row hold a multiplier in one place.
class GoldProductionEffect {
public:
    /// As a room: the cast room.
    static constexpr int DEFAULT_ROOM = INT_MIN;

    static void TryApplyEffect(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyGlobalMultiplier(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyLocationMultiplier(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyRoomMultiplier(OngoingEffect& effect, const SpellEffects& parent, int room = DEFAULT_ROOM);
    static void ApplyMultiplierTo(OngoingEffect& effect, MultiplierCollection& collection, bool playVfx);
};

/// The same for the speed at which rooms produce, on the cast room, the cast location or the whole dungeon. Its
/// multiplier ends together with the effect.
class GoldProductionSpeedEffect {
public:
    static void TryApplyEffect(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyGlobalMultiplier(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyLocationMultiplier(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyRoomMultiplier(OngoingEffect& effect, const SpellEffects& parent);
    static void ApplyMultiplierTo(OngoingEffect& effect, MultiplierCollection& collection);
};

} // namespace vusk::game
