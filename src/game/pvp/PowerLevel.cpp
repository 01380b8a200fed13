/*
 * Turns the summed powers of a group into one whole number. Each Calculate method gets a base sum
 * from a manager or from the members passed in, then goes through Scale, which applies the relics'
 * share and ends in Round. Nothing is kept between calls, and a manager that is absent counts as
 * zero power.
 */
#include "game/pvp/PowerLevel.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCard.h"

#include <cmath>

namespace vusk::game {

namespace {

float OwnRelicPower() {
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    return artifacts ? artifacts->CalculateRelicPowerLevel() : 0;
}

float OpponentRelicPower() {
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    return artifacts ? artifacts->CalculateOpponentRelicPowerLevel() : 0;
}

// Null when the manager is absent; callers also check the set-up itself and use a base of 0, so
// the result is then 0.
const DefenseSetup* SetupOf(DefenseSetupType type) {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetDefenseSetup(type) : nullptr;
}

} // namespace

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
float PowerLevel::Round(float value) {
    const double fraction = static_cast<double>(value) - std::floor(static_cast<double>(value));
    // The exact comparison works because a float stores a half without error.
    if (fraction == 0.5) {
        const double below = std::floor(static_cast<double>(value));
        return static_cast<float>(std::fmod(below, 2.0) == 0 ? below : below + 1);
    }
    // Only values that are not halfway get here, so shifting by a half away from zero and cutting
    // back finds the nearest: 2.3 becomes 2.8, then 2.
    return value >= 0 ? std::floor(value + 0.5F) : std::ceil(value - 0.5F);
}

float PowerLevel::Scale(float base, float relicPower) {
    // A relic power of 0.25 turns a base of 200 into 250; 0 leaves the base merely rounded.
    return Round(base * (relicPower + 1));
}

float PowerLevel::CalculateForLocation(DefenseSetupType type, int location, Character::Side side) {
    const DefenseSetup* setup = SetupOf(type);
    return Scale(setup ? setup->CalculatePowerLevelForLocation(location, side) : 0, OpponentRelicPower());
}

float PowerLevel::CalculateForSetup(DefenseSetupType type, Character::Side side) {
    const DefenseSetup* setup = SetupOf(type);
    const float relics = type == DefenseSetupType::OpponentPvPDefense ? OpponentRelicPower() : OwnRelicPower();
    return Scale(setup ? setup->CalculatePowerLevel(side) : 0, relics);
}

float PowerLevel::CalculateForDungeon() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return Scale(characters ? characters->CalculateMonsterPowerLevelForPlayer(Character::Side::Defense) : 0,
                 OwnRelicPower());
}

float PowerLevel::CalculateForAttackers(const std::vector<std::shared_ptr<Character>>& monsters) {
    float base = 0;
    for (const auto& monster : monsters) {
        base += monster->DeterminePowerLevel(Character::Side::Attack);
    }
    return Scale(base, OwnRelicPower());
}

float PowerLevel::CalculateForSpellCards(const std::vector<std::shared_ptr<SpellCard>>& spellCards) {
    float base = 0;
    for (const auto& card : spellCards) {
        base += card->DeterminePowerLevel();
    }
    // A relic power of 0 makes the factor 1, so the cards still get the common rounding.
    return Scale(base, 0);
}

} // namespace vusk::game
