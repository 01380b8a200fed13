#pragma once

#include "engine/routine/Routine.h"
#include "game/app/managers/SingletonInstance.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class SpellCard;

/// Runs the player's attacks on other players' dungeons.
class PVPAttackRaidManager final : public SingletonInstance<PVPAttackRaidManager> {
public:
    // TODO(pvp): no attack is ever under way yet.
    bool IsRaiding() const { return false; }
    /// Whether the player gave up the attack that ended last.
    bool DidForfeit() const { return false; }
    // TODO(pvp): attacks: matchmaking, the opponent's dungeon, the raid, its results and the score.
    /// One whole attack in the given tournament, -1 for none.
    engine::Routine GoRaiding(std::int64_t /*eventID*/, std::vector<std::shared_ptr<Character>> /*selectedMonsters*/,
                              std::vector<std::shared_ptr<SpellCard>> /*spellCards*/) {
        co_return;
    }
    /// Gives up the attack under way.
    void Forfeit() {}
};

} // namespace vusk::game
