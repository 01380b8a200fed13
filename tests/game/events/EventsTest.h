#pragma once

#include "base/Format.h"
#include "base/Json.h"
#include "vorlan/tessix/services/LimitedTimeEvent.h"

#include <string>
#include <vector>

namespace vusk::game::test_events {

/// One prize row of a platform event: a partition, its ranks and the chest that the row pays.
struct Prize {
    int partition;
    int minRank;
    int maxRank;
    std::string chest = "golden";
};

/// A platform event as the platform sends it, with a prize row per entry of `prizes`.
inline Vorlan::Tessix::LimitedTimeEventRef PlatformEvent(int id, std::int64_t end, const std::vector<Prize>& prizes,
                                                         const std::string& eventType = "",
                                                         const std::string& name = "") {
    std::string rewards;
    for (const Prize& prize : prizes) {
        const std::string data = JSON::Serialise(JsonObject{{"ChestReward", prize.chest}, {"SoftCurrency", 10}});
        rewards += Format(R"({0}{{"items": [{{"type": 1, "amount": 1, "data": {1}}}], "lb_min_rank": {2}, )"
                          R"("lb_max_rank": {3}, "lb_partition": {4}}})",
                          rewards.empty() ? "" : ",", JSON::Serialise(JsonValue(data)), prize.minRank, prize.maxRank,
                          prize.partition);
    }
    std::string data = "{";
    if (!name.empty()) {
        data += Format(R"("name": "{0}")", name);
    }
    if (!eventType.empty()) {
        data += Format(R"({0}"event_type": "{1}")", name.empty() ? "" : ",", eventType);
    }
    data += "}";
    const std::string text =
        Format(R"({{"id": {0}, "type": 258, "hash": "h", "data": {1}, "start_time": 0, "end_time": {2}, )"
               R"("leaderboards": [{{"id": 1, "name": "board"}}], "rewards": [{3}]}})",
               id, data, end, rewards);
    return Vorlan::Tessix::LimitedTimeEvent::CreateFromDataTree(JSON::Deserialise(text));
}

} // namespace vusk::game::test_events
