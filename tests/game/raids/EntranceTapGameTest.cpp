#include "game/app/managers/ManagerCollection.h"
#include "game/raids/Audit.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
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
         "adopt rare_troll\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\n"
         "tap Room_1/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_1/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 200 270 555 0.3\n"
         "wait 1\n"
         "tap Room_2/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_2/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 400 270 650 0.3\n"
         "wait 1\n"
         "tap Room_3/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_3/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 750 270 250 0.3\n"
         "drag 270 750 270 250 0.3\n"
         "drag 270 750 270 250 0.3\n"
         "wait 1\n"
         "tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\n"
         "wait-for DefenderSelect/Panel/Buttons/Done\n"
         "wait 1\n"
         "tap DefenderSelect/Panel/Staff/Viewport/Content/Defender0\n"
         "wait-for CollectableInfo/Panel/Monster/Actions/Assign\n"
         "tap CollectableInfo/Panel/Monster/Actions/Assign\n"
         "wait-gone CollectableInfo/Panel\n"
         "tap DefenderSelect/Panel/Buttons/Done\n"
         "wait-gone DefenderSelect/Panel\n"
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
