/*
 * Builds a unit's JSON object and reads its values back, with a default in place of a missing one.
 */
#include "game/gameserver/records/UnitRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game::AppServer {

UnitRecord::UnitRecord(std::string_view id, int level, int location, int room) {
    JsonObject members;
    members[ID_KEY] = JsonValue(id);
    members[LEVEL_KEY] = JsonValue(level);
    members[LOCATION_KEY] = JsonValue(location);
    members[ROOM_KEY] = JsonValue(room);
    m_data = JsonValue(std::move(members));
}

std::string UnitRecord::Id() const {
    const JsonValue* id = m_data.Find(ID_KEY);
    return id ? id->AsString().value_or("") : "";
}

int UnitRecord::ToInt32(const JsonValue* value) {
    if (!value) {
        return 0;
    }
    const std::optional<double> number = value->AsDouble();
    // NaN must be caught here, since clamp would hand it on to the cast.
    if (!number || std::isnan(*number)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // The clamp comes before the cast, because casting a double outside the range of int is
    // undefined: 5e9 gives 2147483647, and -3.9 gives -3.
    return static_cast<int>(std::clamp(std::trunc(*number), lowest, highest));
}

} // namespace vusk::game::AppServer
