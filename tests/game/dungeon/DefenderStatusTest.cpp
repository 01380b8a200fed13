#include "engine/animation/Animator.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/economy/ProgressionTest.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

/// A monster that the set-up has placed in a room, with a revival that the test sets.
class PlacedDefender final : public Defender {
public:
    PlacedDefender(int environment, int room)
        : Defender("imp", environment), m_environment(environment), m_room(room) {}

    int GetActiveEnvironmentIndex() const override { return m_environment; }
    int GetActiveRoomIndex() const override { return m_room; }
    int DetermineTimeToRevive() const override { return seconds; }
    int DetermineCostToReviveNow() const override { return cost; }

    // Handed out afresh at each call, so a test can change the revival while the defender is
    // already assigned.
    int seconds = 0;
    int cost = 0;

private:
    int m_environment;
    int m_room;
};

// Ten charges with a threshold of 0.3 put the limit at 3 charges, the number the trap test works
// around.
class ThresholdTrap final : public Trap {
public:
    ThresholdTrap() : Trap("spikes", 0) {}
    int MaxCharges() const override { return 10; }
    float RechargeShowUIScale() const override { return 0.3f; }
};

/// The status of room 2 of the first location.
class DefenderStatusTest : public ProgressionTest {
protected:
    DefenderStatusTest() {
        Vorlan::Localisation::Initialise();
        for (const char* name : {"CharacterManager", "DefenseSetupManager"}) {
            engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers);
        }
        Boot();
        // The set-ups are as large as the dungeon, which has loaded only now.
        ResourceDataLoader loader;
        Setups().LoadData(loader);
        m_node = &Spawn(R"(
RoomUIDefenderStatus:
  portraitContainer: Portrait
  defenderSelectButtonContainer: Assign
  reviveContainer: Revive
  reviveCostButton: Revive/Button
  gemReviveTexts: [Revive/Gems]
  freeReviveTexts: [Revive/Free]
  trapChargesContainer: Trap
children:
  Portrait: {}
  Assign: {}
  Revive:
    children:
      Gems: {}
      Free: {}
      Button: {from: ui/kit/Button, LocaliseText: remove, ZVKButton: {specifiedSmartTexts: [Face/Normal/Label]}}
  Trap: {}
)");
        m_status = m_node->GetComponent<RoomUIDefenderStatus>();
        // Generator (0, 2) ties the status to room 2 of location 0, which is why the events in the
        // tests carry these two indices. It is fetched after Boot, together with the other loaded
        // data.
        m_status->Initialise(*Get<CurrencyGeneratorManager>().GetGenerator(0, 2));
        m_status->Refresh();
    }

    bool Shown(const char* path) const { return m_node->Find(path)->IsActiveSelf(); }
    std::vector<bool> PortraitAndAssign() const { return {Shown("Portrait"), Shown("Assign")}; }
    DefenseSetupManager& Setups() { return Get<DefenseSetupManager>(); }

    engine::Node* m_node = nullptr;
    RoomUIDefenderStatus* m_status = nullptr;
};

TEST_F(DefenderStatusTest, ThePortraitAndTheAssignButtonFollowTheRoomsDefender) {
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(false, true));

    auto here = std::make_shared<PlacedDefender>(0, 2);
    Setups().OnDefenderAssigned.Raise(here.get(), 0, 2);
    EXPECT_EQ(m_status->CurrentDefender(), here.get());
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(true, false));

    auto elsewhere = std::make_shared<PlacedDefender>(0, 3);
    // The event is shared by all rooms, so the status has to tell from the indices 0 and 3 that
    // this one is not its own.
    Setups().OnDefenderAssigned.Raise(elsewhere.get(), 0, 3);
    EXPECT_EQ(m_status->CurrentDefender(), here.get()) << "another room's defender leaves this one";

    // Room objects hidden and shown again: the assign button stays away while a defender stands here.
    m_status->HideDefenderStatus(true);
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(false, false));
    m_status->HideDefenderStatus(false);
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(true, false));

    // A null defender with this room's indices means that the room has been emptied.
    Setups().OnDefenderAssigned.Raise(nullptr, 0, 2);
    EXPECT_EQ(m_status->CurrentDefender(), nullptr);
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(false, true));
    // The same round of hiding and showing, now in an empty room, has to bring back the assign
    // button: what returns depends on the current defender.
    m_status->HideDefenderStatus(true);
    m_status->HideDefenderStatus(false);
    EXPECT_THAT(PortraitAndAssign(), ElementsAre(false, true));
}

TEST_F(DefenderStatusTest, ADeadDefenderOffersItsRevivalUnlessRaidersHaveComeIn) {
    auto dead = std::make_shared<PlacedDefender>(0, 2);
    dead->seconds = 90;
    dead->cost = 4;
    Setups().OnDefenderAssigned.Raise(dead.get(), 0, 2);
    ASSERT_TRUE(Shown("Revive"));
    Frames();
    EXPECT_TRUE(Shown("Revive/Gems"));
    EXPECT_FALSE(Shown("Revive/Free"));

    // No event tells of this change, so the status must ask the defender again while the frames
    // run. A cost of 4 showed the gem text; a cost of 0 shows the free one, although 89 seconds
    // are left.
    dead->seconds = 89;
    dead->cost = 0;
    Frames();
    EXPECT_FALSE(Shown("Revive/Gems"));
    EXPECT_TRUE(Shown("Revive/Free"));
    EXPECT_EQ(m_node->Find("Revive/Button/Face/Normal/Label")->GetComponent<Vorlan::SmartText>()->GetText(), "0");

    // No frame runs before the checks, so the call itself must hide the offer and, when taken
    // back, show it again.
    m_status->SetHasBeenVisitedByRaidState(true);
    EXPECT_FALSE(Shown("Revive"));
    m_status->SetHasBeenVisitedByRaidState(false);
    EXPECT_TRUE(Shown("Revive"));
}

TEST_F(DefenderStatusTest, TheTrapBlockShowsItselfOncePerFallToTheThreshold) {
    auto trap = std::make_shared<ThresholdTrap>();
    trap->SetCharges(10);
    // The trap goes into the set-up's collection and is assigned by its id before the event is
    // raised, so the set-up and the event agree on what stands in the room.
    DefenseSetup& setup = *Setups().GetCurrentDefenseSetup();
    setup.TrapsCollection().UseOwnTraps({trap});
    setup.SetAssignedID(setup.TrapAssignmentsByLocation(), 0, 2, trap->Id());
    Setups().OnTrapAssigned.Raise(trap.get(), 0, 2);
    EXPECT_EQ(m_status->CurrentTrap(), trap.get());
    m_status->ToggleTrapChargeUI();
    EXPECT_FALSE(Shown("Trap")) << "a full trap, even when asked";
    // Takes the request back, so that the steps below test the threshold alone.
    m_status->ToggleTrapChargeUI();

    // 4 of 10 is 0.4 and above the threshold; 3 of 10 is 0.3, and reaching the threshold is
    // enough.
    trap->SetCharges(4);
    m_status->Refresh();
    EXPECT_FALSE(Shown("Trap")) << "above the threshold";
    trap->SetCharges(3);
    m_status->Refresh();
    EXPECT_TRUE(Shown("Trap")) << "at the threshold, by itself";

    m_status->ToggleTrapChargeUI();
    trap->SetCharges(2);
    m_status->Refresh();
    EXPECT_FALSE(Shown("Trap")) << "closed by the player, it stays closed";

    // There is no Refresh between the two values. The return to 3 must be noticed as the charges
    // change, since a comparison at Refresh alone would see 2 and then 1 and keep the block
    // closed.
    trap->SetCharges(3);
    trap->SetCharges(1);
    m_status->Refresh();
    EXPECT_TRUE(Shown("Trap")) << "back at the threshold and down again";

    Setups().OnTrapAssigned.Raise(nullptr, 0, 2);
    EXPECT_EQ(m_status->CurrentTrap(), nullptr);
    EXPECT_FALSE(Shown("Trap"));
}

} // namespace
} // namespace vusk::game
