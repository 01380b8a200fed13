#pragma once

namespace vusk::game {

class SpellCard;

/// Hands pictures of the player's things to the platform's share sheet.
// TODO(social): there is no share sheet yet, so nothing is shared.
class ZVKShareManager {
public:
    static void ShareSpellCard(const SpellCard& /*card*/) {}
};

} // namespace vusk::game
