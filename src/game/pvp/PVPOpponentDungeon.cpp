// How the attack manager makes an opponent's dungeon playable: the introductory bots' dungeons from their rows, a
// generated dungeon for the server's bots, the checks on a real player's record, and the defenders' boost by tier.

#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vusk::game {

namespace {

/// What a bot row without a name is called.
constexpr std::string_view DEFAULT_BOT_NAME = "Vusk";
/// The tier of a player without one.
constexpr int NO_TIER = 4;

// The upper bound must be exclusive: callers pass a size as `to` and use the result as an index.
int Draw(int from, int to) {
    return engine::GameRandom().Range(from, to);
}

/// Halves go to the even neighbour.
int RoundToEven(double value) {
    // std::nearbyint follows the current rounding mode, which by default sends 4.5 to 4 and 5.5 to
    // 6, where std::round would give 5 and 6.
    return static_cast<int>(std::nearbyint(value));
}

/// Exchanges each position from `first` on with one drawn from it to the end.
template <class T>
void Shuffle(std::vector<T>& items, std::size_t first = 0) {
    // Positions before `first` keep their items. Each later item may stay where it is, since the
    // draw includes its own position; an empty list makes no draw.
    const int end = static_cast<int>(items.size());
    for (int position = static_cast<int>(first); position < end; ++position) {
        std::swap(items[position], items[Draw(position, end)]);
    }
}

struct Sizes {
    int locations = 0;
    int rooms = 0;
};

Sizes DungeonSizes() {
    // Without the manager both sizes are 0, and a dungeon built from them has no locations and no
    // monsters.
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? Sizes{rooms->MaxGeneratorGroups(), rooms->MaxGeneratorsPerGroup()} : Sizes{};
}

/// How many monsters and relics a dungeon of that difficulty holds, and how far their levels stray.
struct Difficulty {
    // Each pair goes to Draw as it stands, so the upper value itself is not reached.
    int monstersFrom = 0;
    int monstersTo = 0;
    int monsterLevelFrom = 0;
    int monsterLevelTo = 0;
    int relicsFrom = 0;
    int relicsTo = 0;
    int relicLevelFrom = 0;
    int relicLevelTo = 0;
};

// Scales the dungeon to what the player owns, capping monsters at the rooms of one location. With
// 10 rooms, 5 monsters per location and 6 relics, Easy draws 1 to 4 monsters and 0 to 2 relics,
// Medium 4 or 5 monsters and 3 to 5 relics, and the default case 7 monsters and 6 to 10 relics.
Difficulty DifficultyOf(BotType type, int rooms, int perLocation, int ownedRelics) {
    const int O = ownedRelics;
    switch (type) {
    case BotType::Easy:
        return {std::min(1, rooms), std::min(std::max(perLocation, 1), rooms), -2, 0, 0, std::max(O - 3, 0), -2, 0};
    case BotType::Medium:
    case BotType::NoType: {
        // The lower bound also limits the upper one below, so the range cannot turn around when
        // the player owns few monsters.
        const int least = std::max(perLocation - 1, 4);
        return {std::min(least, rooms),
                std::min(std::max(perLocation + 1, least), rooms),
                -2,
                0,
                std::max(O - 3, 0),
                std::max(O, 0),
                -2,
                1};
    }
    default: return {std::min(7, rooms), std::min(8, rooms), -1, 4, O, O + 5, -1, 2};
    }
}

} // namespace

LeaderboardEntry
PVPAttackRaidManager::CreateLeaderboardEntryForBot(const PVPRaidBotDefinition& bot,
                                                   const std::vector<std::shared_ptr<Character>>& raiders) const {
    LeaderboardEntry entry;
    entry.id = 0;
    entry.score = 0;
    entry.rank = 0;
    entry.partition = 1;
    entry.alias = bot.PlayerNameKey().empty() ? std::string(DEFAULT_BOT_NAME)
                                              : Vorlan::Localisation::Translate(bot.PlayerNameKey());
    entry.rank = bot.LeaderboardRank();
    // The type must be set before the dungeon is generated, which reads it for the level and the
    // relic ranges. The monsters come from the bot's row instead.
    entry.bot_type = BotType::Easy;
    GenerateUserDataForBot(entry, raiders, &bot);
    return entry;
}

// Builds a dungeon into the entry, replacing its rooms, monsters, relics and defended location.
// Other data already in the record, such as traps, is kept. With a bot row the monsters are fixed;
// without one they are drawn from the unlocked ones.
void PVPAttackRaidManager::GenerateUserDataForBot(LeaderboardEntry& match,
                                                  const std::vector<std::shared_ptr<Character>>& raiders,
                                                  const PVPRaidBotDefinition* botDef) {
    const BotType type = match.bot_type == BotType::NoType ? BotType::Medium : match.bot_type;
    // Works on a copy, which goes back into the entry in the last step.
    AppServer::UserState state = match.u.value_or(AppServer::UserState{});
    // The level is raised to at least the number of the bot type; a higher one is kept.
    state.level = std::max(static_cast<int>(type), state.level);
    const Sizes sizes = DungeonSizes();

    // With no raiders (the testers' matchmaking) the dungeon is built for monsters of level 1.
    float averageLevel = 1;
    if (!raiders.empty()) {
        const int sum = std::accumulate(raiders.begin(), raiders.end(), 0,
                                        [](int total, const auto& raider) { return total + raider->Level(); });
        averageLevel = static_cast<float>(sum) / static_cast<float>(raiders.size());
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto artifacts = ManagerCollection::Get<ArtifactManager>();
    const int owned = characters ? characters->OwnedDefendersCount() : 0;
    // Rounds up: 13 owned monsters over 5 locations make 2.6, so 3 per location. The test avoids
    // dividing by zero when there are no locations.
    const int perLocation =
        sizes.locations > 0 ? static_cast<int>(std::ceil(static_cast<float>(owned) / sizes.locations)) : 0;
    const int ownedRelics = artifacts ? static_cast<int>(artifacts->OwnedArtifacts().size()) : 0;
    const Difficulty difficulty = DifficultyOf(type, sizes.rooms, perLocation, ownedRelics);

    state.loc.assign(sizes.locations, std::vector<int>(sizes.rooms, 1));
    state.mon.clear();
    if (botDef) {
        state.dloc = Draw(0, sizes.locations);
        const auto& defenders = botDef->Defenders();
        // A row's place in the list is its room number. An entry without an ID or level leaves its
        // room empty and does not move the later ones up; entries beyond the last room are
        // dropped.
        for (int room = 0; room < static_cast<int>(defenders.size()) && room < sizes.rooms; ++room) {
            if (!defenders[room].ID().empty() && defenders[room].Level() > 0) {
                state.mon.emplace_back(defenders[room].ID(), defenders[room].Level(), state.dloc, room);
            }
        }
    } else {
        std::vector<std::string> ids;
        if (characters) {
            for (const auto& definition : characters->GetUnlockedMonsters()) {
                ids.push_back(definition->ID());
            }
        }
        // The draws follow one fixed order, so a seeded generator always builds the same dungeon.
        Shuffle(ids);
        const int count = Draw(difficulty.monstersFrom, difficulty.monstersTo);
        state.dloc = Draw(0, sizes.locations);
        std::vector<int> roomOrder(sizes.rooms);
        std::iota(roomOrder.begin(), roomOrder.end(), 0);
        // The first monster always holds the first room.
        Shuffle(roomOrder, 1);
        // Taking the first IDs of the shuffled list uses each entry at most once. The count is
        // also cut to the monsters and rooms there are, so both indices stay in range.
        for (int j = 0; j < count && j < static_cast<int>(ids.size()) && j < sizes.rooms; ++j) {
            // Raiders of levels 10, 11 and 13 average 11.33; a draw of -1 gives 10.33, so the
            // monster gets level 10. The floor of 1 matters for low raiders, where 1 - 2 would be
            // negative.
            const int level =
                std::max(RoundToEven(averageLevel + Draw(difficulty.monsterLevelFrom, difficulty.monsterLevelTo)), 1);
            state.mon.emplace_back(ids[j], level, state.dloc, roomOrder[j]);
        }
    }
    // Kept traps stand where the generated monsters do, or they would not be placed at all.
    if (state.tra) {
        for (auto& trap : *state.tra) {
            trap = AppServer::Trap(trap.Id(), trap.Level(), state.dloc, trap.Room());
        }
    }

    std::vector<std::shared_ptr<Artifact>> relics;
    // Relics are picked from the whole list, but their levels follow the average of the owned
    // ones. With none owned the average stays 0 and the ranges above bring each level out as 1.
    float averageRelicLevel = 0;
    if (artifacts) {
        relics = artifacts->Artifacts();
        if (ownedRelics > 0) {
            int sum = 0;
            for (const auto& relic : artifacts->OwnedArtifacts()) {
                sum += relic->Level();
            }
            averageRelicLevel = static_cast<float>(sum) / static_cast<float>(ownedRelics);
        }
    }
    Shuffle(relics);
    const int relicCount = std::min(Draw(difficulty.relicsFrom, difficulty.relicsTo), static_cast<int>(relics.size()));
    state.rel.clear();
    for (int i = 0; i < relicCount; ++i) {
        const int level =
            std::max(RoundToEven(averageRelicLevel + Draw(difficulty.relicLevelFrom, difficulty.relicLevelTo)), 1);
        state.rel.push_back({relics[i]->Id(), level});
    }
    match.u = std::move(state);
}

// Returns whether the entry can be attacked. Bots, and players without a record, get a generated
// dungeon and always pass; a real record is only checked, never repaired, and a false result means
// it must not be loaded.
bool PVPAttackRaidManager::MassageUserData(LeaderboardEntry& match,
                                           const std::vector<std::shared_ptr<Character>>& raiders) {
    if (!match.u || match.bot_type != BotType::NoType) {
        GenerateUserDataForBot(match, raiders, nullptr);
        return true;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters || !characters->MonstersAreValid(*match.u)) {
        return false;
    }
    // Another player's record comes from outside: its places become indices, so all of them must be in range.
    return match.u->IsWithin(AppServer::DungeonLimits::FromGame());
}

void PVPAttackRaidManager::TouchUpUserData(LeaderboardEntry& match) {
    if (!match.u) {
        match.u.emplace();
    }
    const Sizes sizes = DungeonSizes();
    auto& locations = match.u->loc;
    if (static_cast<int>(locations.size()) < sizes.locations) {
        // A list with too few locations is replaced by empty ones, and the loop below then fills
        // each of them with ones.
        locations.assign(sizes.locations, {});
    }
    for (auto& rooms : locations) {
        if (static_cast<int>(rooms.size()) < sizes.rooms) {
            // Only a location with too few rooms is rebuilt. With 4 rooms, {3, 0} becomes {3, 1,
            // 1, 1}; a list that is already long enough stays as it is.
            std::vector<int> padded(sizes.rooms, 1);
            for (std::size_t room = 0; room < rooms.size(); ++room) {
                padded[room] = std::max(rooms[room], 1);
            }
            rooms = std::move(padded);
        }
    }
}

// Raises the levels of the opponent's defenders by rarity and tier. The opponent's setup must be
// filled beforehand, and without offset rows, a matching row or that setup nothing changes.
void PVPAttackRaidManager::ModifyDefenderLevels(int localPlayerTier) const {
    if (!m_levelOffsetData) {
        return;
    }
    const int tier = localPlayerTier < 1 ? NO_TIER : localPlayerTier;
    const PVPDefenseLevelOffsetDefinition* row = nullptr;
    // The last matching row wins, so the order of the rows matters. With tiers listed 4, 3, 2, 1
    // and a player in tier 2, rows 4, 3 and 2 match and row 2 is used.
    for (const auto& candidate : *m_levelOffsetData) {
        if (candidate->PvPTier() >= tier) {
            row = candidate.get();
        }
    }
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* opponent = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    if (!row || !opponent) {
        return;
    }
    for (const auto& defender : opponent->Defenders()) {
        int offset = 0;
        switch (defender->Definition().Rarity()) {
        case Rarity::Common: offset = row->DefenseLevelOffsetCommon(); break;
        case Rarity::Rare: offset = row->DefenseLevelOffsetRare(); break;
        case Rarity::Epic: offset = row->DefenseLevelOffsetEpic(); break;
        // Any other rarity keeps an offset of 0, so its level stays the same.
        default: break;
        }
        Vorlan::ZVKLog::Debug("Defender {0} gains {1} levels for tier {2}", defender->Definition().ID(), offset, tier);
        // The offset is added to the current level, so a second call on the same setup would add
        // it again. Call this once for each dungeon loaded.
        defender->SetLevel(defender->Level() + offset);
    }
}

} // namespace vusk::game
