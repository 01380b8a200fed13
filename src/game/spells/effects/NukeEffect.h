#pragma once

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;
class SpellTargetingLogic;

/// Spell damage: the effect's levelled nuke value times one attack roll of the caster, dealt to each target.
class NukeEffect {
public:
    /// One roll for the whole pick.
    static void TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets);
    /// One roll for one target, as an ailment's tick deals it.
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
