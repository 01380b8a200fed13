/*
 * Answers a player's login, dungeon upload and saved-game calls. An upload passes through a reader
 * that checks it against the game's tables and rebuilds it field by field; the result becomes the
 * player's row in game_players, which the bot raids started at login read back. Login writes no
 * such row itself, so a player who has never uploaded has no dungeon to raid. Saved games take a
 * separate path into game_profiles and are stored as text without being parsed. Refusals name the
 * offending field and come before the handler's own writes.
 */
#include "base/Json.h"
#include "server/Server.h"
#include "server/game/Competition.h"
#include "server/game/GameRoutes.h"
#include "server/game/GameTables.h"
#include "server/game/Raids.h"
#include "server/platform/Inbox.h"
#include "server/platform/PlatformRoutes.h"

#include <set>

namespace vusk::server {
namespace game {
namespace {

/// Far more defenders and traps than any dungeon holds, so that an upload's size stays bounded.
constexpr std::size_t MAX_PLACED = 256;
// This is 2^53, or 9007199254740992: up to here a double holds every whole number exactly.
constexpr std::int64_t MAX_POWER = std::int64_t{1} << 53;
/// A copy of the saved game is a few tens of kilobytes; the body's own bound is a megabyte.
constexpr std::size_t MAX_PROFILE_BYTES = 512 * 1024;
constexpr std::int64_t MAX_FACTION = 3;

/// The alias that a call names, when it names one: the name that the platform confirmed, or none yet.
bool IsAcceptableAlias(const JsonValue* alias) {
    // A null pointer means that the call has no alias key, which is accepted, while a key whose
    // value does not read as a string is refused.
    if (!alias) {
        return true;
    }
    const std::optional<std::string> text = alias->AsString();
    if (!text) {
        return false;
    }
    // The name has to come back from the check unchanged. One that the check would alter is
    // refused rather than quietly corrected. Empty text passes whatever the check says of it.
    const std::optional<std::string> checked = CheckedAlias(*text);
    return text->empty() || (checked && *checked == *text);
}

JsonObject UserObject(std::int64_t userId) {
    JsonObject user;
    user["id"] = JsonValue(userId);
    return user;
}

/// An uploaded dungeon, checked against the game's tables, in the form that attackers are given.
class UploadReader {
public:
    // The reader keeps a reference, so the tables must outlive it. Use a new reader for each
    // upload: Read appends to the arrays and never clears them.
    explicit UploadReader(const GameTables& tables) : m_tables(tables) {}

    /// Why the upload is refused, or nothing.
    std::optional<std::string> Read(const JsonValue& body) {
        // The timestamp only has to be present as a number; its value is neither compared nor
        // kept.
        if (!body["ts"].AsDouble()) {
            return "ts";
        }
        // -1 stands for no defended location, and ReadPlaced then accepts only empty lists.
        const auto dloc = Whole(body["dloc"], -1, m_tables.locations - 1);
        const auto level = Whole(body["lvl"], 1, m_tables.maxPlayerLevel);
        const auto defencePower = Whole(body["def_pow"], 0, MAX_POWER);
        const auto dungeonPower = Whole(body["dun_pow"], 0, MAX_POWER);
        // A missing faction counts as 0, but one that is present must be in range: leaving out
        // "fac" passes, while a "fac" of 4 is refused.
        const auto faction = body.Find("fac") ? Whole(body["fac"], 0, MAX_FACTION) : std::optional<std::int64_t>(0);
        const auto subscriber = body["sub"].AsBool();
        // These tests ask whether each value could be read, not what it is, so a level that fits
        // or a "sub" of false passes. With several bad fields the first in the chain is named: a
        // bad "lvl" and a bad "fac" give "lvl".
        if (!dloc || !level || !defencePower || !dungeonPower || !faction || !subscriber) {
            return !dloc           ? "dloc"
                   : !level        ? "lvl"
                   : !defencePower ? "def_pow"
                   : !dungeonPower ? "dun_pow"
                   : !faction      ? "fac"
                                   : "sub";
        }
        if (!IsAcceptableAlias(body.Find("alias"))) {
            return "alias";
        }
        // This must be set before the two ReadPlaced calls, which compare each record's location
        // with it.
        m_dloc = *dloc;
        if (!ReadRooms(body["loc"])) {
            return "loc";
        }
        if (!ReadPlaced(body["mon"], m_tables.monsters, m_monsters)) {
            return "mon";
        }
        if (!ReadPlaced(body["tra"], m_tables.traps, m_traps)) {
            return "tra";
        }
        if (!ReadRelics(body["rel"])) {
            return "rel";
        }
        m_level = *level;
        m_faction = *faction;
        m_subscriber = *subscriber;
        m_defencePower = *defencePower;
        m_dungeonPower = *dungeonPower;
        return std::nullopt;
    }

    /// The record that attackers read.
    std::string Dungeon() const {
        // The two power figures are left out of this record and go only into columns of their own.
        // RaidByBotWhenDue parses this text again for "dloc", so that key has to stay in step with
        // it.
        JsonObject dungeon;
        dungeon["loc"] = JsonValue(m_rooms);
        dungeon["dloc"] = JsonValue(m_dloc);
        dungeon["lvl"] = JsonValue(m_level);
        dungeon["mon"] = JsonValue(m_monsters);
        dungeon["tra"] = JsonValue(m_traps);
        dungeon["rel"] = JsonValue(m_relics);
        dungeon["sub"] = JsonValue(m_subscriber);
        dungeon["fac"] = JsonValue(m_faction);
        return JSON::Serialise(JsonValue(std::move(dungeon)));
    }

    std::int64_t Level() const { return m_level; }
    std::int64_t Faction() const { return m_faction; }
    bool Subscriber() const { return m_subscriber; }
    std::int64_t DefencePower() const { return m_defencePower; }
    std::int64_t DungeonPower() const { return m_dungeonPower; }
    /// How many defenders stand in the dungeon, and the first of them, who stands for the player on leaderboards.
    std::int64_t Defenders() const { return static_cast<std::int64_t>(m_monsters.size()); }
    std::string FirstDefender() const {
        return m_monsters.empty() ? std::string() : m_monsters.front()["id"].AsString().value_or("");
    }

private:
    // The outer index is the location and the inner one the room, and both orders are kept.
    // Shorter lists and empty locations pass: [[2, 0], []] is stored as it came if level 2 is
    // within the table's limit.
    bool ReadRooms(const JsonValue& value) {
        const JsonArray* locations = value.AsArray();
        if (!locations || locations->size() > static_cast<std::size_t>(m_tables.locations)) {
            return false;
        }
        for (const JsonValue& location : *locations) {
            const JsonArray* rooms = location.AsArray();
            if (!rooms || rooms->size() > static_cast<std::size_t>(m_tables.roomsPerLocation)) {
                return false;
            }
            JsonArray levels;
            for (const JsonValue& room : *rooms) {
                const auto number = Whole(room, 0, m_tables.maxRoomLevel);
                if (!number) {
                    return false;
                }
                levels.emplace_back(*number);
            }
            m_rooms.emplace_back(std::move(levels));
        }
        return true;
    }

    /// Defenders and traps stand in the defended location's rooms, at levels their tables allow.
    bool ReadPlaced(const JsonValue& value, const std::map<std::string, int, std::less<>>& known, JsonArray& into) {
        const JsonArray* records = value.AsArray();
        // The size is checked before any record is read, so an oversized list costs no lookups.
        if (!records || records->size() > MAX_PLACED || (m_dloc < 0 && !records->empty())) {
            return false;
        }
        for (const JsonValue& record : *records) {
            const std::optional<std::string> id = record["id"].AsString();
            // A missing id and an unknown one both end up as end(), so one test refuses both.
            const auto found = id ? known.find(*id) : known.end();
            if (found == known.end()) {
                return false;
            }
            const auto level = Whole(record["lvl"], 1, found->second);
            // The range holds a single value: with a defended location of 2, a record that says 1
            // is refused.
            const auto location = Whole(record["loc"], m_dloc, m_dloc);
            const auto room = Whole(record["rm"], 0, m_tables.roomsPerLocation - 1);
            if (!level || !location || !room) {
                return false;
            }
            // The record is built afresh from the four checked values, so any other keys in the
            // upload never reach the players who read it.
            JsonObject placed;
            placed["id"] = JsonValue(*id);
            placed["lvl"] = JsonValue(*level);
            placed["loc"] = JsonValue(*location);
            placed["rm"] = JsonValue(*room);
            into.emplace_back(std::move(placed));
        }
        return true;
    }

    bool ReadRelics(const JsonValue& value) {
        const JsonArray* records = value.AsArray();
        // No id may repeat, so a valid list cannot be longer than the table of relics.
        if (!records || records->size() > m_tables.relics.size()) {
            return false;
        }
        std::set<std::string, std::less<>> seen;
        for (const JsonValue& record : *records) {
            const std::optional<std::string> id = record["id"].AsString();
            const auto found = id ? m_tables.relics.find(*id) : m_tables.relics.end();
            // insert reports false for an id already seen, so the same relic listed twice refuses
            // the upload even if the levels differ.
            if (found == m_tables.relics.end() || !seen.insert(*id).second) {
                return false;
            }
            const auto level = Whole(record["lvl"], 1, found->second);
            if (!level) {
                return false;
            }
            JsonObject relic;
            relic["id"] = JsonValue(*id);
            relic["lvl"] = JsonValue(*level);
            m_relics.emplace_back(std::move(relic));
        }
        return true;
    }

    const GameTables& m_tables;
    JsonArray m_rooms;
    JsonArray m_monsters;
    JsonArray m_traps;
    JsonArray m_relics;
    std::int64_t m_dloc = -1;
    std::int64_t m_level = 1;
    std::int64_t m_faction = 0;
    bool m_subscriber = false;
    std::int64_t m_defencePower = 0;
    std::int64_t m_dungeonPower = 0;
};

// The first login only starts the bot raid's timer, one to three hours ahead. A later login, once
// that time has passed, can bring a raid.
Reply Login(PlatformCall& call) {
    if (!call.Msg()["ts"].AsDouble()) {
        return BadArgument("ts");
    }
    if (!IsAcceptableAlias(call.Msg().Find("alias"))) {
        return BadArgument("alias");
    }
    // The id is dereferenced without a test, so this handler must be reached only by calls that
    // carry a user.
    const std::int64_t user = *call.UserId();
    const std::int64_t now = call.Now();
    // Competitions are brought up to date before the raid, which looks for a running tournament
    // and sends nothing when there is none.
    AdvanceCompetitions(call.Db(), Tables(call), now);
    // A player alone on the server still finds their dungeon raided now and then.
    RaidByBotWhenDue(call.Db(), Tables(call), user, call.Clock());
    JsonObject reply;
    reply["user"] = JsonValue(UserObject(user));
    reply["chest"] = JsonValue(ChestObject(call.Db(), user, now));
    reply["store"] = JsonValue(StoreObject(call.Db(), user, call.Clock()));
    return Reply::Ok(std::move(reply));
}

// Each player has one row, which a later upload replaces in full. The count of defenders stored
// beside the dungeon decides whether bots may raid it: a row with 0 is passed over.
Reply Update(PlatformCall& call) {
    UploadReader upload(Tables(call));
    if (const std::optional<std::string> refused = upload.Read(call.Msg())) {
        return BadArgument(*refused);
    }
    const std::int64_t user = *call.UserId();
    // Others see the name that the platform confirmed for the account, whatever the upload says.
    call.Db()
        .Prepare("INSERT INTO game_players (user_id, alias, level, faction, subscriber, dungeon, defence_power, "
                 "dungeon_power, updated_at, monster_id, defenders) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "ON CONFLICT (user_id) DO UPDATE SET "
                 "alias = excluded.alias, level = excluded.level, faction = excluded.faction, "
                 "subscriber = excluded.subscriber, dungeon = excluded.dungeon, "
                 "defence_power = excluded.defence_power, dungeon_power = excluded.dungeon_power, "
                 "updated_at = excluded.updated_at, monster_id = excluded.monster_id, defenders = excluded.defenders")
        .Bind(1, user)
        .Bind(2, UserAlias(call.Db(), user))
        .Bind(3, upload.Level())
        .Bind(4, upload.Faction())
        .Bind(5, std::int64_t{upload.Subscriber()})
        .Bind(6, upload.Dungeon())
        .Bind(7, upload.DefencePower())
        .Bind(8, upload.DungeonPower())
        .Bind(9, call.Now())
        .Bind(10, upload.FirstDefender())
        .Bind(11, upload.Defenders())
        .Run();
    JsonObject reply;
    reply["user"] = JsonValue(UserObject(user));
    return Reply::Ok(std::move(reply));
}

// The kind is part of the row's key, so a player's two kinds of copy lie side by side and a new
// upload replaces only its own kind.
Reply Profile(PlatformCall& call, std::string_view kind) {
    if (!call.Settings().acceptProfiles) {
        return GameFail(GameError::BadRequest, "This server keeps no copies of saved games.");
    }
    const std::optional<std::string> profile = call.Msg()["profile"].AsString();
    // The limit is inclusive and counts bytes, not characters: 524288 bytes pass, one more is
    // refused.
    if (!profile || profile->size() > MAX_PROFILE_BYTES) {
        return BadArgument("profile");
    }
    call.Db()
        .Prepare("INSERT INTO game_profiles (user_id, kind, profile, updated_at) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (user_id, kind) DO UPDATE SET profile = excluded.profile, "
                 "updated_at = excluded.updated_at")
        .Bind(1, *call.UserId())
        .Bind(2, kind)
        .Bind(3, *profile)
        .Bind(4, call.Now())
        .Run();
    return Reply::Ok();
}

} // namespace
} // namespace game

// Both profile routes share one handler and differ only in the kind they pass. That text is
// stored, so changing it would leave existing rows under the old kind.
void AddPlayerRoutes(RouteTable& routes) {
    using namespace game;
    routes.AddGame("/2/user/login", Login);
    routes.AddGame("/2/user/update", Update);
    routes.AddGame("/user/profile", [](PlatformCall& call) { return Profile(call, "profile"); });
    routes.AddGame("/user/profile_loss", [](PlatformCall& call) { return Profile(call, "profile_loss"); });
}

} // namespace vusk::server
