#pragma once

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;
class SpellTargetingLogic;

/// Pushes the targets back; the table gives the distance in hundredths of a room.
class KnockbackEffect {
public:
    static void TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets);
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
