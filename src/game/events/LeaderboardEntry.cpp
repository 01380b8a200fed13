/*
 * Turns one row of the server's leaderboard reply into a LeaderboardEntry, or refuses the row as a
 * whole. The members that each row must have are read into optionals first and copied over only
 * after one common check, so no half-filled row gets out. Only rank, partition and the dungeon may
 * be missing, and the first two then keep the entry's defaults.
 */
#include "game/events/LeaderboardEntry.h"

#include "base/Format.h"

namespace vusk::game {
namespace {

/// A string, or empty for null; nothing for anything else or a missing member.
std::optional<std::string> StringOrNull(const JsonValue* value) {
    if (!value) {
        return std::nullopt;
    }
    return value->IsNull() ? std::optional<std::string>("") : value->AsString();
}

// Accepts the type by name or by number. Numbers 0 to 3 pass, while 4 gives nothing, and Parse
// then refuses the row.
std::optional<BotType> ReadBotType(const JsonValue* value) {
    if (!value) {
        return std::nullopt;
    }
    if (const auto name = value->AsString()) {
        return ParseEnum<BotType>(*name);
    }
    if (const auto number = value->AsInt64(); number && *number >= 0 && *number <= 3) {
        return static_cast<BotType>(*number);
    }
    return std::nullopt;
}

} // namespace

// Asks for the limits anew on each call; the overload below lets a caller fetch them once for many
// rows.
std::optional<LeaderboardEntry> LeaderboardEntry::Parse(const JsonValue& data) {
    return Parse(data, AppServer::DungeonLimits::FromGame());
}

std::optional<LeaderboardEntry> LeaderboardEntry::Parse(const JsonValue& data, const AppServer::DungeonLimits& limits) {
    if (!data.AsObject()) {
        return std::nullopt;
    }
    LeaderboardEntry entry;
    const auto id = data["id"].AsInt64();
    const auto alias = StringOrNull(data.Find("alias"));
    const auto score = data["score"].AsInt64();
    const auto faction = data["faction"].AsInt64();
    const auto botType = ReadBotType(data.Find("bot_type"));
    const auto monster = StringOrNull(data.Find("monster_id"));
    const auto raided = data["raided_count"].AsInt();
    // A faction number past the table would be read as an index later on.
    if (!id || !alias || !score || !faction || *faction < 0 || *faction > 3 || !botType || !monster || !raided) {
        return std::nullopt;
    }
    entry.id = *id;
    entry.alias = *alias;
    entry.score = *score;
    entry.faction = static_cast<Faction>(*faction);
    entry.bot_type = *botType;
    entry.monster_id = *monster;
    entry.raided_count = *raided;
    // A missing rank leaves 0, which means unranked, but a rank that is no integer refuses the
    // row.
    if (const JsonValue* rank = data.Find("rank")) {
        if (!rank->AsInt()) {
            return std::nullopt;
        }
        entry.rank = *rank->AsInt();
    }
    if (const JsonValue* partition = data.Find("partition")) {
        if (!partition->AsInt()) {
            return std::nullopt;
        }
        entry.partition = *partition->AsInt();
    }
    // Null counts as not sent, while any other non-object refuses the whole row.
    if (const JsonValue* user = data.Find("u"); user && !user->IsNull()) {
        if (!user->AsObject()) {
            return std::nullopt;
        }
        // Its locations, rooms and identifiers become indices into our tables later on.
        entry.u = AppServer::UserState::ParseWithin(*user, limits);
    }
    return entry;
}

std::string LeaderboardEntry::ToString() const {
    return Format("{0} ({1}), {2}, bot_type: {3}, monster_id: {4}", id, alias, score, bot_type, monster_id);
}

} // namespace vusk::game
