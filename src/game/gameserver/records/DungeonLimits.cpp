/*
 * Gathers from the game's managers the bounds that UserState::IsWithin holds a received dungeon
 * against. The counts and the level caps of rooms and player are copied at the time of the call,
 * so limits made before the tables load stay low. The caps of monsters, traps and relics are
 * functions that ask their manager each time.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/gameserver/AppServer.h"

#include <algorithm>

namespace vusk::game::AppServer {

DungeonLimits DungeonLimits::FromGame() {
    // Without the tables loaded every limit stays at nothing, so no foreign dungeon is taken in.
    DungeonLimits limits;
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        limits.locations = rooms->MaxGeneratorGroups();
        limits.roomsPerLocation = rooms->MaxGeneratorsPerGroup();
        if (const CurrencyGeneratorLevelDatabase* levels = rooms->GetCurrencyGeneratorLevelDatabase()) {
            // The cap is the highest level of any row, so the order of the table does not matter:
            // rows 1, 3, 2 give at least 3.
            for (const auto& row : *levels) {
                limits.roomLevelCap = std::max(limits.roomLevelCap, row->Level());
            }
        }
    }
    if (const auto player = ManagerCollection::Get<PlayerLevel>()) {
        limits.playerLevelCap = player->LevelCount();
    }
    // The identifiers are looked up when a dungeon is checked, in whatever the managers hold then.
    limits.monsterLevelCap = [](const std::string& id) -> std::optional<int> {
        // A missing manager and an unknown identifier both give nothing, and UserState::IsWithin
        // refuses a unit without a cap. The two functions below follow the same rule for traps and
        // relics.
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const auto defender = characters ? characters->GetDefenderByStringId(id) : nullptr;
        return defender ? std::optional(defender->MaxLevel()) : std::nullopt;
    };
    limits.trapLevelCap = [](const std::string& id) -> std::optional<int> {
        const auto traps = ManagerCollection::Get<TrapManager>();
        const auto trap = traps ? traps->GetTrapByStringId(id) : nullptr;
        return trap ? std::optional(trap->MaxLevel()) : std::nullopt;
    };
    limits.relicLevelCap = [](const std::string& id) -> std::optional<int> {
        const auto relics = ManagerCollection::Get<ArtifactManager>();
        const auto relic = relics ? relics->GetArtifactByID(id) : nullptr;
        return relic ? std::optional(relic->Definition().MaxLevel()) : std::nullopt;
    };
    return limits;
}

} // namespace vusk::game::AppServer
