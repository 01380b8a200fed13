#pragma once

#include "game/economy/multipliers/MultiplierTypes.h"

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;
class SpellTargetingLogic;

/// Pays the player some seconds of the dungeon's gold output at once: once per picked target, or once when the
/// spell picks none (as spells aimed at the rooms do). Only the player's casters pay.
class GenerateGoldEffect {
public:
    /// The multipliers that count in the output that is paid.
    static MultiplierTypes MultiplierFilter();

    static void TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets);
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
