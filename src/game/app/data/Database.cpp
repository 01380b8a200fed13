/*
 * Keeps the map from a row's identifier to its position, on which Database builds its lookups,
 * along with the checks that do not need the row's class. The position passed in is the table's
 * count before the row is appended, so a row must be entered first and pushed afterwards.
 */
#include "game/app/data/Database.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void DatabaseDefinition::Require(bool rule, std::string_view problem) const {
    if (!rule) {
        throw engine::ContentError(Format("{0}: {1}: {2}", m_where, ID(), problem));
    }
}

void AbstractDatabase::Enter(DatabaseDefinition& row, int index, const engine::ContentValue& written) {
    row.m_where = written.Where();
    const std::string id = row.ID();
    // A duplicate leaves the earlier entry in place and stays reachable by position only, as does
    // a row with an empty identifier.
    if (!id.empty() && !m_definitionLookUp.emplace(id, index).second) {
        Vorlan::ZVKLog::Error("{0} already contains key: {1}. Why are you trying to add it again?", m_name, id);
    }
}

// The row is shared and const, so it keeps the source location it got from the table that read it.
void AbstractDatabase::EnterAdded(const DatabaseDefinition& row, int index) {
    const std::string id = row.ID();
    if (!id.empty() && !m_definitionLookUp.emplace(id, index).second) {
        Vorlan::ZVKLog::Error("{0} already contains key: {1}. Why are you trying to add it again?", m_name, id);
    }
}

bool AbstractDatabase::HasIndex(int index, int count) const {
    if (index < 0 || index >= count) {
        engine::LogWarning(Format("{0} has {1} definitions but you're looking for index {2}", m_name, count, index));
        return false;
    }
    return true;
}

std::optional<int> AbstractDatabase::IndexOf(std::string_view id, bool showWarnings) const {
    if (const auto found = m_definitionLookUp.find(id); found != m_definitionLookUp.end()) {
        return found->second;
    }
    // An empty identifier or a table with no entries gives no warning, only an empty result.
    if (showWarnings && !id.empty() && !m_definitionLookUp.empty()) {
        Vorlan::ZVKLog::Warning("Could not find definition with string ID {0} in {1}", id, m_name);
    }
    return std::nullopt;
}

} // namespace vusk::game
