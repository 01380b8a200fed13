/*
 * Turns the JSON of a player's dungeon into a UserState and decides whether it fits this game's
 * own data. ParseWithin chains the two steps: Parse fills in defaults and drops incomplete units,
 * then IsWithin refuses the whole dungeon for a single room, unit or relic out of bounds. Level 0
 * switches both steps to the older form, in which loc lists the rooms by location and monsters
 * carry their own location. The last three methods answer questions about one location from loc
 * and mon.
 */
#include "game/gameserver/AppServer.h"

#include "vorlan/tessix/Helpers.h"

#include <algorithm>

namespace vusk::game::AppServer {

using Vorlan::Tessix::Helpers;

namespace {

/// An integer member, or `missing` when it is absent or not a whole number.
int ReadInt(const JsonValue& data, std::string_view key, int missing) {
    const JsonObject* object = data.AsObject();
    int value = missing;
    if (object) {
        Helpers::TryGetTypedValue<int>(*object, key, missing, value);
    }
    return value;
}

std::string ReadId(const JsonValue& element) {
    return element["id"].AsString().value_or("");
}

// Needs state.level and state.dloc to be set already, since they decide where each unit is placed.
// `readsLocation` is true for monsters and false for traps.
std::vector<UnitRecord> ReadUnits(const JsonValue* list, const UserState& state, bool readsLocation) {
    std::vector<UnitRecord> units;
    const JsonArray* elements = list ? list->AsArray() : nullptr;
    if (!elements) {
        return units;
    }
    for (const JsonValue& element : *elements) {
        if (!element.AsObject()) {
            continue;
        }
        const std::string id = ReadId(element);
        const int level = ReadInt(element, UnitRecord::LEVEL_KEY, -1);
        const int room = ReadInt(element, UnitRecord::ROOM_KEY, -1);
        const int location = readsLocation ? ReadInt(element, UnitRecord::LOCATION_KEY, -1) : -1;
        // Only -1 counts as missing here. A level of 0 or -3 passes and is left for IsWithin to
        // refuse.
        if (id.empty() || level == -1 || room == -1) {
            continue;
        }
        // With level 12 and dloc 2, a monster sent with location 5 is placed at 2. With level 0 it
        // stays at 5, and it is dropped if it names no location. Traps take dloc in both forms.
        if (state.level != 0 || !readsLocation) {
            units.emplace_back(id, level, state.dloc, room);
        } else if (location != -1) {
            units.emplace_back(id, level, location, room);
        }
    }
    return units;
}

// One unit out of bounds fails the list, while an empty list passes. An identifier without a cap
// fails as well, because its level cannot be judged.
bool UnitsWithin(const std::vector<UnitRecord>& units, const DungeonLimits& limits,
                 const std::function<std::optional<int>(const std::string&)>& cap, bool olderForm) {
    return std::ranges::all_of(units, [&](const UnitRecord& unit) {
        const std::optional<int> highest = cap ? cap(unit.Id()) : std::nullopt;
        // Elsewhere the location is a copy of dloc, which IsWithin checks itself, or the -1 that
        // traps get in the older form.
        const bool locationKnown = olderForm ? unit.Location() >= 0 && unit.Location() < limits.locations : true;
        return highest && unit.Level() >= 1 && unit.Level() <= *highest && unit.Room() >= 0 &&
               unit.Room() < limits.roomsPerLocation && locationKnown;
    });
}

} // namespace

UserState UserState::Parse(const JsonValue& data) {
    UserState state;
    state.tra.emplace();
    if (!data.AsObject()) {
        return state;
    }
    state.sub = data["sub"].AsBool().value_or(false);
    state.dloc = ReadInt(data, "dloc", -1);
    // A record without a level reads as level 1, and so as the current form; the older form needs
    // a 0 that was really sent.
    state.level = ReadInt(data, "lvl", 1);
    state.fac = ReadInt(data, "fac", 0);
    if (state.level == 0) {
        // The older form has no single defended location, so a "dloc" sent with it is discarded.
        // This has to happen before the units are read, as traps copy the value.
        state.dloc = -1;
        if (const JsonArray* locations = data["loc"].AsArray()) {
            for (const JsonValue& location : *locations) {
                // The entry is added even when the element is not an array, so that the index in
                // loc remains the index of the location.
                std::vector<int>& rooms = state.loc.emplace_back();
                if (const JsonArray* levels = location.AsArray()) {
                    for (const JsonValue& level : *levels) {
                        if (const std::optional<int> number = level.AsInt()) {
                            rooms.push_back(*number);
                        }
                    }
                }
            }
        }
    }
    state.mon = ReadUnits(data.Find("mon"), state, true);
    *state.tra = ReadUnits(data.Find("tra"), state, false);
    if (const JsonArray* relics = data["rel"].AsArray()) {
        for (const JsonValue& relic : *relics) {
            const std::string id = ReadId(relic);
            const int level = ReadInt(relic, "lvl", -1);
            if (!id.empty() && level != -1) {
                state.rel.push_back({id, level});
            }
        }
    }
    return state;
}

bool UserState::IsWithin(const DungeonLimits& limits) const {
    const bool olderForm = level == 0;
    if (level < 0 || level > limits.playerLevelCap) {
        return false;
    }
    if (!olderForm && (dloc < -1 || dloc >= limits.locations)) {
        return false;
    }
    if (!olderForm && dloc == -1 && (!mon.empty() || (tra && !tra->empty()))) {
        // Units that stand nowhere would be placed at location -1.
        return false;
    }
    // Parse fills loc only in the older form, so this check and the next loop pass at once for a
    // parsed dungeon of the current form.
    if (loc.size() > static_cast<std::size_t>(limits.locations)) {
        return false;
    }
    for (const std::vector<int>& rooms : loc) {
        if (rooms.size() > static_cast<std::size_t>(limits.roomsPerLocation) ||
            !std::ranges::all_of(rooms, [&](int room) { return room >= 0 && room <= limits.roomLevelCap; })) {
            return false;
        }
    }
    if (!UnitsWithin(mon, limits, limits.monsterLevelCap, olderForm) ||
        (tra && !UnitsWithin(*tra, limits, limits.trapLevelCap, false))) {
        return false;
    }
    // Relics follow the rule of the units: the identifier must be known and the level must lie
    // between 1 and its cap.
    return std::ranges::all_of(rel, [&](const Relic& relic) {
        const std::optional<int> highest = limits.relicLevelCap ? limits.relicLevelCap(relic.id) : std::nullopt;
        return highest && relic.lvl >= 1 && relic.lvl <= *highest;
    });
}

std::optional<UserState> UserState::ParseWithin(const JsonValue& data, const DungeonLimits& limits) {
    UserState state = Parse(data);
    if (!state.IsWithin(limits)) {
        return std::nullopt;
    }
    return state;
}

// Rooms at levels 2, 0 and 1 count as 2 unlocked. An index outside loc gives 0, as does any index
// for a parsed dungeon of the current form.
int UserState::RoomsUnlockedCount(int environmentIndex) const {
    if (environmentIndex < 0 || environmentIndex >= static_cast<int>(loc.size())) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(loc[environmentIndex], [](int room) { return room > 0; }));
}

bool UserState::HasMonstersInRaidLocation(int environmentIndex) const {
    return std::ranges::any_of(mon, [&](const Monster& monster) { return monster.Location() == environmentIndex; });
}

bool UserState::IsValidRaidLocation(int environmentIndex) const {
    return RoomsUnlockedCount(environmentIndex) >= MIN_ROOMS_FOR_VALID_PVP_RAID_LOCATION;
}

} // namespace vusk::game::AppServer
