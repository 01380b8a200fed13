#pragma once

namespace vusk::game {

class ISpellTarget;
class OngoingEffect;

/// Registers a stun on a target, which then stands still for as long as the effect lasts.
class StunEffect {
public:
    static void TryApplyEffect(const OngoingEffect& effect, ISpellTarget* target);
};

} // namespace vusk::game
