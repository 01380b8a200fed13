#pragma once

#include "game/collectables/characters/Character.h"
#include "game/collectables/setups/DefenseSetupType.h"

#include <memory>
#include <vector>

namespace vusk::game {

class SpellCard;

/// The one number shown and sent for the strength of a group: raiders, a defence, the whole dungeon or spell cards.
/// Each sums its members' powers, scales the sum by the relics that stand behind that side, and rounds it to a whole
/// number (halves to the even neighbour), so every result is a float holding a whole number.
///
/// The relics of the opponent count only while an opponent dungeon is loaded; otherwise they weigh nothing.
class PowerLevel final {
public:
    /// One location of a set-up, scaled by the opponent's relics whatever the set-up.
    static float CalculateForLocation(DefenseSetupType type, int location, Character::Side side);
    /// A whole set-up: the opponent's defence by the opponent's relics, the player's own by the player's.
    static float CalculateForSetup(DefenseSetupType type, Character::Side side);
    /// Every defender the player owns, placed or not.
    static float CalculateForDungeon();
    static float CalculateForAttackers(const std::vector<std::shared_ptr<Character>>& monsters);
    /// Spell cards are not strengthened by relics.
    static float CalculateForSpellCards(const std::vector<std::shared_ptr<SpellCard>>& spellCards);

    /// base × (1 + relicPower), rounded as every power level is.
    static float Scale(float base, float relicPower);
    /// To the nearest whole number; a value exactly halfway goes to the even one.
    static float Round(float value);
};

} // namespace vusk::game
