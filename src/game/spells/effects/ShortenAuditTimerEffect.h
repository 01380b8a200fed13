#pragma once

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;
class SpellTargetingLogic;

/// Brings the next audit closer, while the player is in the own dungeon; it never starts the audit by itself.
class ShortenAuditTimerEffect {
public:
    static void TryApplyEffect(const OngoingEffect& effect, const SpellTargetingLogic& targets);
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
