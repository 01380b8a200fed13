/*
 * Turns a defender's remaining health and a held score into JSON text and back; each writer and
 * its reader must agree on the key names.
 */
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
    // The number is read as a double and cut toward zero, so 12.9 becomes 12.
    return PVEHealth(*id, static_cast<int>(*health));
}

std::string PVEHeldScore::ToJson() const {
    return JSON::Serialise(JsonObject{{"score", score}, {"id", id}});
}

std::optional<PVEHeldScore> PVEHeldScore::FromJson(std::string_view text) {
    const JsonValue data = JSON::Deserialise(text);
    const auto score = data["score"].AsDouble();
    const auto id = data["id"].AsString();
    // An empty id is still present and passes, as scores of runs without a token need.
    if (!score || !id) {
        return std::nullopt;
    }
    return PVEHeldScore{static_cast<int>(*score), *id};
}

} // namespace vusk::game
