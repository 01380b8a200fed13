#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "vorlan/tessix/services/Reward.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// A numbered, time-boxed event of the platform: its kind, its free data, the hash of its content, the leaderboards
/// that rank it and the prizes it pays by rank.
class LimitedTimeEvent {
public:
    VUSK_NESTED_ENUM(LTEType, Unknown = 0, AllianceEvent = 257, UserEvent = 258);

    struct LTELeaderboard {
        std::int32_t ID = 0;
        std::string Name;

        JsonObject ToDataTree() const { return {{"id", ID}, {"name", Name}}; }
        std::string ToString() const;
    };

    /// Null when a required member is missing or of another kind.
    static std::shared_ptr<LimitedTimeEvent> CreateFromDataTree(const JsonValue& dataTree);
    bool PopulateFromDataTree(const JsonObject& dataTree);
    /// The form that the cache keeps, which reads back as a reply does.
    JsonObject GenerateDataTree() const;

    std::int32_t ID = 0;
    LTEType Type = LTEType::Unknown;
    /// Seconds since 1970; 0 when the platform gave none.
    std::int64_t StartTimeRaw = 0;
    std::int64_t EndTimeRaw = 0;
    JsonObject Data;
    std::string Hash;
    /// Nothing when the event came without such a list.
    std::optional<std::vector<LTELeaderboard>> Leaderboards;
    std::optional<std::vector<RewardRef>> Rewards;

    DateTime StartTime() const;
    DateTime EndTime() const;
    std::string ToString() const;
};

using LimitedTimeEventRef = std::shared_ptr<LimitedTimeEvent>;

} // namespace vusk::Vorlan::Tessix
