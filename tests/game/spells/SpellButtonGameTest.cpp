/*
 * Plays the real game through scripted taps and waits to check the spell button of a placed
 * defender: it shows ready, casts on a tap, charges, fills again and works after a restart. The
 * helper has to run first, since it buys the room and puts the monster there. The script drives
 * the screen, while the cool-down is read straight from the defender's active spell.
 */
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/spells/views/SpellButton.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// A candle monster, whose flare the player casts by hand, standing in the first room of the real game.
class SpellButtonGameTest : public test::GameTest {
protected:
    // The test appends /Face/Ready to this path to ask whether the button shows the spell as
    // ready.
    static constexpr const char* BUTTON = "Room_0/2D/RoomPurchased/DefenderStatus/Content/Portrait/Spell";

    std::shared_ptr<Defender> BuyTheFirstRoomAndPlaceTheCandle() {
        Play("wait-ready\n"
             "wait-gone AppStart/Loading/Back\n"
             "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
             "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\n");
        ManagerCollection::Get<GameAreaManager>()->UnlockArea(GameAreas::RoomDefenders);
        auto candle = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("nuf_common_candle");
        candle->Adopt();
        ManagerCollection::Get<DefenseSetupManager>()
            ->GetDefenseSetup(DefenseSetupType::OwnAuditDefense)
            ->AssignCharacter(candle.get(), 0, 0);
        return candle;
    }
};

TEST_F(SpellButtonGameTest, TheRingFillsAndATapCastsOnce) {
    const auto candle = BuyTheFirstRoomAndPlaceTheCandle();
    Play(std::string("wait-for ") + BUTTON + "/Face/Ready\n");
    m_game.Screenshot("SpellButtonReady.png");

    Play(std::string("tap ") + BUTTON + "\nwait 0.1\n");
    const ISpell& flare = candle->ActiveSpell();
    // A cast sets the remaining time to the full cool-down; the 0.5 leaves room for the 0.1
    // seconds waited and for the frames the script takes.
    EXPECT_NEAR(flare.RemainingCooldown(), flare.TotalCooldown(), 0.5) << "the tap began the cool-down";
    Play(std::string("expect-no ") + BUTTON +
         "/Face/Ready\n"
         "tap " +
         BUTTON + "\n");
    EXPECT_NEAR(flare.RemainingCooldown(), flare.TotalCooldown(), 0.5) << "a second tap while it charges casts nothing";

    Play("wait 5\n");
    m_game.Screenshot("SpellButtonCharging.png");
    // Five seconds in, the ring must still be charging; 16 more make 21 before Ready is looked
    // for.
    Play(std::string("expect-no ") + BUTTON +
         "/Face/Ready\n"
         "wait 16\n"
         "wait-for " +
         BUTTON + "/Face/Ready\n");

    // The monster and its button are still there after a restart.
    Restart();
    Play(std::string("wait-ready\nwait-for ") + BUTTON + "/Face/Ready\ntap " + BUTTON + "\n");
    // The defender is fetched again from the manager, not read through the pointer taken before
    // the restart.
    const auto again = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("nuf_common_candle");
    EXPECT_NEAR(again->ActiveSpell().RemainingCooldown(), again->ActiveSpell().TotalCooldown(), 0.5);
}

} // namespace
} // namespace vusk::game
