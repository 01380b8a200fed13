#pragma once

#include "game/events/LeaderboardEntry.h"
#include "game/inbox/InboxMessage.h"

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

    InboxMessageRef Message;
    std::string AttackerAlias;
    std::string AttackerMonsterId;
};

} // namespace vusk::game
