#pragma once

#include "base/JsonValue.h"

#include <string>

namespace vusk::game::AppServer {

/// A placed monster or trap as the game server keeps it: a small JSON object with the unit's identifier, its level,
/// its location and its room. What other players read of a defence travels in this form.
///
/// Reading is forgiving, since the peer may be an older client: a missing identifier reads as empty, a missing number
/// as 0, and a number in any JSON form is brought to a 32-bit integer (saturating at its ends).
class UnitRecord {
public:
    static constexpr std::string_view ID_KEY = "id";
    static constexpr std::string_view LEVEL_KEY = "lvl";
    static constexpr std::string_view LOCATION_KEY = "loc";
    static constexpr std::string_view ROOM_KEY = "rm";

    UnitRecord() = default;
    UnitRecord(std::string_view id, int level, int location, int room);
    /// Keeps the object as it came; anything that is not an object reads as an empty record.
    explicit UnitRecord(JsonValue data) : m_data(std::move(data)) {}

    std::string Id() const;
    int Level() const { return ReadInt(LEVEL_KEY); }
    int Location() const { return ReadInt(LOCATION_KEY); }
    int Room() const { return ReadInt(ROOM_KEY); }

    /// The members in the order in which they are sent.
    const JsonValue& Data() const { return m_data; }

    /// Any JSON number as a 32-bit integer, cut towards 0 and held at the ends of the range; 0 for no number.
    static int ToInt32(const JsonValue* value);

private:
    int ReadInt(std::string_view key) const { return ToInt32(m_data.Find(key)); }

    JsonValue m_data;
};

/// A monster of a defence.
using Monster = UnitRecord;
/// A trap of a defence.
using Trap = UnitRecord;

} // namespace vusk::game::AppServer
