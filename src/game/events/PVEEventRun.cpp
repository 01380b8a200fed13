#include "game/events/PVEEventRun.h"

#include "base/Json.h"

namespace vusk::game {

std::string PVEHealth::ToJson() const {
    return JSON::Serialise(JsonObject{{"id", id}, {"health", health}});
}

std::optional<PVEHealth> PVEHealth::FromJson(std::string_view text) {
    const JsonValue data = JSON::Deserialise(text);
    const auto id = data["id"].AsString();
    const auto health = data["health"].AsDouble();
    if (!id || !health) {
        return std::nullopt;
    }
    return PVEHealth(*id, static_cast<int>(*health));
}

} // namespace vusk::game
