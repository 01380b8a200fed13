/*
 * Turns the server's JSON for a tournament event into an EventData record, checking dungeons
 * against the given limits. Leaderboard rows, match rows and considered candidates are parsed as
 * LeaderboardEntry and stamped with the event's id, which is therefore read first. A malformed row
 * or candidate rejects the whole record, while one that merely lost its dungeon is left out.
 * Faction scores do not go into the record but straight to SchoolRankManager.
 */
#include "game/gameserver/EventData.h"

#include "game/pvp/factions/SchoolRankManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {
namespace {

/// Whether the row came with a dungeon that was refused.
bool LostItsDungeon(const JsonValue& element, const LeaderboardEntry& row) {
    // A missing or null "u" is no loss, since such a row never had a dungeon; only a "u" with
    // content that left row.u empty counts.
    const JsonValue* user = element.Find("u");
    return user && !user->IsNull() && !row.u;
}

/// Rows of a list member; false when the member is not a list or one of its elements is not a good row.
bool ReadRows(const JsonValue* member, std::int64_t eventId, const AppServer::DungeonLimits& limits,
              std::optional<std::vector<LeaderboardEntry>>& rows) {
    if (!member) {
        return true;
    }
    const JsonArray* elements = member->AsArray();
    if (!elements) {
        return false;
    }
    // An empty list thus gives an engaged, empty vector, while an absent member leaves the
    // optional unset.
    rows.emplace();
    for (const JsonValue& element : *elements) {
        auto row = LeaderboardEntry::Parse(element, limits);
        if (!row) {
            return false;
        }
        // Of three rows whose second had its dungeon refused, two are kept in their order and the
        // read still succeeds.
        if (LostItsDungeon(element, *row)) {
            continue;
        }
        row->EventID = eventId;
        rows->push_back(std::move(*row));
    }
    return true;
}

} // namespace

std::optional<EventData::ConsideredMatch> EventData::ConsideredMatch::Parse(const JsonValue& data) {
    return Parse(data, AppServer::DungeonLimits::FromGame());
}

std::optional<EventData::ConsideredMatch> EventData::ConsideredMatch::Parse(const JsonValue& data,
                                                                            const AppServer::DungeonLimits& limits) {
    auto entry = LeaderboardEntry::Parse(data, limits);
    if (!entry) {
        return std::nullopt;
    }
    ConsideredMatch match;
    // Only the base part is filled from the parsed row; MessageCount keeps its default unless the
    // member below is present.
    static_cast<LeaderboardEntry&>(match) = std::move(*entry);
    if (const JsonValue* count = data.Find("message_count")) {
        // The count may come as a number or as text. A fraction is cut, so 7.9 gives 7.
        if (const auto number = count->AsDouble()) {
            match.MessageCount = static_cast<std::int64_t>(*number);
        } else if (const auto text = count->AsString()) {
            try {
                // Text is read up to the first non-digit, so "12x" gives 12; text without a
                // leading number, or one too large, throws and ends as 0. A bad count never
                // rejects the candidate.
                match.MessageCount = std::stoll(*text);
            } catch (const std::exception&) {
                match.MessageCount = 0;
            }
        }
    }
    return match;
}

std::optional<EventData> EventData::Parse(const JsonValue& data) {
    // The limits are all nothing until the game's tables are loaded, so this form belongs after
    // that.
    return Parse(data, AppServer::DungeonLimits::FromGame());
}

std::optional<EventData> EventData::Parse(const JsonValue& data, const AppServer::DungeonLimits& limits) {
    EventData record;
    const auto id = data["id"].AsInt64();
    if (!id) {
        return std::nullopt;
    }
    record.id = *id;
    if (!ReadRows(data.Find("lb"), record.id, limits, record.lb) ||
        !ReadRows(data.Find("m"), record.id, limits, record.m)) {
        return std::nullopt;
    }
    // Anything but an object, null included, counts as no own row, but an object that does not
    // parse rejects the record. The own row is kept even when its dungeon was refused.
    if (const JsonValue* own = data.Find("us"); own && own->AsObject()) {
        record.us = LeaderboardEntry::Parse(*own, limits);
        if (!record.us) {
            return std::nullopt;
        }
        record.us->EventID = record.id;
    }
    if (const JsonValue* scores = data.Find("fs")) {
        // This takes effect at once, even if a later member makes the parse return nothing. A
        // value that is not an object is passed on as null.
        SchoolRankManager::SetFactionScores(scores->AsObject());
    }
    if (const JsonValue* matched = data.Find("lm")) {
        const JsonArray* elements = matched->AsArray();
        if (!elements) {
            return std::nullopt;
        }
        record.lm.emplace();
        for (const JsonValue& element : *elements) {
            const auto user = element.AsInt64();
            if (!user) {
                return std::nullopt;
            }
            record.lm->push_back(*user);
        }
    }
    if (const JsonValue* considered = data.Find("cm")) {
        const JsonObject* passes = considered->AsObject();
        if (!passes) {
            return std::nullopt;
        }
        record.cm.emplace();
        // The keys of passes and candidates are not used; only the order of iteration decides the
        // place in the lists.
        for (const auto& [key, pass] : *passes) {
            const JsonObject* candidates = pass.AsObject();
            if (!candidates) {
                return std::nullopt;
            }
            // Added before its candidates are read, so a pass that loses them all still holds its
            // place as an empty list. The reference stays valid because the outer vector does not
            // grow in the inner loop.
            auto& list = record.cm->emplace_back();
            for (const auto& [candidateKey, candidate] : *candidates) {
                auto match = ConsideredMatch::Parse(candidate, limits);
                if (!match) {
                    return std::nullopt;
                }
                if (LostItsDungeon(candidate, *match)) {
                    continue;
                }
                match->EventID = record.id;
                list.push_back(std::move(*match));
            }
        }
        if (record.cm->size() >= 5) {
            Vorlan::ZVKLog::Error("Matchmaking got {0} passes!", record.cm->size());
        }
        // The size test comes first because index 1 exists only from two passes on. Both checks
        // only log; the record is kept.
        if (record.cm->size() >= 2 && (*record.cm)[1].empty()) {
            Vorlan::ZVKLog::Error("Matchmaking found nobody in its second pass");
        }
    }
    if (const JsonValue* step = data.Find("cms")) {
        if (!step->AsInt64()) {
            return std::nullopt;
        }
        record.cms = *step->AsInt64();
    }
    if (const JsonValue* range = data.Find("cmr")) {
        const auto low = (*range)["min_rank"].AsInt64();
        const auto high = (*range)["max_rank"].AsInt64();
        if (!range->AsObject() || !low || !high) {
            return std::nullopt;
        }
        // Both bounds are required, so 10 and 40 become {10.0, 40.0}; whole numbers above 16777216
        // may be rounded as floats.
        record.cmr = {static_cast<float>(*low), static_cast<float>(*high)};
    }
    // Unlike the range above, a value of another kind is ignored here and does not reject the
    // record.
    if (const JsonValue* parameters = data.Find("mp"); parameters && parameters->AsObject()) {
        record.mp = *parameters->AsObject();
    }
    return record;
}

} // namespace vusk::game
