#pragma once

#include "base/Enum.h"

#include <map>
#include <string>

namespace vusk::game {

/// What an inbox message is for.
VUSK_ENUM(InboxMessageType, Unknown = 0, DailyLoginEvent = 1);

/// One message of the inbox, as the features that read it see it.
struct InboxMessage {
    std::string GUID;
    InboxMessageType Type = InboxMessageType::Unknown;
    /// Seconds since 1970.
    double ExpiryTimestamp = 0;
    /// Named values that the sender attached.
    std::map<std::string, std::string, std::less<>> Data;
};

} // namespace vusk::game
