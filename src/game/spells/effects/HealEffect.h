#pragma once

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;
class SpellTargetingLogic;

/// Healing of the living targets by a share of the caster's maximum health (not the target's). A heal that comes to
/// nothing shows nothing.
class HealEffect {
public:
    static void TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets);
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
