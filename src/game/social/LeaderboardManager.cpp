/*
 * Passes the game's lifetime figures to the platform's game services, using rows of a content
 * document to turn a kind of figure into the platform's own leaderboard id. ReportScore needs a
 * signed-in service and a row with an id, and gives up silently without them. ShowLeaderboard
 * instead signs the player in when needed and opens the screen from the callback. The document is
 * read on first use and kept for the rest of the run.
 */
#include "game/social/LeaderboardManager.h"

#include "engine/Engine.h"
#include "engine/content/Codec.h"
#include "engine/content/Content.h"
#include "platform/IGameServices.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/social/PlatformServices.h"

#include <algorithm>

namespace vusk::game {

void LeaderboardDatabase::LeaderboardDefinition::Describe(engine::Type<LeaderboardDefinition>& type) {
    type.Field("leaderBoardType", &LeaderboardDefinition::leaderBoardType)
        .Field("googlePlayId", &LeaderboardDefinition::googlePlayId)
        .Field("gameCenterId", &LeaderboardDefinition::gameCenterId);
}

void LeaderboardDatabase::Describe(engine::Type<LeaderboardDatabase>& type) {
    type.Field("leaderboards", &LeaderboardDatabase::leaderboards);
}

const LeaderboardDatabase::LeaderboardDefinition*
LeaderboardDatabase::GetLeaderboardDefinition(LeaderBoardType type) const {
    const auto found = std::ranges::find(leaderboards, type, &LeaderboardDefinition::leaderBoardType);
    // The pointer goes into the vector itself, so it holds only while leaderboards is left
    // unchanged.
    return found == leaderboards.end() ? nullptr : &*found;
}

const LeaderboardDatabase& LeaderboardManager::Database() {
    static const LeaderboardDatabase* database = nullptr;
    if (!database) {
        // Assigned only once reading has succeeded: if ReadValue throws, the pointer stays null
        // and the next call tries again.
        database = new LeaderboardDatabase(
            engine::ReadValue<LeaderboardDatabase>(engine::Content::Document("data/social/Leaderboards")));
    }
    return *database;
}

void LeaderboardManager::ReportScore(LeaderBoardType type, std::int64_t score) {
    auto* services = engine::FindService<platform::IGameServices>();
    if (!services || !services->IsAuthenticated()) {
        return;
    }
    const LeaderboardDatabase::LeaderboardDefinition* row = Database().GetLeaderboardDefinition(type);
    if (!row || row->googlePlayId.empty()) {
        return;
    }
    services->ReportScore(row->googlePlayId, score, &LeaderboardManager::HandleScoreReported);
}

void LeaderboardManager::HandleScoreReported(bool success) {
#ifndef NDEBUG
    Vorlan::ZVKLog::Info("HandleScoreReported: success = {0}", success ? "True" : "False");
#else
    (void)success;
#endif
}

void LeaderboardManager::ShowLeaderboard() {
    auto* services = engine::FindService<platform::IGameServices>();
    if (!services) {
        return;
    }
    if (services->IsAuthenticated()) {
        services->ShowLeaderboards();
        return;
    }
    Vorlan::PlatformServices::Authenticate([](bool success) {
        // The service is looked up afresh, since the answer may come after ShowLeaderboard has
        // returned.
        if (auto* signedIn = engine::FindService<platform::IGameServices>(); success && signedIn) {
            signedIn->ShowLeaderboards();
        }
    });
}

} // namespace vusk::game
