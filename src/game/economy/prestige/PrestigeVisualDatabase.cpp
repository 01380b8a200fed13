/*
 * Describes the rows that style the prestige sequence and picks one, by type or at random. The
 * pointers handed out lead into the database's own vector, so they hold while the database lives
 * and its rows stay unchanged.
 */
#include "game/economy/prestige/PrestigeVisualDatabase.h"

#include "base/Random.h"
#include "engine/Engine.h"

namespace vusk::game {

void PrestigeVisualDefinition::Describe(engine::Type<PrestigeVisualDefinition>& type) {
    using Row = PrestigeVisualDefinition;
    type.Field("id", &Row::ID)
        .Field("prestigeType", &Row::prestigeType)
        .Field("scrollTextID", &Row::scrollTextID)
        .Field("animationOverride", &Row::animationOverride)
        .Field("prestigeSound", &Row::prestigeSound)
        .Field("scrollSprite", &Row::scrollSprite)
        .Field("scrollStampedSprite", &Row::scrollStampedSprite)
        .Field("sequenceResource", &Row::sequenceResource)
        .Field("barbResource", &Row::barbResource)
        .Field("scrollTopResource", &Row::scrollTopResource)
        .Field("maxFrames", &Row::maxFrames)
        .Field("skipTimeFrames", &Row::skipTimeFrames);
}

void PrestigeVisualDatabase::Describe(engine::Type<PrestigeVisualDatabase>& type) {
    type.Field("rows", &PrestigeVisualDatabase::m_rows);
}

// With several rows of one type the earliest wins. Unknown matches a row whose type was left at
// its default.
const PrestigeVisualDefinition* PrestigeVisualDatabase::GetDefinition(PrestigeType type) const {
    const auto row = std::ranges::find(m_rows, type, &PrestigeVisualDefinition::prestigeType);
    return row == m_rows.end() ? nullptr : &*row;
}

// The empty test comes before the draw, so that an index is not asked for from a range with
// nothing in it.
const PrestigeVisualDefinition* PrestigeVisualDatabase::GetRandomDefinition() const {
    if (m_rows.empty()) {
        return nullptr;
    }
    return &m_rows[engine::CosmeticRandom().Range(0, Count())];
}

} // namespace vusk::game
