/*
 * Plays the whole game through scripted taps to see a trap on screen, in its room, in an audit and
 * in the store. Scripts go to Play as one command a line, and the tests read the game's own
 * managers between scripts to check what the taps achieved. State carries over from one Play to
 * the next within a test, so a later script starts on the screen where the last one ended.
 * Restarts in the middle of a test show what was saved.
 */
#include "engine/canvas/ScreenReader.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/Profile.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// A trap won, set in the first room by taps, and met by a real audit.
class TrapInGameTest : public test::GameTest {
protected:
    // The currency comes first because the room has to be bought before a defender can be assigned
    // to it. Most taps that open a panel are followed by a wait for something inside it, so the
    // next tap finds its target.
    static constexpr const char* PLACE_THE_ANVIL = R"(wait-ready
wait-gone AppStart/Loading/Back
give SoftCurrency 1e6
win-trap trap-slam
tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button
wait-for Room_0/2D/RoomPurchased/Upgrade/Button
tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign
wait-for DefenderSelect/Panel/Buttons/Done
wait 1
tap DefenderSelect/Panel/Tabs/Tabs/Traps
wait 1
tap DefenderSelect/Panel/Traps/Viewport/Content/Trap0
wait-for CollectableInfo/Panel/Trap/Actions/Assign
tap CollectableInfo/Panel/Trap/Actions/Assign
wait-gone CollectableInfo/Panel
tap DefenderSelect/Panel/Buttons/Done
wait-gone DefenderSelect/Panel
wait 1)";

    // The trap is looked up at each call, so after a restart the tests get the trap of the running
    // game and not one kept from before.
    static std::shared_ptr<Trap> Anvil() {
        return ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
    }
    static Wallet& Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency); }

    /// Whether the charges of the trap card that `card` names lie clear of the card's rarity tag on screen.
    static bool ChargesClearOfRarity(const std::string& card) {
        const std::optional<engine::Rect> charges = engine::ScreenRectOf(drive::FindOne(card + "/Charges/Track"));
        const std::optional<engine::Rect> rarity = engine::ScreenRectOf(drive::FindOne(card + "/Tag"));
        // A node without a screen rectangle makes this false, so a card that isn't on screen can't
        // pass as clear.
        return charges && rarity && !charges->Overlaps(*rarity);
    }
};

TEST_F(TrapInGameTest, ATrapCardShowsItsChargesClearOfItsRarity) {
    Play(R"(wait-ready
wait-gone AppStart/Loading/Back
give SoftCurrency 1e6
win-trap trap-slam
tap Buttons/Monsters
wait-for Tabs/Traps
wait 1
tap Tabs/Traps
wait 1)");
    EXPECT_TRUE(ChargesClearOfRarity("Traps/trap-slam")) << "in the collection";

    // The same game goes on from the collection. The currency given above pays for the room, which
    // must be owned before the picker can be opened.
    Play(R"(tap BottomBar/Content/Buttons/Dungeon
wait 1.5
tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button
wait-for Room_0/2D/RoomPurchased/Upgrade/Button
tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign
wait-for DefenderSelect/Panel/Buttons/Done
wait 1
tap DefenderSelect/Panel/Tabs/Tabs/Traps
wait 1)");
    EXPECT_TRUE(ChargesClearOfRarity("DefenderSelect/Panel/Traps/Viewport/Content/Trap0")) << "in the picker";
}

TEST_F(TrapInGameTest, TheAnvilStandsInItsRoomFiresAtHeroesRunsDryAndIsRefilledForGems) {
    Play(PLACE_THE_ANVIL);
    ASSERT_TRUE(Anvil()->IsAssigned());
    EXPECT_EQ(Anvil()->RoomIndex(), 0);
    Play("expect Room_0/Trap/TrapStand/Slam");

    int shots = 0;
    // The listener has to be in place before the audit starts, or early shots would be missing
    // from the sum of charges below.
    Anvil()->SpecialAttack.Add(this, [&shots] { ++shots; });
    // The tutorial would open the audits by now.
    ManagerCollection::Get<GameAreaManager>()->UnlockArea(GameAreas::PvERaids);
    ASSERT_TRUE(ManagerCollection::Get<AuditManager>()->StartAuditAtEnvironment(0));
    // Decided: its summary then waits for the player.
    m_game.WaitUntil(
        [] {
            const auto raids = ManagerCollection::Get<RaidManager>();
            // The audit is asked for only while a raid is on, since the first half of the
            // condition ends the test of it otherwise.
            return !raids->IsInRaid() || raids->GetCurrentAudit()->CurrentState() == Raid::State::Complete;
        },
        "the audit to end", 120);
    EXPECT_GE(shots, 1);
    // The sum works only if no charge comes back during the audit.
    EXPECT_EQ(Anvil()->Charges(), Anvil()->MaxCharges() - shots) << "one charge a shot";
    EXPECT_EQ(Anvil()->PendingTargets(), 0) << "each shot landed on the figure's damage frame";

    // The room offers the refill once the trap has fallen low; a restart keeps what was spent.
    Play("restart\nwait-ready\nwait-gone AppStart/Loading/Back\nwait 1\nexpect Room_0/Trap/TrapStand/Slam");
    ASSERT_TRUE(Anvil()->IsAssigned());
    // Without a missing charge there would be nothing to refill and the price would be 0.
    ASSERT_LT(Anvil()->Charges(), Anvil()->MaxCharges());
    // The price is read before the gems are given, so that the wallet can be filled with exactly 5
    // more than it.
    const int price = Anvil()->CalculateTotalRechargePrice();
    Play("give PremiumCurrency " + std::to_string(price + 5) +
         "\nwait-for Room_0/2D/RoomPurchased/DefenderStatus/Content/Trap/Button\n"
         "tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Trap/Button\nwait 1");
    EXPECT_EQ(Anvil()->Charges(), Anvil()->MaxCharges());
    // The price follows the seconds still to wait, which go on passing between the reading and the
    // tap, hence the tolerance of 1. The sum also needs a wallet that was empty before.
    EXPECT_NEAR(Gems().Value(), 5, 1) << "the price shown was the price paid";

    Play("restart\nwait-ready\nwait 1");
    EXPECT_EQ(Anvil()->Charges(), Anvil()->MaxCharges()) << "the refill was saved";
}

} // namespace
} // namespace vusk::game
