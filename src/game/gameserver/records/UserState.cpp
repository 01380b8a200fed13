#include "game/gameserver/AppServer.h"

namespace vusk::game::AppServer {
namespace {

bool Has(const JsonValue& record, std::string_view key) {
    const JsonValue* value = record.Find(key);
    return value && !value->IsNull() && value->AsDouble() != -1.0;
}

std::vector<UnitRecord> ReadUnits(const JsonValue* list, const UserState& state) {
    std::vector<UnitRecord> units;
    const JsonArray* elements = list ? list->AsArray() : nullptr;
    if (!elements) {
        return units;
    }
    for (const JsonValue& element : *elements) {
        const UnitRecord record(element);
        const bool complete = !record.Id().empty() && Has(element, UnitRecord::LEVEL_KEY) &&
                              Has(element, UnitRecord::ROOM_KEY) &&
                              (state.lvl != 0 || Has(element, UnitRecord::LOCATION_KEY));
        if (!complete) {
            continue;
        }
        const int location = state.lvl != 0 ? state.dloc : record.Location();
        units.emplace_back(record.Id(), record.Level(), location, record.Room());
    }
    return units;
}

int ReadInt(const JsonValue& data, std::string_view key, int missing) {
    const JsonValue* value = data.Find(key);
    if (!value || !value->AsDouble()) {
        return missing;
    }
    return UnitRecord::ToInt32(value);
}

} // namespace

UserState UserState::Parse(const JsonValue& data) {
    UserState state;
    if (!data.AsObject()) {
        state.tra.emplace();
        return state;
    }
    state.lvl = ReadInt(data, "lvl", 1);
    state.dloc = state.lvl == 0 ? -1 : ReadInt(data, "dloc", -1);
    if (const JsonArray* relics = data["rel"].AsArray()) {
        for (const JsonValue& relic : *relics) {
            const std::string id = relic["id"].AsString().value_or("");
            if (!id.empty() && relic.Find("lvl")) {
                state.rel.push_back({id, UnitRecord::ToInt32(relic.Find("lvl"))});
            }
        }
    }
    state.mon = ReadUnits(data.Find("mon"), state);
    state.tra = ReadUnits(data.Find("tra"), state);
    return state;
}

} // namespace vusk::game::AppServer
