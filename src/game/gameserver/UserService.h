#pragma once

#include "engine/routine/Routine.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineService.h"
#include "game/pvp/factions/Faction.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vusk::game::AppServer {

/// The game server's view of the logged-in player.
struct OnlineServiceUser {
    /// The player's platform user id.
    std::int64_t TessixID = 0;

    /// Nothing when the member is not an object.
    static std::optional<OnlineServiceUser> Parse(const JsonValue& object);
    bool operator==(const OnlineServiceUser&) const = default;
};

/// The game server's calls about the player's own account: the log-in after the platform's, the upload of the
/// dungeon that others attack, and copies of the saved game.
class UserService final : public OnlineService {
public:
    struct LoginResult {
        std::optional<OnlineServiceUser> User;
        EventService::OpenChestResult AttackChestStatus;
    };

    bool IsLoggedIn() const { return m_isLoggedIn; }
    const std::optional<OnlineServiceUser>& User() const { return m_user; }
    const EventService::OpenChestResult& AttackChestStatusOnLogin() const { return m_attackChestStatusOnLogin; }

    /// Sends "/2/user/login" and waits for it, without a retry; the reply decides whether the player is logged in.
    engine::Routine Login();
    /// The call of Login, for callers that wait on it in their own way.
    std::shared_ptr<AsyncOperation<LoginResult>> SendLogin();
    /// Uploads the player's own dungeon as it stands now, with `faction` unless it is Null, and waits for it. Only a
    /// refused session logs the player out: any other failure leaves the log-in as it was, so that the next refresh
    /// goes on.
    engine::Routine UpdateUserState(Faction faction);
    /// The members of the upload after "ts", in the order sent: the rooms, the defended location, the level, the
    /// PvP defence and the relics, both powers, the alias when there is a user, the faction unless it is Null, and
    /// whether the player subscribes. A part of the game that is not loaded sends its empty form.
    static JsonObject DungeonArguments(Faction faction, const Vorlan::Tessix::User* user);
    /// `data` is an exported store in Base64. Nobody looks at the outcome.
    engine::Routine SubmitProfileData(std::string data);
    engine::Routine SubmitProfileDataAfterProfileLoss(std::string data);

    /// The server refused the session: the player must log in again before the next call.
    void MarkLoggedOut();

    static std::optional<OnlineServiceUser> ParseUserStateResult(const Request& request);
    static LoginResult ParseLoginResult(const Request& request);

private:
    engine::Routine SubmitProfile(std::string path, std::string data);

    bool m_isLoggedIn = false;
    std::optional<OnlineServiceUser> m_user;
    EventService::OpenChestResult m_attackChestStatusOnLogin;
};

} // namespace vusk::game::AppServer
