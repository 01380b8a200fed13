/*
 * Puts traps into rooms of a real audit and steps the raid frame by frame, checking the shots, the
 * charges and the trap's page while heroes are in the room. PlaceTrap owns and assigns a trap and
 * listens for its attacks; Hunt then lands each attack one frame later, in place of the animation.
 * Traps are placed before StartAudit, and raid time passes only through Hunt. Frames on its own is
 * used to let the page catch up with the raid.
 */
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapInfo.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/raids/RaidTest.h"

namespace vusk::game {
namespace {

/// The real traps in a real audit of the first location, with the trap's clip driven by the test: the damage frame
/// comes on the frame after the trap fires.
class TrapRaidTest : public RaidTest {
protected:
    // The traps' profile is loaded last, once the base fixture has booted with its four rooms.
    TrapRaidTest() {
        auto& node = engine::Instantiate(engine::LoadTemplate("managers/TrapManager"), &m_managers);
        m_traps = node.GetComponent<TrapManager>();
        BootWithRooms(4);
        m_traps->LoadProfile();
    }

    // The order matters: a trap is unlocked, then owned, then assigned to the given room of
    // environment 0.
    std::shared_ptr<Trap> PlaceTrap(std::string_view id, int room, float position) {
        auto trap = m_traps->GetTrapByStringId(id);
        trap->Unlock();
        trap->Adopt();
        m_setups->GetDefenseSetup(DefenseSetupType::OwnAuditDefense)->AssignTrap(trap.get(), 0, room);
        trap->SetRoomPosition(position);
        // Weakly, since the trap keeps its listeners: a strong capture would keep the trap alive for good.
        trap->SpecialAttack.Add(this, [this, weak = std::weak_ptr<Trap>(trap)] {
            // From here the queue holds the trap strongly, until the next frame of Hunt has landed
            // its shot.
            if (auto firing = weak.lock()) {
                m_firing.push_back(std::move(firing));
            }
        });
        return trap;
    }

    /// Raid frames with the set-up's units stepped as the game steps them, and the traps' shots landing a frame on.
    void Hunt(double seconds) {
        // Rounding keeps the frame count right when the division falls just short of a whole
        // number; Hunt(STEP) is one frame.
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            // The queue is emptied before the loop, so a shot fired while this frame runs goes
            // into a fresh list and lands on the next frame, and the list being walked never
            // changes.
            for (const auto& trap : std::exchange(m_firing, {})) {
                trap->HandleAnimDealDamage();
            }
            Frames();
            m_raids->UpdateTime(STEP);
            m_setups->UpdateTime(STEP);
            // The raid is fetched again after its update, since that step may have ended it.
            if (Raid* raid = m_raids->GetCurrentRaid(); raid && raid->IsActive()) {
                m_clips->Step(*raid);
            }
        }
    }

    void StartAudit() {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(
            m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    }

    TrapManager* m_traps = nullptr;
    std::vector<std::shared_ptr<Trap>> m_firing;
};

TEST_F(TrapRaidTest, ATrapFiresAtEachHeroThatWalksIntoItsBandAndStaysEmptyWhileTheRaidIsInItsRoom) {
    const auto anvil = PlaceTrap("trap-slam", 0, 0.5F);
    ASSERT_EQ(anvil->Charges(), 3);
    int shots = 0;
    anvil->SpecialAttack.Add(this, [&shots] { ++shots; });
    StartAudit();
    // One frame is run before the party is asked for its living raiders.
    Hunt(STEP);
    const auto heroes = m_raids->GetCurrentAudit()->Party()->AliveRaiders();
    ASSERT_FALSE(heroes.empty());
    const auto first = heroes.front();

    // Until the first hero has crossed the room.
    for (int second = 0; second < 30 && first->IsAlive() && first->RoomIndex() <= 0; ++second) {
        Hunt(1);
    }
    EXPECT_GE(shots, 1);
    EXPECT_EQ(anvil->Charges(), 3 - shots);
    EXPECT_EQ(anvil->PendingTargets(), 0) << "every shot has landed";
    EXPECT_LT(first->Health(), first->MaxHealth()) << "the anvil hit the hero that set it off";
    EXPECT_GT(anvil->RechargeTimestamp(), 0) << "the first spent charge starts the clock";

    ASSERT_TRUE(m_raids->IsInRaid());
    EXPECT_TRUE(anvil->IsBusy());
    const int charges = anvil->Charges();
    // One period and a second would bring a charge back to an idle trap, so an unchanged count
    // shows that the busy room holds it back.
    RunFor(anvil->RechargeTimePerCharge() + 1);
    anvil->UpdateAndRestoreCharges();
    EXPECT_EQ(anvil->Charges(), charges) << "no charge comes back while heroes stand in its room";
}

TEST_F(TrapRaidTest, TheTrapPageOffersTheLevelUpAgainOnceTheHeroesHaveLeftTheRoom) {
    const auto anvil = PlaceTrap("trap-slam", 0, 0.5F);
    // The trap is already owned, so the copies all go towards the level-up that the page offers.
    anvil->AddDuplicates(10);
    TrapInfo* info = Spawn("{from: traps/TrapInfo}").GetComponent<TrapInfo>();
    ASSERT_NE(info, nullptr);
    TrapInfo& page = *info;
    const auto spikes = m_traps->GetTrapByStringId("trap-spikes");
    page.Initialise({anvil, spikes}, anvil, SelectMenu::MonsterCollection, {}, 0, 0);
    // This reads the node's own switch only, not those of its parents, and the path has to exist.
    const auto shown = [&page](const char* path) { return page.GetNode().Find(path)->IsActiveSelf(); };
    EXPECT_TRUE(shown("Actions/Promote"));
    EXPECT_FALSE(shown("Notes/NotAvailable"));

    StartAudit();
    // The loop also ends if the raid is over before a hero reaches the room, which the assertion
    // after it rules out.
    while (m_raids->IsInRaid() && !anvil->IsBusy()) {
        Hunt(0.5);
    }
    ASSERT_TRUE(anvil->IsBusy());
    Frames();
    EXPECT_TRUE(shown("Notes/NotAvailable")) << "heroes are in its room";

    // No frame runs between the navigation and the check, so the page must refresh the note as it
    // changes traps.
    page.OnRightNavigation();
    EXPECT_FALSE(shown("Notes/NotAvailable")) << "the next trap stands nowhere, so the note goes";
    page.OnLeftNavigation();
    EXPECT_TRUE(shown("Notes/NotAvailable"));

    while (m_raids->IsInRaid()) {
        Hunt(1);
    }
    Frames();
    EXPECT_FALSE(shown("Notes/NotAvailable")) << "the raid has gone";
    EXPECT_TRUE(shown("Actions/Promote"));
}

} // namespace
} // namespace vusk::game
