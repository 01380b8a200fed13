#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"

#include <string_view>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine

namespace vusk::game {

/// One school's line on the results of a tournament: its crest, its name and its share of the points.
class SchoolRankingEntryPopulator final : public engine::Component {
public:
    /// The mark of a caller that has no scores to show.
    static constexpr int NO_SCORE = -1;

    static void Describe(engine::Type<SchoolRankingEntryPopulator>& type);

    /// With `forceSetUppercat` the leader's share gains the point that makes the shares come to 100.
    void Initialize(int score, int totalScore, engine::Asset<engine::Sprite> factionIcon, std::string_view factionName,
                    Faction faction, bool forceSetUppercat);

private:
    engine::Ref<engine::Image> m_factionIcon;
    engine::Ref<Vorlan::SmartText> m_factionName;
    engine::Ref<Vorlan::SmartText> m_factionScore;
};

} // namespace vusk::game
