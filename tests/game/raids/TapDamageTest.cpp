/*
 * Taps one raider before the first room, in room 0 and in room 1, then once more with the PvP
 * defence active, and compares the blows that he reports with 5, 6 and 10.
 */
#include "game/raids/RaidTest.h"
#include "game/raids/TapDamageManager.h"

namespace vusk::game {
namespace {

TEST_F(RaidTest, ATapHurtsAHeroByTheLevelOfItsRoomAndNotWhileThePlayerArrangesThePvPDefence) {
    BootWithRooms(4);
    Room(1).SetCount(30, false); // LEVEL_02
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Fight(STEP * 2);
    const auto raider = m_raids->GetCurrentAudit()->Party()->AliveRaiders()[0];
    std::vector<std::string> blows;
    raider->Hurt().Add(this, [&blows](const DamageInfo& info) {
        blows.push_back(Format("{0} {1}", info.Amount(), ToString(info.Type())));
    });
    auto& taps = *ManagerCollection::Get<TapDamageManager>();

    taps.ApplyTapDamage(raider.get()); // still before the first room
    for (int room = 0; room <= 1; ++room) {
        // Stops at the first step that brings him to the room, or after 300; the assertion below
        // then catches a room skipped or never reached.
        for (int frame = 0; frame < 300 && raider->RoomIndex() < room; ++frame) {
            Fight(STEP);
        }
        ASSERT_EQ(raider->RoomIndex(), room);
        taps.ApplyTapDamage(raider.get());
    }
    m_setups->ChangeActiveSetupType(DefenseSetupType::OwnPvPDefense);
    // This tap must land no blow: a fourth entry would fail the list below.
    taps.ApplyTapDamage(raider.get());
    m_setups->ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);

    EXPECT_THAT(blows, testing::ElementsAre("5 Tap", "6 Tap", "10 Tap"));
}

} // namespace
} // namespace vusk::game
