/*
 * Shows each school's share of the total score as a bar that fills up, with the prize for its
 * place beside it. Initialise copies the standings into the lines, and AnimateSliders starts one
 * routine per line and then places the prizes. Showing the tab replays the filling, and hiding it
 * sets the bars back to zero. Shares are rounded to whole percents, so the uppercat line may get
 * one point more to make up a sum below 100. Two further actions open popups about the prizes.
 */
#include "game/pvp/hub/PVPHubSchoolRank.h"

#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/pvp/hub/SchoolRankPopup.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cfenv>
#include <cmath>

namespace vusk::game {
namespace {

/// The bars wait this long after the tab shows before they move.
constexpr double SLIDER_DELAY = 0.3;

} // namespace

void PVPHubSchoolRank::SchoolRankItems::Describe(engine::Type<SchoolRankItems>& type) {
    type.Base<SchoolRankManager::SchoolRankItems>()
        .Field("prizeParent", &SchoolRankItems::prizeParent)
        .Field("progressBar", &SchoolRankItems::progressBar)
        .Field("star", &SchoolRankItems::star)
        .Field("underdogText", &SchoolRankItems::underdogText)
        .Field("percentText", &SchoolRankItems::percentText);
}

void PVPHubSchoolRank::SchoolRankItems::ResetProgress() const {
    if (engine::Slider* bar = progressBar.Get()) {
        bar->SetRange(0, 100);
        bar->SetValueWithoutNotice(0);
    }
    UIExtensions::SetText(percentText.Get(), "0%");
}

void PVPHubSchoolRank::Describe(engine::Type<PVPHubSchoolRank>& type) {
    type.Base<PVPTabContent>()
        .Field("schoolRankItems", &PVPHubSchoolRank::m_schoolRankItems)
        .Field("prizes", &PVPHubSchoolRank::m_prizes)
        .Action("ShowPrizes", &PVPHubSchoolRank::ShowPrizes)
        .Action("ShowPrizeContents", &PVPHubSchoolRank::ShowPrizeContents);
}

// Gives the share in whole percents: 1 of 3 gives 33, 1 of 8 is 12.5 and gives 12, and 3 of 8 is
// 37.5 and gives 38. The cast to double keeps the fraction that an integer division would drop. A
// total of zero returns early instead of dividing.
float PVPHubSchoolRank::ComputedPercentage(int score, int total) {
    if (total == 0) {
        return 0;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double share = std::nearbyint(static_cast<double>(score) / total * 100) / 100;
    return static_cast<float>(share) * 100;
}

// Tells whether rounding has lost something. Scores of 1, 1 and 1 give 33 each, which makes 99, so
// the answer is true; 2, 1 and 1 give 50, 25 and 25, so it is false.
bool PVPHubSchoolRank::NeedsForcing(const std::vector<int>& scores) {
    int total = 0;
    for (const int score : scores) {
        total += score;
    }
    float sum = 0;
    for (const int score : scores) {
        sum += ComputedPercentage(score, total);
    }
    return sum < 100;
}

void PVPHubSchoolRank::Initialise() {
    ResetSliders();
    const auto standings = SchoolRankManager::Instance();
    if (!standings) {
        return;
    }
    // Lines are matched by school, not by position. Only the standing's values are copied, which
    // leaves the line's own widgets untouched.
    for (SchoolRankItems& line : m_schoolRankItems) {
        const SchoolRankManager::SchoolRankItems standing = standings->GetFactionCopy(line.faction);
        line.score = standing.score;
        line.isUnderdog = standing.isUnderdog;
        line.isUppercat = standing.isUppercat;
        line.ranking = standing.ranking;
    }
    // A hidden tab only stores the values; ToggleVisiblity starts the bars when it is shown.
    if (IsVisible()) {
        AnimateSliders();
    }
}

void PVPHubSchoolRank::ToggleVisiblity(bool visible) {
    // The base call runs first, because AnimateSliders tests whether the node is active and should
    // see the state that this call leaves.
    PVPTabContent::ToggleVisiblity(visible);
    if (visible) {
        AnimateSliders();
    } else {
        ResetSliders();
    }
}

void PVPHubSchoolRank::ResetSliders() {
    for (const SchoolRankItems& line : m_schoolRankItems) {
        line.ResetProgress();
    }
}

void PVPHubSchoolRank::AnimateSliders() {
    if (!GetNode().IsActive()) {
        return;
    }
    // Ends fills that are still running, so that two routines never drive the same bar.
    StopAllRoutines();
    const auto standings = SchoolRankManager::Instance();
    const int total = standings ? standings->TotalFactionScores() : 0;
    std::vector<int> scores;
    for (const SchoolRankItems& line : m_schoolRankItems) {
        scores.push_back(line.score);
    }
    const bool short100 = NeedsForcing(scores);
    for (std::size_t i = 0; i < m_schoolRankItems.size(); ++i) {
        // Only the uppercat line gets the missing point: 33, 33 and 33 become 34, 33 and 33.
        StartRoutine(AnimateSlider(i, total, short100 && m_schoolRankItems[i].isUppercat));
    }
    ChangeRewardsOrder();
}

// Fills one bar over several frames. The line is passed as an index and checked after the delay,
// when the list is first used.
engine::Routine PVPHubSchoolRank::AnimateSlider(std::size_t line, int total, bool force) {
    if (total == 0) {
        co_return;
    }
    co_await engine::Seconds(SLIDER_DELAY);
    if (line >= m_schoolRankItems.size()) {
        co_return;
    }
    const SchoolRankItems& item = m_schoolRankItems[line];
    engine::Slider* bar = item.progressBar.Get();
    if (!bar) {
        co_return;
    }
    bar->SetRange(0, 100);
    bar->SetValueWithoutNotice(0);
    // The target is fixed here, so a score changed during the fill shows only at the next start.
    const float target = ComputedPercentage(item.score, total) + (force ? 1.0F : 0.0F);
    while (std::abs(bar->Value() - target) > 0.01F) {
        // A step of one a frame, never past the target, so that a share with a fraction settles too.
        const float step = std::min(1.0F, std::abs(target - bar->Value()));
        bar->SetValueWithoutNotice(bar->Value() + (target > bar->Value() ? step : -step));
        UIExtensions::SetText(item.percentText.Get(), "{0}%", {static_cast<int>(std::lround(bar->Value()))});
        co_await engine::NextFrame();
    }
    // The loop stops within 0.01 of the target, and this sets the exact value. It also writes the
    // text when the target is 0 and the loop never runs.
    bar->SetValueWithoutNotice(target);
    UIExtensions::SetText(item.percentText.Get(), "{0}%", {static_cast<int>(std::lround(target))});
}

// Moves the existing prize pictures between the lines instead of making new ones. If two lines
// share a ranking, the later one ends up with the picture.
void PVPHubSchoolRank::ChangeRewardsOrder() {
    const auto standings = SchoolRankManager::Instance();
    const float bonus = standings ? standings->UnderdogBonus() : 10;
    for (const SchoolRankItems& line : m_schoolRankItems) {
        UIExtensions::SetVisible(line.star, line.isUppercat);
        UIExtensions::SetVisible(line.underdogText, line.isUnderdog);
        if (line.isUnderdog) {
            UIExtensions::SetLocalisedText(line.underdogText.Get(), "PVP_UNDERDOG_BONUS",
                                           {static_cast<int>(std::lround(bonus))});
        }
        // Places count from 1 and the list from 0, so place 1 takes m_prizes[0]. A ranking of 0
        // means no place and is ruled out before the index -1 could be used.
        const int prize = line.ranking - 1;
        if (line.ranking != 0 && prize < static_cast<int>(m_prizes.size()) && m_prizes[prize] && line.prizeParent) {
            engine::Node& picture = *m_prizes[prize];
            picture.SetParent(line.prizeParent.Get());
            if (auto* rect = picture.GetComponent<engine::RectTransform>()) {
                // Centres the picture on its new parent's anchor, whatever offset it had under the
                // old one.
                rect->SetAnchoredPosition({0, 0});
            }
        }
    }
}

// Changes only the stored score. The bars follow at the next AnimateSliders, and Initialise
// overwrites the value from the standings.
void PVPHubSchoolRank::SetFactionScore(int factionId, int score) {
    for (SchoolRankItems& line : m_schoolRankItems) {
        if (static_cast<int>(line.faction) == factionId) {
            line.score = score;
        }
    }
}

std::string PVPHubSchoolRank::PrizeChestOf(int place) {
    switch (place) {
    case 1: return "showdown_chest_faction_hyper_1";
    case 2: return "showdown_chest_faction_mega_2";
    case 3: return "showdown_chest_faction_super_3";
    default: return "";
    }
}

void PVPHubSchoolRank::ShowPrizes(int id) {
    const std::string chestId = PrizeChestOf(id);
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (chestId.empty() || !chests) {
        return;
    }
    // The chest is made only for display and is handed over to the popup, so this method must not
    // use it after the move.
    if (auto chest = chests->MakeChest(chestId)) {
        ChestInfoPopup::ShowPopup(*this, std::move(chest), ChestInfoDisplayType::InfoOnly, {}, nullptr, false);
    }
}

void PVPHubSchoolRank::ShowPrizeContents(int id) {
    StartRoutine(OpenPrizeContents(id));
}

// The popup can take the id only once it exists, hence the wait for the load. If no
// SchoolRankPopup comes back, the cast gives null and nothing more happens.
engine::Routine PVPHubSchoolRank::OpenPrizeContents(int id) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::SchoolRankRewards, loaded);
    // Wherever it lies: a view that came by itself in the same frame may lie over it.
    if (auto* popup = dynamic_cast<SchoolRankPopup*>(loaded.Get())) {
        popup->Initialize(id);
    }
}

} // namespace vusk::game
