/*
 * Tests the rules of a raid without the whole game: how targets are ordered, how raiders take
 * slots, which raid comes next, and how an audit runs to victory, loss or postponement. The first
 * test needs only points in a room. The others use RaidTest, where BootWithRooms must come first
 * because it loads the tables, and Fight then moves time on frame by frame, reporting the clips
 * that the raiders wait for.
 */
#include "engine/Diagnostics.h"
#include "game/raids/CloserComparer.h"
#include "game/raids/DefendedRoom.h"
#include "game/raids/RaidTest.h"
#include "game/raids/TargetInFront.h"
#include "game/spells/OngoingEffect.h"

#include <any>

namespace vusk::game {
namespace {

using testing::ElementsAre;

/// A point in a room, for the comparers.
class Spot final : public ISpellLocation {
public:
    explicit Spot(float position) : m_position(position) {}
    float RoomPosition() const override { return m_position; }
    int RoomIndex() const override { return 0; }
    int EnvironmentIndex() const override { return 0; }
    bool IsAlive() const override { return true; }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

private:
    float m_position;
    // Nothing raises this event. It exists because Hurt must return a reference to something that
    // lives as long as the spot.
    Event<const DamageInfo&> m_hurt;
};

TEST(CloserComparerTest, NearestFirstAndTinyDifferencesAreLevel) {
    // A positive result means that the first spot is the further one. From 0.5, the spot at 0.30
    // is 0.20 away and the one at 0.35 only 0.15, so the second goes first.
    EXPECT_GT(CloserComparer::Closer(Spot(0.30F), Spot(0.35F), 0.5F), 0);
    EXPECT_EQ(CloserComparer::Closer(Spot(0.40000F), Spot(0.40005F), 0.5F), 0);
    // A spot at the very position asked about is in front in neither direction. The last case
    // faces -1, towards lower positions, so 0.4 is in front of 0.5.
    EXPECT_FALSE(TargetInFront::InFrontCalculation(Spot(0.5F), 0.5F, 1));
    EXPECT_FALSE(TargetInFront::InFrontCalculation(Spot(0.5F), 0.5F, -1));
    EXPECT_TRUE(TargetInFront::InFrontCalculation(Spot(0.4F), 0.5F, -1));

    // An order that calls near things level is sorted without leaving the list.
    std::vector<float> positions{0.9F, 0.1F, 0.10004F, 0.5F, 0.10002F, 0.7F};
    // Equality with a tolerance need not be transitive, and std::sort has undefined behaviour
    // under such an order. Here 0.10004 stays before 0.10002 because the two count as level and
    // keep the order they came in.
    InsertionSort(positions, [](float a, float b) { return CloserComparer::Closer(Spot(a), Spot(b), 0); });
    EXPECT_THAT(positions, ElementsAre(0.1F, 0.10004F, 0.10002F, 0.5F, 0.7F, 0.9F));
}

TEST_F(RaidTest, RaidersSpreadOverTheSlotsByTheirReachAndTheDefenders) {
    BootWithRooms(4);
    const auto melee = Place("common_goblin_guard", 0);
    const auto& tables = m_characters->Tables();
    // Makes a raider outside any audit: its party pointer is empty, so only the room decides where
    // it goes. The caller must hold the shared pointer, since the room is handed a plain
    // reference.
    auto raider = [&](std::string_view id) {
        return Character::Make<Raider>(tables, tables->characters->GetDefinitionByStringId(id), 1, Teams::Enemy, 0,
                                       m_rooms->GetCurrencyGeneratorGroup(0), std::weak_ptr<RaidingParty>());
    };
    DefendedRoom room;
    std::vector<std::shared_ptr<Raider>> knights;
    // The melee band holds three. Knights 0 to 2 take its slots 0 to 2, and the fourth spills over
    // into slot 0 of the ranged band.
    for (int i = 0; i < 4; ++i) {
        knights.push_back(raider("hero_knight"));
        ASSERT_TRUE(room.AssignAttackerToSlot(*melee, *knights.back()));
    }
    EXPECT_EQ(knights[2]->SlotRangeBand(), Range::Melee);
    EXPECT_EQ(knights[2]->SlotIndex(), 2);
    EXPECT_EQ(knights[3]->SlotRangeBand(), Range::Ranged);
    EXPECT_EQ(knights[3]->SlotIndex(), 0);

    // A caster that would stand far back fills the defender's empty band first, the next one stands back.
    DefendedRoom other;
    const auto first = raider("hero_epic_sorceress");
    const auto second = raider("hero_epic_sorceress");
    other.AssignAttackerToSlot(*melee, *first);
    other.AssignAttackerToSlot(*melee, *second);
    EXPECT_EQ(first->SlotRangeBand(), Range::Melee);
    EXPECT_EQ(second->SlotRangeBand(), Range::LongRanged);

    // Two casters and seven knights make nine, which fills the room whatever band each one
    // prefers.
    for (int i = 0; i < 7; ++i) {
        knights.push_back(raider("hero_knight"));
        other.AssignAttackerToSlot(*melee, *knights.back());
    }
    const auto tenth = raider("hero_knight");
    EXPECT_FALSE(other.AssignAttackerToSlot(*melee, *tenth)) << "all nine are taken";
    // A raider without a slot gets position 0, so giving up the slot must also make the room
    // forget the raider.
    other.VacateSlot(first.get());
    EXPECT_EQ(other.DetermineAttackSlotRoomPosition(first.get()), 0);
}

TEST_F(RaidTest, ALocationRunsThroughItsRaidsAndThenItsLoopingOnes) {
    BootWithRooms(4);
    const RaidDatabase& raids = *m_audits->Raids();
    std::vector<std::string> ids;
    // Index 4 is the fifth raid. Past it the location goes on with rows it already has: 5, 6 and 7
    // give the fifth, the fourth and the fifth again.
    for (int index : {0, 4, 5, 6, 7}) {
        ids.push_back(raids.FindRaidDefinition("L000", index)->ID());
    }
    EXPECT_THAT(ids, ElementsAre("L000_RAID_01", "L000_RAID_05", "L000_RAID_05", "L000_RAID_04", "L000_RAID_05"));
    EXPECT_EQ(raids.FindRaidDefinition("L000", -1), nullptr) << "a damaged save asks for no row";
}

TEST_F(RaidTest, AHeldAuditKillsEveryHeroAndMovesTheLocationOn) {
    BootWithRooms(4);
    std::vector<Raid::State> states;
    ASSERT_TRUE(StartHeldAudit(states));

    // Fight rounds the seconds to whole frames, so STEP is exactly one frame.
    Fight(STEP);
    EXPECT_EQ(m_raids->GetCurrentAudit()->CurrentState(), Raid::State::Raiding);
    EXPECT_EQ(m_raids->GetCurrentAudit()->Party()->AliveRaiders()[0]->CurrentState(), Raider::State::WaitingForSpawn)
        << "nothing moves in the frame that the raid starts";

    // Ninety seconds is more than the audit needs. A single entry in states shows that the end was
    // announced once, although frames go on after it.
    Fight(90);
    EXPECT_THAT(states, ElementsAre(Raid::State::Complete));
    EXPECT_EQ(m_raids->AuditRaidsWonThisPrestige(), 1);
    EXPECT_EQ(m_audits->RaidIndexOf(0), 1);
    // The purse holds 1 after booting and StartHeldAudit adds 1000, so this total means that no
    // hero stole anything.
    EXPECT_EQ(Gold().Value(), 1001);
    EXPECT_FALSE(m_raids->IsInRaid()) << "the results were handed out and the audit cleaned up";
    for (int room = 0; room < 4; ++room) {
        EXPECT_TRUE(Room(room).IsActive());
    }
}

TEST_F(RaidTest, TheRaidLoopsWalkTheCurrentRaidOnlyInTheStatesTheyAskFor) {
    BootWithRooms(4);
    // The enumerator is taken by value, so the walk runs on a copy and the caller's own can be
    // passed in partway through.
    const auto walked = [](RaidManager::SingleRaidEnumerator raids) {
        std::vector<Raid*> seen;
        for (Raid* raid : raids) {
            seen.push_back(raid);
        }
        return seen;
    };
    EXPECT_THAT(walked(m_raids->ActiveRaids()), ElementsAre()) << "no raid has ever started";

    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Raid* audit = m_raids->GetCurrentAudit();
    EXPECT_THAT(walked(m_raids->ActiveRaids()), ElementsAre(audit));
    EXPECT_THAT(walked(m_raids->RaidingRaids()), ElementsAre()) << "a raid that is only starting is not raiding yet";

    Fight(4);
    ASSERT_EQ(audit->CurrentState(), Raid::State::Raiding);
    RaidManager::SingleRaidEnumerator raiding = m_raids->RaidingRaids();
    EXPECT_TRUE(raiding.MoveNext());
    EXPECT_EQ(raiding.Current(), audit);
    EXPECT_FALSE(raiding.MoveNext()) << "one raid, once";
    raiding.Reset();
    EXPECT_TRUE(raiding.MoveNext());
    EXPECT_THAT(walked(raiding), ElementsAre(audit)) << "a loop starts from the top whatever the walk has done";

    std::vector<std::string> warnings;
    engine::Global<engine::Diagnostics>().OnMessage.Add(this, [&warnings](auto severity, std::string_view message) {
        if (severity == engine::Severity::Warning) {
            warnings.emplace_back(message);
        }
    });
    // any_cast to a pointer type throws unless exactly that type is held, so this also checks what
    // the untyped access wraps.
    EXPECT_EQ(std::any_cast<Raid*>(raiding.UntypedCurrent()), audit);
    EXPECT_THAT(warnings, ElementsAre("Accessed PredicateEnumerator using the IEnumerator interface!"));
    // The diagnostics are global while the handler refers to a local vector, so it must be gone
    // before the test returns.
    engine::Global<engine::Diagnostics>().OnMessage.RemoveAll(this);

    // The heroes that have come in stand in the room reached, and nowhere else in this location or in another.
    const int reached = audit->RoomIndexReached();
    const int standing = static_cast<int>(std::ranges::count_if(
        audit->Party()->AliveRaiders(), [reached](const auto& raider) { return raider->RoomIndex() == reached; }));
    EXPECT_GT(standing, 0);
    EXPECT_EQ(m_raids->RaidersInRoom(0, reached).Count(), standing);
    EXPECT_EQ(m_raids->RaidersInRoom(1, reached).Count(), 0);

    m_raids->PostponeActiveRaids(false);
    EXPECT_THAT(walked(m_raids->ActiveRaids()), ElementsAre()) << "the audit object stays current once it is over";
    EXPECT_EQ(m_raids->RaidersInRoom(0, reached).Count(), 0);
}

TEST_F(RaidTest, ALostAuditStealsGoldOncePerHeroAndComesAgain) {
    BootWithRooms(4);
    // Added to the 1 held after booting, this makes a round 1000 for the sum below.
    Gold().Add(999, EconomyTracking::Context::Debug);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Fight(4);
    EXPECT_FALSE(Room(0).IsActive()) << "a room that the heroes have reached earns nothing";
    EXPECT_TRUE(Room(3).IsActive());

    Fight(60);
    EXPECT_EQ(m_raids->AuditRaidsWonThisPrestige(), 0);
    EXPECT_EQ(m_audits->RaidIndexOf(0), 0);
    // Each of the three heroes takes 5% of what is left, not of the first amount: 1000 becomes
    // 950, then 902.5, then 857.375.
    EXPECT_NEAR(Gold().Value(), 1000 * 0.95 * 0.95 * 0.95, 1e-3);
    EXPECT_FALSE(m_raids->IsInRaid());
    EXPECT_TRUE(Room(0).IsActive());
}

TEST_F(RaidTest, AStunDuringASpecialAttackLeavesTheRaiderWalking) {
    BootWithRooms(4);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Fight(3);
    const auto raider = m_raids->GetCurrentAudit()->Party()->AliveRaiders()[0];
    ASSERT_EQ(raider->CurrentState(), Raider::State::MovingThroughRoom);

    // The cast is reported by hand, and the state changes only at the next Update.
    raider->OnSpellCast(raider->ActiveSpell());
    raider->Update(STEP);
    ASSERT_EQ(raider->CurrentState(), Raider::State::SpecialAttack);

    // Declared ahead of the stun because the effect refers to a row of this table and must not
    // outlive it.
    SpellEffectDatabase effects;
    const auto stun = Stun(*raider, effects);
    raider->Update(STEP);
    ASSERT_EQ(raider->CurrentState(), Raider::State::Stunned);

    // Ending the stun through the shared effect avoids waiting out its ten seconds. The next
    // Update notices that it has run out.
    stun->DurationSeconds = 0;
    raider->Update(STEP);
    raider->OnSpecialAttackComplete(); // a clip that had already ended says nothing more
    const float before = raider->RoomPosition();
    raider->Update(STEP);
    raider->Update(STEP);
    // The state alone would not show that the raider really walks again, so its position has to
    // grow as well.
    EXPECT_EQ(raider->CurrentState(), Raider::State::MovingThroughRoom);
    EXPECT_GT(raider->RoomPosition(), before);
}

TEST_F(RaidTest, ADefenderWhoseRoomTheHeroesHaveReachedDoesNotHealUntilTheAuditEnds) {
    BootWithRooms(4);
    const auto troll = Place("rare_troll", 1, 5);
    // Half health leaves room to heal, without which the comparisons below would prove nothing.
    troll->SetHealth(troll->MaxHealth() / 2);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    EXPECT_FALSE(troll->IsBusy());
    // Stops at the first frame in which the heroes reach the troll's room, index 1. The limit of
    // 600 frames keeps a stuck audit from hanging the test, and the assertion after the loop then
    // fails.
    for (int frame = 0; frame < 600 && m_raids->GetCurrentAudit()->RoomIndexReached() < 1; ++frame) {
        Fight(STEP);
    }
    ASSERT_TRUE(troll->IsBusy());
    const int health = troll->Health();
    // Time can reach a defender by either call, so both are tried while it is busy.
    troll->UpdateTime(10);
    troll->AddTime(10);
    EXPECT_EQ(troll->Health(), health);

    m_raids->PostponeActiveRaids(true);
    EXPECT_FALSE(troll->IsBusy());
    // The same ten seconds now heal, which shows that being busy was what held the health still
    // and not too short a wait.
    troll->UpdateTime(10);
    EXPECT_GT(troll->Health(), health);
}

} // namespace
} // namespace vusk::game
