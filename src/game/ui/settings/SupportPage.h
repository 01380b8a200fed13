#pragma once

#include <string>
#include <string_view>

namespace vusk::Vorlan::Tessix {
class User;
}

namespace vusk::game {

/// What the support site is told about the player's account, to follow the site's own address: the account's number,
/// how long the game has run, the device's advertising identifier, and the sign-in's kind with a digest of its token
/// in place of the token itself. Memory figures are not known here.
std::string SupportQuery(const Vorlan::Tessix::User& user, double secondsRunning, std::string_view advertisingId);

} // namespace vusk::game
