#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/hub/PVPHubRaidingTab.h"
#include "game/pvp/hub/PVPHubSchoolRank.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/settings/SettingsTab.h"
#include "support/GameTest.h"
#include "vorlan/storage/SaveNotices.h"

#include <functional>
#include <gmock/gmock.h>
#include <ostream>

// Views that a routine asks for and then fills or waits on, met by a save notice that comes up over them in the very
// frame in which they came up: once the notice is put away, each is as its routine left it.

namespace vusk::game {
namespace {

using testing::ElementsAre;

SceneTransitionManager& Scenes() {
    return *ManagerCollection::Get<SceneTransitionManager>();
}

class CoveredViewTest;

struct Covered {
    const char* name;
    PopupType view;
    const char* scene;
    /// Brings the game to where the routine is started, then starts it.
    std::function<void(CoveredViewTest&)> prepare;
    std::function<void(CoveredViewTest&)> ask;
    /// Once the notice has gone, the view is on top again.
    std::function<void(CoveredViewTest&)> check;
};

void PrintTo(const Covered& covered, std::ostream* out) {
    *out << covered.name;
}

class CoveredViewTest : public test::GameTest, public testing::WithParamInterface<Covered> {
public:
    using GameTest::Play;

    /// The hub of the tournaments, past the choice of a school that greets its first visit.
    PVPHubPopupNew& OpenHub() {
        Play("unlock PvPRaids\ntap Buttons/Raids\nwait-for PvPHub/Page\nwait-for FactionSelect/Panel/Stage\nback\n"
             "wait-gone FactionSelect\nwait 1");
        PVPHubPopupNew* hub = Scenes().GetCurrentPopup<PVPHubPopupNew>();
        EXPECT_NE(hub, nullptr);
        // With no tournament the hub shows a page that says so; the tabs lie on the main page.
        hub->OpenPage(PVPHubPopupNew::PageType::Main);
        return *hub;
    }

    template <class T>
    static T* InHub() {
        const PVPHubPopupNew* hub = Scenes().GetCurrentPopup<PVPHubPopupNew>();
        return hub ? hub->GetNode().GetComponentInChildren<T>(engine::Search::All) : nullptr;
    }

    static SettingsTab* Settings() {
        const SettingsPopup* settings = Scenes().GetCurrentPopup<SettingsPopup>();
        return settings ? settings->GetNode().GetComponentInChildren<SettingsTab>(engine::Search::All) : nullptr;
    }

    /// Posts a save notice as the view comes up, so that the notice comes up over it before the routine that asked
    /// for the view looks for it.
    void CoverAsItComesUp(PopupType view) {
        Scenes().OnPopupShown.Add(this, [this, view](PopupType type) {
            if (type == view) {
                Scenes().OnPopupShown.RemoveAll(this);
                Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
            }
        });
    }
};

TEST_P(CoveredViewTest, AViewThatASaveNoticeCoveredAsItCameUpIsFilledAndWaitedForOnceTheNoticeHasGone) {
    const Covered& covered = GetParam();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    covered.prepare(*this);
    CoverAsItComesUp(covered.view);
    covered.ask(*this);
    Play("wait-for ErrorMessage/Panel/Buttons/Back\nwait 1");
    const std::vector<std::string> stack = Scenes().PopupStack();
    ASSERT_GE(stack.size(), 2U);
    EXPECT_THAT(std::vector(stack.end() - 2, stack.end()), ElementsAre(covered.scene, "ErrorMessage"));

    Play("tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nwait 1");
    ASSERT_EQ(Scenes().CurrentPopupType(), covered.view);
    covered.check(*this);
}

const Covered COVERED[] = {
    {"ARoomsDefenderChoice", PopupType::DefenderSelect, "DefenderSelect",
     [](CoveredViewTest& test) {
         test.Play("adopt rare_troll\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
                   "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\nwait 1");
     },
     [](CoveredViewTest& test) { test.Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign"); },
     [](CoveredViewTest&) {
         const auto* choice = Scenes().GetCurrentPopup<DefenderSelection>();
         ASSERT_TRUE(choice);
         EXPECT_TRUE(choice->IsSelecting()) << "the choice was opened for the room";
     }},
    {"ASchoolRankPrize", PopupType::SchoolRankRewards, "SchoolRankRewards",
     [](CoveredViewTest& test) { test.OpenHub()._TabPressed(3); },
     [](CoveredViewTest&) { CoveredViewTest::InHub<PVPHubSchoolRank>()->ShowPrizeContents(2); },
     [](CoveredViewTest& test) { test.Play("expect-exactly SchoolRankRewards/Panel/Ribbon/Title \"2nd Place\""); }},
    {"TheDefenceResults", PopupType::PvPDefenseResults, "PvPDefenseResults",
     [](CoveredViewTest& test) {
         test.OpenHub();
         // The raiding tab's daily offers are asked of a server that this game does not reach.
         test.Play("wait-for RequestFailed/Dialog/Panel/Buttons/Back\ntap RequestFailed/Dialog/Panel/Buttons/Back\n"
                   "wait-gone RequestFailed/Dialog\nwait 1");
     },
     [](CoveredViewTest&) { CoveredViewTest::InHub<PVPHubRaidingTab>()->_CollectDefenseResultsClicked(); },
     [](CoveredViewTest& test) {
         const auto* tab = CoveredViewTest::InHub<PVPHubRaidingTab>();
         EXPECT_TRUE(tab->IsShowingDefenseResults()) << "the tab waits until the results are collected";
         Scenes().CurrentPopup()->Close();
         test.Play("wait-gone PvPDefenseResults\nwait 1");
         EXPECT_FALSE(tab->IsShowingDefenseResults());
     }},
    {"TheSettingsThanksForARestore", PopupType::ThankYou, "ThankYou",
     [](CoveredViewTest& test) { test.Play("tap TopBar/Settings\nwait-for Links/Language\nwait 1"); },
     [](CoveredViewTest&) { CoveredViewTest::Settings()->OnRestore(); },
     [](CoveredViewTest& test) {
         // It was shown, so a second restore while the settings stay open thanks no more.
         test.Play("back\nwait-gone ThankYou\nwait 1");
         CoveredViewTest::Settings()->OnRestore();
         test.Play("wait 3");
         EXPECT_THAT(Scenes().PopupStack(), ElementsAre("Settings"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Views, CoveredViewTest, testing::ValuesIn(COVERED),
                         [](const auto& info) { return std::string(info.param.name); });

// The level-up after the last attack may come up just as the player asks for the next, when no more keys can be
// earned: the question whether to attack all the same waits for it, rather than let the attack go on unasked.
TEST_F(CoveredViewTest, TheKeyQuestionThatAnotherLoadRefusedIsAskedOnceThatLoadIsOver) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    OpenHub();
    EnergyManager& energy = *ManagerCollection::Get<EnergyManager>();
    energy.AddKeys(energy.KeysRemaining());
    ASSERT_FALSE(energy.CanEarnMoreKeys());
    ASSERT_EQ(Scenes().ShowPopup(PopupType::PlayerLeveledUp), SceneTransitionManager::ShowPopupResult::Shown);
    InHub<PVPHubRaidingTab>()->_StartRaidClicked();
    Play("wait-for EnergyPurchase/Panel\nwait 1");
    EXPECT_THAT(Scenes().PopupStack(), ElementsAre("PlayerLeveledUp", "EnergyPurchase"));
}

} // namespace
} // namespace vusk::game
