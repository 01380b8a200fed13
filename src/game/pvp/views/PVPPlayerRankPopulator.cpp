#include "game/pvp/views/PVPPlayerRankPopulator.h"

#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void PVPPlayerRankPopulator::Describe(engine::Type<PVPPlayerRankPopulator>& type) {
    type.Field("contentContainer", &PVPPlayerRankPopulator::m_contentContainer)
        .Field("rankedContainer", &PVPPlayerRankPopulator::m_rankedContainer)
        .Field("unrankedContainer", &PVPPlayerRankPopulator::m_unrankedContainer)
        .Field("rankNumberText", &PVPPlayerRankPopulator::m_rankNumberText)
        .Field("rankNameAndRangeText", &PVPPlayerRankPopulator::m_rankNameAndRangeText)
        .Field("unrankedKey", &PVPPlayerRankPopulator::m_unrankedKey);
}

void PVPPlayerRankPopulator::OnCreate() {
    m_leaderboard = ManagerCollection::Get<LeaderboardEventManager>();
    if (m_leaderboard) {
        m_leaderboard->OnUserScoreChanged.Add(this, &PVPPlayerRankPopulator::OnUserScoreChanged);
    }
    Populate();
}

void PVPPlayerRankPopulator::OnDestroy() {
    if (m_leaderboard) {
        m_leaderboard->OnUserScoreChanged.RemoveAll(this);
    }
}

void PVPPlayerRankPopulator::OnUserScoreChanged(int /*tier*/, int /*rank*/) {
    Populate();
}

void PVPPlayerRankPopulator::Populate() {
    UIExtensions::Show(m_contentContainer);
    const LeaderboardEventManager* tournaments = m_leaderboard.Get();
    const LeaderboardEntry* entry = tournaments ? &tournaments->UserScore() : nullptr;
    const auto event = tournaments ? tournaments->CurrentEvent() : nullptr;
    const bool ranked = entry && event && entry->EventID > 0 && entry->rank >= 0 && entry->EventID == event->ID;
    UIExtensions::SetVisible(m_rankedContainer, ranked);
    UIExtensions::SetVisible(m_unrankedContainer, !ranked);
    // The line has a localiser for the invitation, which would write it back over a tier whenever the tab comes back:
    // it stands aside while the player is ranked.
    if (!ranked) {
        UIExtensions::SetKeyedText(m_rankNameAndRangeText.Get(), "PVP_HUB_ATTACK_TO_COMPETE");
        return;
    }
    // Numbers are written the way of the player's language, as the boards write them, whatever the device's settings.
    UIExtensions::SetText(m_rankNumberText.Get(), "#" + NumberFormatter::ToStringStandard(entry->rank));
    const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(*entry);
    if (!tier) {
        // Beside a rank the invitation would say the opposite; no tier is no line.
        UIExtensions::SetPlainText(m_rankNameAndRangeText.Get(), "");
        return;
    }
    const std::string name = Vorlan::Localisation::Translate(LocalisationStrings::GetTournamentTierName(tier->ID));
    UIExtensions::SetPlainText(
        m_rankNameAndRangeText.Get(),
        Vorlan::Localisation::TranslateWithParameter("PVP_TIER_DESCRIPTION_ALT", {name, tier->MinRank, tier->MaxRank}));
}

} // namespace vusk::game
