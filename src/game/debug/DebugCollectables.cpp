/*
 * Draws one location and then one room from the game's shared dice, and answers the pair only if
 * the player owns that room; a miss is not drawn again.
 */
#include "game/debug/DebugCollectables.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"

namespace vusk::game::DebugCollectables {

std::optional<std::pair<int, int>> RandomOwnedRoom() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!generators || generators->GeneratorGroupsUnlocked() <= 0) {
        return std::nullopt;
    }
    // Both counts are tested to be above zero before their draw, so neither Range call gets an
    // empty span.
    auto& dice = engine::GameRandom();
    const int location = dice.Range(0, generators->GeneratorGroupsUnlocked());
    const CurrencyGeneratorGroup* group = generators->GetCurrencyGeneratorGroup(location);
    if (!group || !group->IsPurchased() || group->CountUnlockedGenerators() <= 0) {
        return std::nullopt;
    }
    const int room = dice.Range(0, group->CountUnlockedGenerators());
    if (!generators->IsGeneratorOwned(location, room)) {
        return std::nullopt;
    }
    return std::pair(location, room);
}

} // namespace vusk::game::DebugCollectables
