#include "game/gameserver/records/UnitRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game::AppServer {

UnitRecord::UnitRecord(std::string_view id, int level, int location, int room) {
    Vorlan::JsonObject members;
    members[ID_KEY] = Vorlan::JsonValue(id);
    members[LEVEL_KEY] = Vorlan::JsonValue(level);
    members[LOCATION_KEY] = Vorlan::JsonValue(location);
    members[ROOM_KEY] = Vorlan::JsonValue(room);
    m_data = Vorlan::JsonValue(std::move(members));
}

std::string UnitRecord::Id() const {
    const Vorlan::JsonValue* id = m_data.Find(ID_KEY);
    return id ? id->AsString().value_or("") : "";
}

int UnitRecord::ToInt32(const Vorlan::JsonValue* value) {
    if (!value) {
        return 0;
    }
    const std::optional<double> number = value->AsDouble();
    if (!number || std::isnan(*number)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(*number), lowest, highest));
}

} // namespace vusk::game::AppServer
