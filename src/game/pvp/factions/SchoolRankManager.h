#pragma once

#include "base/Json.h"

namespace vusk::game {

/// The standings of the three factions in the current tournament.
// TODO(pvp): there are no standings yet; the scores that the server sends are not kept.
class SchoolRankManager final {
public:
    /// Faction id to score; null when the server sent something other than an object.
    static void SetFactionScores(const JsonObject* /*scores*/) {}
};

} // namespace vusk::game
