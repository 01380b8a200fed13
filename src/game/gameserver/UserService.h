#pragma once

#include <string_view>

namespace vusk::game::AppServer {

/// The game server's calls about the player.
// TODO(gameserver): send them.
class UserService {
public:
    /// `data` is an exported store in Base64.
    static void SubmitProfileData(std::string_view /*data*/) {}
    static void SubmitProfileDataAfterProfileLoss(std::string_view /*data*/) {}
};

} // namespace vusk::game::AppServer
