/*
 * Drives the raid controls of the debug menu by script and compares what they do with the state of
 * the raid managers. The tests cover starting an audit at a chosen location, the label describing
 * the running audit, and the upper end of the location index. Expected ids and limits are asked of
 * the managers, so changed game data does not break them.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidDefinition.h"
#include "game/raids/RaidManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class RaidingTabTest : public test::GameTest {};

TEST_F(RaidingTabTest, AnAuditStartsAtTheLocationAndSequenceTypedAndTheMenuMakesWayForIt) {
    // Room 0 is bought first, since that is the location where the audit is to start.
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\ndebug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Raids\n"
         "wait 1\ntap DebugMenu/Panel/Tabs/Raids\n"
         // The location stays within the locations there are, and -1 leaves it to the schedule.
         "tap Raids/Viewport/Content/Location/Less\ntap Raids/Viewport/Content/Location/Less\n"
         "expect-exactly Raids/Viewport/Content/Location/Index -1\ntap Raids/Viewport/Content/Location/More\n"
         "expect-exactly Raids/Viewport/Content/Location/Index 0\n");
    // Nothing may be running here beforehand, or the check after the tap would not prove that the
    // button started it.
    EXPECT_FALSE(ManagerCollection::Get<RaidManager>()->EnvironmentIsBeingRaided(0));
    Play("tap Raids/Viewport/Content/Sequence/Start\nwait-gone DebugMenu/Panel\nwait 1");
    // The cast gives null both when there is no raid and when the raid is of another kind, so
    // either one fails.
    EXPECT_TRUE(dynamic_cast<Audit*>(ManagerCollection::Get<RaidManager>()->GetRaidInEnvironment(0)));
}

TEST_F(RaidingTabTest, TheRaidLabelNamesTheRunningAuditAndTheChestItWouldPay) {
    // Unlike the test above, this one leaves the location as the tab first shows it and still
    // expects the audit in environment 0.
    Play(
        "wait-ready\nwait-gone AppStart/Loading/Back\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
        "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\ndebug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Raids\n"
        "wait 1\ntap DebugMenu/Panel/Tabs/Raids\ntap Raids/Viewport/Content/Sequence/Start\nwait-gone DebugMenu/Panel\n"
        "wait 1");
    const auto* audit = dynamic_cast<Audit*>(ManagerCollection::Get<RaidManager>()->GetRaidInEnvironment(0));
    ASSERT_TRUE(audit && audit->Definition());
    const std::string chest = ManagerCollection::Get<AuditManager>()->Chests().GetCurrentChestId(*audit, false);
    // With an empty id the script below would look for a bare "ChestID: ", which says nothing
    // about the chest.
    ASSERT_FALSE(chest.empty()) << "the first audit pays a chest";
    // Starting the audit closed the menu, so it has to be opened again before the Tools tab can be
    // tapped.
    Play("key F12\nwait-for DebugMenu/Panel/Tabs/Tools\nwait 1\ntap DebugMenu/Panel/Tabs/Tools\nwait 1\n"
         "scroll-to Tools/Viewport/Content/Raid\nexpect Tools/Viewport/Content/Raid \"RaidID: " +
         audit->Definition()->ID() + "\"\nexpect Tools/Viewport/Content/Raid \"ChestID: " + chest + "\"");
}

TEST_F(RaidingTabTest, TheLocationStopsAtTheLastOne) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ndebug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Raids\n"
         "wait 1\ntap DebugMenu/Panel/Tabs/Raids");
    // Forty taps are meant to overshoot: with 10 groups the index would stop at 9 and the
    // remaining taps would change nothing. Should there ever be more than 40 groups, the loop must
    // grow with them.
    for (int step = 0; step < 40; ++step) {
        Play("tap Raids/Viewport/Content/Location/More");
    }
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    // Locations are counted from 0, so the last index is one less than the number of groups.
    Play("expect-exactly Raids/Viewport/Content/Location/Index " +
         std::to_string(generators->MaxGeneratorGroups() - 1));
}

} // namespace
} // namespace vusk::game
