#pragma once

#include "game/events/BotType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::game {

/// What is left of one defender of the event dungeon after an assault.
struct PVEHealth {
    PVEHealth(std::string defenderId, int remaining) : id(std::move(defenderId)), health(remaining) {}

    std::string ToJson() const;
    static std::optional<PVEHealth> FromJson(std::string_view text);

    std::string id;
    int health = 0;
};

/// A score held back from an ended event for the next one: one assault's, under that assault's name, which the server
/// counts once however often it goes.
struct PVEHeldScore {
    std::string ToJson() const;
    static std::optional<PVEHeldScore> FromJson(std::string_view text);

    int score = 0;
    /// Empty for an assault of a run that had no token.
    std::string id;
};

/// One run of the special event: the assaults bought and played, what the dungeon and the party have lost so far, the
/// points and chests earned, and where the assault under way stands.
struct PVEEventRun {
    int eventId = -1;
    int totalAssaultsOwned = 0;
    BotType difficulty = BotType::Easy;
    /// Each played assault's score, in order.
    std::vector<int> assaults;
    std::vector<PVEHealth> defenderHp;
    /// The player's monsters that died in the run, by definition.
    std::vector<std::string> deadAttackers;
    int points = 0;
    int highestClearedRoom = -1;
    /// The last results were shown and the player has not yet chosen to go on or to stop.
    bool isPendingDecision = false;
    std::vector<std::string> totalChestIDs;
    /// An assault has started and its results have not been dealt with.
    bool isWaitingForResults = false;
    /// How many of the assaults went to the server; each goes once.
    int submittedAssaults = 0;
    /// The assaults that were given up, by their place in `assaults`: their points never go to the server, even when
    /// an earlier score still waits to be sent.
    std::vector<int> forfeitedAssaults;
    /// Drawn once as the run begins. With an assault's place in `assaults`, it names that assault's score to the
    /// server, which counts a score sent again under its name once. Empty for a run saved before it was kept, whose
    /// scores go unnamed.
    std::string scoreToken;

    /// The name of the score of the assault at `index`; empty when the run has no token.
    std::string AssaultScoreId(std::size_t index) const {
        return scoreToken.empty() ? std::string() : scoreToken + "-" + std::to_string(index);
    }
};

/// The outcome of one assault, as its results screen shows it.
struct PVEAssaultResult {
    std::int64_t eventId = -1;
    int AttackerPowerLevel = 0;
    int HighestClearedRoom = -1;
    std::vector<int> AssaultScores;
    int newlyDeadDefendersCount = 0;
    int TotalAssaultPoints = 0;
};

} // namespace vusk::game
