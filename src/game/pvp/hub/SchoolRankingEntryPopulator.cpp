/*
 * Fills one row from the values its caller passes in and, unless the score is NO_SCORE, also hands
 * that score to SchoolRankManager, so showing a row updates the standings too.
 */
#include "game/pvp/hub/SchoolRankingEntryPopulator.h"

#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPHubSchoolRank.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void SchoolRankingEntryPopulator::Describe(engine::Type<SchoolRankingEntryPopulator>& type) {
    type.Field("factionIcon", &SchoolRankingEntryPopulator::m_factionIcon)
        .Field("factionName", &SchoolRankingEntryPopulator::m_factionName)
        .Field("factionScore", &SchoolRankingEntryPopulator::m_factionScore);
}

void SchoolRankingEntryPopulator::Initialize(int score, int totalScore, engine::Asset<engine::Sprite> factionIcon,
                                             std::string_view factionName, Faction faction, bool forceSetUppercat) {
    if (score == NO_SCORE) {
        UIExtensions::SetText(m_factionScore.Get(), "");
    } else {
        // The extra point goes in before the rounding: a share of 33.4 becomes 34.4 with the flag
        // set and shows as 34%, without it as 33%.
        const float share = PVPHubSchoolRank::ComputedPercentage(score, totalScore) + (forceSetUppercat ? 1.0F : 0.0F);
        // The game's texts have no size tag, so the per-cent sign keeps the size of the number.
        UIExtensions::SetText(m_factionScore.Get(), "{0}%", {static_cast<int>(std::lround(share))});
    }
    if (m_factionIcon) {
        m_factionIcon->SetSprite(factionIcon);
    }
    UIExtensions::SetLocalisedText(m_factionName.Get(), factionName);
    // NO_SCORE is -1, a mark and not a result, so it must not reach the standings as if the school
    // had scored it.
    if (score != NO_SCORE) {
        if (const auto standings = SchoolRankManager::Instance()) {
            standings->SetFactionScore(static_cast<int>(faction), score);
        }
    }
}

} // namespace vusk::game
