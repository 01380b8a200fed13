#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Ref.h"
#include "game/audio/SFXAudioKey.h"
#include "game/pvp/factions/Faction.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/ui/Popup.h"

#include <memory>
#include <vector>

namespace vusk::engine {
class Image;
class Sprite;
} // namespace vusk::engine
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Chest;
class LeaderboardEntryPopulator;
class SchoolRankingEntryPopulator;
struct LeaderboardEntry;
class TopEmployeeResult;

/// How the results show one school: its crest and the key of its name.
struct ResultFactionElement {
    static void Describe(engine::Type<ResultFactionElement>& type);

    Faction faction = Faction::Null;
    engine::Asset<engine::Sprite> icon;
    std::string nameKey;
};

/// The results of a finished tournament or special event: for a tournament, first how the schools stood and the
/// chest of the player's school; then the best three and the player's own row with the prize of the tier reached.
class TopEmployeeEventResultPopup final : public Popup {
public:
    static void Describe(engine::Type<TopEmployeeEventResultPopup>& type);

    /// The schools' page, with their result of the event.
    void PopulateSchoolRank(std::shared_ptr<TopEmployeeResult> result, SchoolRankManager::FactionEventResult fer);
    /// The results page; marks the result shown.
    void Populate(std::shared_ptr<TopEmployeeResult> result, bool fromPVEEvent);
    void ContinueClicked();
    void ClaimClicked();
    void ContinueClickedFromSchoolRank();
    void ClaimClickedFromSchoolRank();
    /// The share of a score in the total, in whole percent of a fraction rounded to two places.
    static float ComputedPercentage(int score, int totalScore);
    /// The chest of the school's place in the standings; empty for a place without one.
    static std::string FactionChestForRanking(int ranking);

    /// The k-th view shows the k-th row, and is hidden when the list is shorter.
    static void PopulateTopThree(const std::vector<LeaderboardEntry>& rows,
                                 const std::vector<engine::Ref<LeaderboardEntryPopulator>>& views);
    /// The sounds of the standings as they come in: the index-th of the list, and the fanfare of the player's school
    /// when it is the first.
    void PlayRankingSFX(int index);
    void PlayClanNumberOneSFX();

    bool BackPressed() override;

    /// False until a standings page of this run has been filled, and again while one is being filled.
    static bool HasUpdatedScores() { return s_hasUpdatedScores; }
    Faction WinningFaction() const { return m_winningFaction; }
    const std::string& FactionChestId() const { return m_factionResult.itemRewardCode; }

private:
    void OnEnable() override;
    void OnDisable() override;
    /// A tutorial step that names this popup's code counts as a tutorial completed for the missions.
    void OnTutorialCode(std::string_view id);

    engine::Routine ClaimFactionChestRoutine();
    engine::Routine RevealStandingsRoutine();
    const ResultFactionElement* ElementOf(Faction faction) const;

    static inline bool s_hasUpdatedScores = false;

    std::string m_tutorialCodeCbId = "Tournament_Placer";

    engine::Ref<engine::Node> m_standingsPage;
    engine::Ref<engine::Node> m_resultsPage;
    std::vector<ResultFactionElement> m_factions;
    std::vector<engine::Ref<SchoolRankingEntryPopulator>> m_schoolRank;
    std::vector<SFXAudioKey> m_rankingSFXs;
    /// Seconds between one school's line and the next.
    float m_revealInterval = 0.35F;
    engine::Ref<engine::Image> m_factionChestIcon;
    engine::Ref<Vorlan::SmartText> m_factionChestText;
    engine::Ref<engine::Node> m_standingsContinue;
    engine::Ref<engine::Node> m_standingsClaim;
    engine::Ref<engine::Node> m_resultsContinue;
    engine::Ref<engine::Node> m_resultsClaim;
    engine::Ref<Vorlan::SmartText> m_eventName;
    std::vector<engine::Ref<LeaderboardEntryPopulator>> m_topThree;
    engine::Ref<LeaderboardEntryPopulator> m_localRow;
    engine::Ref<engine::Image> m_prizeChestIcon;
    engine::Ref<Vorlan::SmartText> m_prizeChestText;
    engine::Ref<Vorlan::SmartText> m_tierText;
    engine::Ref<engine::Node> m_prizePanel;

    std::shared_ptr<TopEmployeeResult> m_result;
    SchoolRankManager::FactionEventResult m_factionResult;
    std::shared_ptr<Chest> m_factionChest;
    Faction m_winningFaction = Faction::Null;
    bool m_fromPVEEvent = false;
    bool m_claimingFaction = false;
};

} // namespace vusk::game
