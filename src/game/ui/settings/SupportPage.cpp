/*
 * Builds the part of the support address that describes the account and the session.
 */
#include "game/ui/settings/SupportPage.h"

#include "base/Format.h"
#include "base/Hash.h"
#include "base/Strings.h"
#include "game/social/Links.h"
#include "vorlan/tessix/services/User.h"

#include <cmath>

namespace vusk::game {

std::string SupportQuery(const Vorlan::Tessix::User& user, double secondsRunning, std::string_view advertisingId) {
    // Both stay empty for a user without a primary sign-in, and their fields are still sent,
    // without a value.
    std::string type;
    std::string hashedId;
    if (const auto* primary = user.PrimaryAuthService()) {
        type = primary->Type.value_or("");
        hashedId = ToUpper(ToHex(Sha256(AsBytes(primary->Token.value_or("")))));
    }
    // Halves go to the even second.
    const auto uptime = static_cast<long long>(std::nearbyint(secondsRunning));
    // {1} stands three times for the same "unknown". The digest needs no escaping, as it holds
    // only hexadecimal digits.
    return Format("&currentid={0}&memused={1}&memfree={1}&totalmemused={1}&uptime={2}&advertisingid={3}&type={4}"
                  "&hashedid={5}",
                  user.TessixID(), "unknown", uptime, Links::Escape(advertisingId), Links::Escape(type), hashedId);
}

} // namespace vusk::game
