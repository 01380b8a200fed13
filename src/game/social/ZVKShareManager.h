#pragma once

#include "engine/animation/AnimatorId.h"

namespace vusk::game {

class Defender;
class SpellCard;
class Trap;

/// Hands pictures of the player's things to the platform's share sheet.
// TODO(social): there is no share sheet yet, so nothing is shared.
class ZVKShareManager {
public:
    /// Whether there is a share sheet; the buttons that share are hidden while there is none.
    static bool CanShare() { return false; }
    static void ShareSpellCard(const SpellCard& /*card*/) {}
    /// The monster's picture shows it in the pose it holds on screen: the state and how far into it.
    static void ShareCharacter(const Defender& /*defender*/, engine::AnimatorId /*state*/, float /*normalisedTime*/) {}
    /// The same for a trap, in the pose its figure holds on screen.
    static void ShareTrap(const Trap& /*trap*/, engine::AnimatorId /*state*/, float /*normalisedTime*/) {}
};

} // namespace vusk::game
