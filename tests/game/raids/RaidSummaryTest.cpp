/*
 * Follows what happens after an audit ends: the summary comes up, the chest waits behind it, and
 * the reward is paid even when another popup, a save notice or a sudden stop gets in the way. The
 * tests on the whole game call Start, then StartAudit, then HoldTheAudit to win, and watch which
 * popup is current. One fills the summary by hand to check its texts, and the last uses RaidTest
 * to check the chest loop without any screen.
 */
#include "engine/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "engine/canvas/text/Text.h"
#include "engine/device/IAudioDevice.h"
#include "engine/scene/Node.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidTest.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/summary/RaidSummaryScreen.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// The summary of audits in the whole game.
class RaidSummaryTest : public test::GameTest {
protected:
    // The helpers below fetch their managers without checking them, so they may run only once the
    // app has initialised. A restarted game has to go through this again.
    void Start() {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }

    static SceneTransitionManager& Scenes() { return *ManagerCollection::Get<SceneTransitionManager>(); }

    /// Starts the first audit of the cellars, with four rooms bought.
    static void StartAudit() {
        CurrencyGeneratorGroup& cellars =
            *ManagerCollection::Get<CurrencyGeneratorManager>()->GetCurrencyGeneratorGroup(0);
        for (const auto& room : cellars.Generators()) {
            if (room->Index() < 4) {
                room->SetCount(1, false);
            }
        }
        const auto audits = ManagerCollection::Get<AuditManager>();
        // A fatal assertion inside a helper leaves only the helper, so the calling test carries on
        // after a failure here.
        ASSERT_TRUE(ManagerCollection::Get<RaidManager>()->StartAuditAtEnvironment(
            audits->Raids()->GetDefinitionByStringId("L000_RAID_01"), 0, cellars));
    }

    /// Fells every hero as soon as he has come in, so that the dungeon holds.
    void HoldTheAudit() {
        // The condition does the work as well as the waiting: each time it is polled it fells
        // whoever has come in, until the audit is complete. An audit must already be current, as
        // the pointer is used unchecked.
        m_game.WaitUntil(
            [] {
                const Audit* audit = ManagerCollection::Get<RaidManager>()->GetCurrentAudit();
                if (audit->CurrentState() == Raid::State::Complete) {
                    return true;
                }
                if (const auto& party = audit->Party()) {
                    // Loops over a copy, so that a kill which changes the party's own list cannot
                    // invalidate the iteration.
                    for (const auto& raider : std::vector(party->AliveRaiders())) {
                        // Heroes still waiting to spawn are left for a later poll, after they have
                        // entered.
                        if (raider->CurrentState() != Raider::State::WaitingForSpawn) {
                            raider->Kill();
                        }
                    }
                }
                return false;
            },
            "a held audit", 120);
    }

    template <class T>
    static T& Get(const Popup& popup, std::string_view path) {
        engine::Node* node = popup.GetNode().Find(path);
        // ASSERT cannot be used in a function that returns a value, so a wrong path is only
        // reported here. Callers must name a node that exists and carries a T.
        EXPECT_TRUE(node) << path;
        return *node->GetComponent<T>();
    }
};

TEST_F(RaidSummaryTest, AWonChestIsPaidThoughAnotherPopupTookTheSummarysPlace) {
    Start();
    StartAudit();
    // A popup that opens just as the results are due: the summary's load is refused while it loads.
    ManagerCollection::Get<RaidManager>()->OnRaidAllRaidsFinished.Add(this,
                                                                      [] { Scenes().ShowPopup(PopupType::Settings); });
    bool summaryShown = false;
    // Subscribed before the audit ends, and never reset to false, so even a summary that shows for
    // a moment is remembered.
    Scenes().OnPopupShown.Add(this,
                              [&summaryShown](PopupType type) { summaryShown |= type == PopupType::RaidSummary; });

    HoldTheAudit();
    m_game.WaitUntil([] { return Scenes().CurrentPopupType() == PopupType::ChestSummary; }, "the won chest", 20);
    EXPECT_FALSE(summaryShown);
    EXPECT_GT(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), 0);
    EXPECT_TRUE(ManagerCollection::Get<RaidManager>()->InRewardSequence()) << "until the chest is collected";
}

// A save notice, which comes up by itself, may come up over the summary in the frame in which it was asked for. Once
// the notice is put away, the summary shows the won audit, and its chest waits for it.
TEST_F(RaidSummaryTest, ASummaryThatASaveNoticeCoveredAsItCameUpStillShowsTheAuditBeforeItsChest) {
    Start();
    StartAudit();
    HoldTheAudit();
    // The load is caught while it is still running, because the notice has to be posted before the
    // summary is up.
    m_game.WaitUntil([] { return Scenes().IsLoadInProgress(); }, "the frame in which the summary is asked for", 20);
    Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
    Play("wait-for ErrorMessage/Panel/Buttons/Back\nwait 1");
    // The notice lies on top of the summary, which stays in the stack beneath it instead of being
    // dropped.
    EXPECT_THAT(Scenes().PopupStack(), testing::ElementsAre("RaidSummary", "ErrorMessage"));

    Play("tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nwait 2");
    const auto* screen = Scenes().GetCurrentPopup<RaidSummaryScreen>();
    ASSERT_TRUE(screen) << "the chest waits for the summary";
    EXPECT_TRUE(screen->IsSuccess());
    EXPECT_TRUE(screen->GetNode().Find("Panel/Victory")->IsActive());
    // Closing the summary is what lets the chest through, so the chest screen is awaited only
    // after this.
    Play("back");
    m_game.WaitUntil([] { return Scenes().CurrentPopupType() == PopupType::ChestSummary; }, "the won chest", 20);
}

TEST_F(RaidSummaryTest, AChestWonWhileTheGameStopsUnderItsSummaryIsPaidAtTheNextStart) {
    Start();
    StartAudit();
    HoldTheAudit();
    m_game.WaitUntil([] { return Scenes().CurrentPopupType() == PopupType::RaidSummary; }, "the summary", 20);
    // Read while the summary is still open, since the debt has to be recorded by then to survive
    // the stop that follows.
    const int owed = ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount();
    EXPECT_GT(owed, 0) << "the chest is owed before the summary is closed";

    // The summary is never closed, so the chest can be paid only from what was saved. Managers are
    // fetched anew after this, as those of the stopped game are gone.
    KillAndRestart();
    Start();
    EXPECT_EQ(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), 0) << "paid, and so no longer owed";
    EXPECT_NE(Scenes().CurrentPopupType(), PopupType::ChestSummary) << "paid during the load, without a screen";
}

TEST_F(RaidSummaryTest, ARansackedSummaryShowsTheLossAndTheLegAndKeepsTheBackKeyUntilItHasOpened) {
    Start();
    // Six audits won fill the first leg of five and one mark of the second. That is why mark A1
    // reads 6 and is done, while A2 is not.
    ManagerCollection::Get<AuditManager>()->ForceSetAuditIndexForEnvironment(0, 6);
    Play("open RaidSummary");
    RaidSummaryScreen* screen = Scenes().GetCurrentPopup<RaidSummaryScreen>();
    ASSERT_TRUE(screen);
    // The result is made up, so no fight is needed. Two dead and one alive give 2/3, and 2.5e6
    // lost is shown as 2.50 Million.
    RaidSummaryScreen::Result result;
    result.Alive = 1;
    result.Dead = 2;
    result.CurrencyLost = 2.5e6;
    screen->Populate(result, nullptr);
    // Pressed straight after filling the screen, with no wait, so that the opening is still under
    // way.
    Play("back");
    EXPECT_EQ(Scenes().CurrentPopupType(), PopupType::RaidSummary) << "the back key waits for the opening";
    EXPECT_TRUE(std::ranges::any_of(engine::Global<engine::Playback>().Voices(), [](const engine::Voice& voice) {
        return voice.clip && voice.clip->Name() == "fight/defeat";
    })) << "the defeat is heard";

    // Gives the opening time to finish, after which the same key closes the screen at the end of
    // the test.
    Play("wait 1");
    EXPECT_FALSE(screen->IsSuccess());
    EXPECT_FALSE(screen->GetNode().Find("Panel/Victory")->IsActive());
    EXPECT_EQ(Get<engine::Text>(*screen, "Panel/Ransacked/Body/Defeated").VisibleText(), "Heroes sent packing: 2/3");
    EXPECT_EQ(Get<Vorlan::SmartText>(*screen, "Panel/Ransacked/Body/Lost/Amount").GetText(),
              "-<img=soft/>2.50 Million");
    // The sixth won audit opens the second leg of five.
    EXPECT_EQ(Get<Vorlan::SmartText>(*screen, "Panel/Ransacked/Body/Progress/Marks/A1/Number").GetText(), "6");
    EXPECT_TRUE(screen->GetNode().Find("Panel/Ransacked/Body/Progress/Marks/A1/Done")->IsActive());
    EXPECT_FALSE(screen->GetNode().Find("Panel/Ransacked/Body/Progress/Marks/A2/Done")->IsActive());
    EXPECT_FALSE(screen->GetNode().Find("Panel/Ransacked/Body/FirstAudit")->IsActive());

    Play("back");
    m_game.WaitUntil([] { return Scenes().CurrentPopupType() == PopupType::None; }, "the summary to close");
}

// No defender is placed, so the heroes are bound to get through. Both audits use the same row,
// which leaves the step of the chest loop as the only reason for the chest to change from wooden
// to metallic.
TEST_F(RaidTest, ARansackedAuditStillMovesItsChestLoopOn) {
    BootWithRooms(4);
    Gold().Add(1000, EconomyTracking::Context::Debug);
    const auto row = RaidRow("L000_RAID_02");
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(row, 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    EXPECT_EQ(m_audits->Chests().GetCurrentChestId(*m_raids->GetCurrentAudit(), false), "audit_wooden");
    Fight(90);
    ASSERT_FALSE(m_raids->IsInRaid()) << "the heroes got through and the results were shown";
    // The reward sequence has to be over as well before the next audit is started.
    EXPECT_FALSE(m_raids->InRewardSequence());

    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(row, 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    EXPECT_EQ(m_audits->Chests().GetCurrentChestId(*m_raids->GetCurrentAudit(), false), "audit_metallic");
}

} // namespace
} // namespace vusk::game
