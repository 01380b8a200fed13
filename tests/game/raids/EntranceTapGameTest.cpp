#include "game/app/managers/ManagerCollection.h"
#include "game/raids/Audit.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "support/DungeonScripts.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// Taps on the ground before the tower, in the whole game.
class EntranceTapGameTest : public test::GameTest {};

// The first hero of an audit gathers before the first room; a tap on the ground there hurts him, as one in a room
// would.
TEST_F(EntranceTapGameTest, AHeroGatheringAtTheEntranceIsHurtByATap) {
    // Four rooms bought, a troll on duty in the first, and the view on the first room and the entrance below it.
    Play("wait-ready\n"
         "wait-gone AppStart/Loading/Back\n"
         "give SoftCurrency 1e9\n"
         "adopt rare_troll\n" +
         test::scripts::BUY_FOUR_ROOMS + test::scripts::GUARD_FIRST_ROOM +
         "wait 1\n"
         "wait-for Entrance/Attackers/Raider0 120\n"
         "wait 0.3");
    const Audit* audit = ManagerCollection::Get<RaidManager>()->GetCurrentAudit();
    ASSERT_NE(audit, nullptr);
    const auto hero = audit->Party()->AliveRaiders().front();
    ASSERT_EQ(hero->RoomIndex(), -1) << "still before the first room";
    const int before = hero->Health();

    Play("tap 170 880\nwait 0.05");
    EXPECT_LT(hero->Health(), before);
}

} // namespace
} // namespace vusk::game
