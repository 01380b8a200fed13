/*
 * Opens the missions popup in the running game and checks that the calendar's day tiles agree with
 * the reward data behind them. SetUp drives the game to the popup by a script, and the small
 * helpers then read a tile's picture and headline straight from the scene nodes. The test walks
 * the current calendar's row through the chest and reward managers and compares what each tile
 * shows with what that day's chest pays.
 */
#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/rewards/missions/views/MissionsPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

namespace vusk::game {
namespace {

/// The calendar's tiles, as a new player first sees them.
class DailyLoginScreenTest : public test::GameTest {
protected:
    // The script waits for the start screen to go before it taps, and for the first day's Ready
    // node before any test reads a tile, because Tile looks the nodes up without checking for
    // them.
    void SetUp() override {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap BottomBar/Content/Buttons/Missions\n"
             "wait-for Mission/Panel/Body/Daily/Week/Day1/Face/Ready\nwait 0.5");
    }

    // Days count from 1 here, as in the node names, while the calendar's Rewards() counts from 0.
    // The popup has to be open when this is called.
    static const engine::Node& Tile(int day) {
        const auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<MissionsPopup>();
        return *popup->GetNode().Find("Panel/Body/Daily/Week/Day" + std::to_string(day) + "/Face");
    }
    // A missing sprite gives an empty name, so the comparison fails with a readable message.
    static std::string Picture(int day) {
        const auto& sprite = Tile(day).Find("Chest")->GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->Name() : std::string();
    }
    /// The headline line that shows, or empty.
    static std::string Line(int day) {
        // The first active child decides, even when it holds no text.
        for (const engine::Node* line : Tile(day).Find("Reward")->Children()) {
            if (line->IsActive()) {
                const auto* text = line->GetComponentInChildren<Vorlan::SmartText>();
                return text ? text->GetText() : std::string();
            }
        }
        return {};
    }
};

TEST_F(DailyLoginScreenTest, EachDayShowsWhatItsChestGivesAboveAllAndTheLastDayItsMystery) {
    const auto row = ManagerCollection::Get<DailyLoginManager>()->CurrentCalendarDefinition();
    ASSERT_TRUE(row);
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    int gemDays = 0;
    int monsterDays = 0;
    const auto lower = [](std::string text) {
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold in non-ASCII text.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string mystery = Vorlan::Localisation::Translate("DAILY_LOGIN_MYSTERY_CHEST");
    // The loop stops before the last day, whose gift box hides its contents and is checked on its
    // own below.
    for (int day = 1; day < DailyLoginManager::MAX_REWARD_DAYS; ++day) {
        const auto chest = chests->GetChestDefinition(row->Rewards()[day - 1]);
        const auto reward = rewards->FindReward(chest->RewardID());
        SCOPED_TRACE(row->Rewards()[day - 1]);
        if (reward->PremiumCurrencyMin() >= 1) {
            ++gemDays;
            EXPECT_EQ(Picture(day), "ui/icons/gems");
            // The leading space keeps a wrong amount from passing: a line ending in 15 would end
            // with "5", but not with " 5".
            EXPECT_THAT(Line(day), testing::EndsWith(" " + std::to_string(reward->PremiumCurrencyMin())));
        } else {
            ++monsterDays;
            EXPECT_EQ(Picture(day), "chests/wooden/closed") << "common monsters come in the wooden chest's picture";
            EXPECT_EQ(Line(day), mystery) << "a day of collectables names their kind, not an amount";
            EXPECT_THAT(lower(LocalisationStrings::GetFullChestName(chest->Type(), chest->GetChestMode())),
                        testing::HasSubstr(lower(mystery)))
                << "the chest opens under the name that its day gave it";
        }
    }
    // Both counts must be above zero, or a calendar of one kind would pass without testing the
    // other branch.
    EXPECT_GT(gemDays, 0);
    EXPECT_GT(monsterDays, 0);
    EXPECT_EQ(Picture(DailyLoginManager::MAX_REWARD_DAYS), "chests/giftbox/closed");
}

} // namespace
} // namespace vusk::game
