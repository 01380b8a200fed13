#pragma once

#include "engine/scene/Ref.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPTabContent.h"

#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::engine {
class Slider;
}

namespace vusk::game {

/// The hub's school-rank tab: a bar for each school's share of the points, a star on the leader, the underdog's bonus
/// and the prize of each place beside the school that holds it.
class PVPHubSchoolRank final : public PVPTabContent {
public:
    /// One school's line, which holds a copy of its standing.
    struct SchoolRankItems : SchoolRankManager::SchoolRankItems {
        static void Describe(engine::Type<SchoolRankItems>& type);

        engine::Ref<engine::Node> prizeParent;
        engine::Ref<engine::Slider> progressBar;
        engine::Ref<engine::Node> star;
        engine::Ref<Vorlan::SmartText> underdogText;
        /// The share, written as the bar moves.
        engine::Ref<Vorlan::SmartText> percentText;

        void ResetProgress() const;
    };

    static void Describe(engine::Type<PVPHubSchoolRank>& type);

    /// A school's share of `total`, in per cent: the share rounded to two decimals, ties to even.
    static float ComputedPercentage(int score, int total);
    /// Whether the leader gets a point more so that the shares come to 100.
    static bool NeedsForcing(const std::vector<int>& scores);

    void Initialise() override;
    void ToggleVisiblity(bool visible) override;
    void ShowPrizes(int id);
    void ShowPrizeContents(int id);
    void SetFactionScore(int factionId, int score);

    const std::vector<SchoolRankItems>& Lines() const { return m_schoolRankItems; }
    /// The chest that a place pays; empty for a place without one.
    static std::string PrizeChestOf(int place);

private:
    void AnimateSliders();
    void ResetSliders();
    void ChangeRewardsOrder();
    engine::Routine AnimateSlider(std::size_t line, int total, bool force);
    engine::Routine OpenPrizeContents(int id);

    std::vector<SchoolRankItems> m_schoolRankItems;
    std::vector<engine::Ref<engine::Node>> m_prizes;
};

} // namespace vusk::game
