#pragma once

#include "game/events/LeaderboardEntry.h"
#include "game/inbox/InboxMessage.h"
#include "game/pvp/results/PVPResultSide.h"

#include <optional>
#include <string>

namespace vusk::game {

/// One attack that another player made on the player's dungeon, as the raid report in the inbox tells it, with the
/// attacker's name and monster from the leaderboard when the attacker is on it.
struct PvPDefenseResult {
    PvPDefenseResult(InboxMessageRef message, const LeaderboardEntry* opponentLB) : Message(std::move(message)) {
        if (opponentLB) {
            AttackerAlias = opponentLB->alias;
            AttackerMonsterId = opponentLB->monster_id;
        }
    }

    /// The rooms the attacker reached; 0 when the report does not say.
    int GetScore() const { return Message ? IInboxMessageExtentions::GetInt(*Message, "score", 0) : 0; }
    /// The player as the defender, and the attacker. A location in the report outside the dungeon reads as the
    /// first, since another player's game wrote it.
    void GetPlayerResults(PVPResultSide& local, PVPResultSide& remote) const;

    InboxMessageRef Message;
    std::string AttackerAlias;
    std::string AttackerMonsterId;

private:
    std::optional<int> ReadInt(std::string_view key) const;
    std::optional<std::string> ReadText(std::string_view key) const;
};

} // namespace vusk::game
