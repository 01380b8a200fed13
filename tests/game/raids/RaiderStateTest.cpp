/*
 * Drives raiders without a running raid and checks how they move between states, and how a party
 * is made up and let in. Hero builds a raider from a text row, and the tests then call Update by
 * hand, one STEP of 1/30 second at a time. Kills, revivals and ended stuns change the state at the
 * next Update, so a frame runs before each such check. The last test builds whole parties from a
 * raid row and updates them instead of single raiders.
 */
#include "game/raids/RaidTest.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellEffectDefinition.h"

namespace vusk::game {
namespace {

/// Single raiders in location 0, driven frame by frame outside any raid.
class RaiderStateTest : public RaidTest {
protected:
    RaiderStateTest() { BootWithRooms(4); }

    // The definition comes from the row and not from the loaded tables. The party pointer is
    // empty, so nothing but the test updates this raider.
    std::shared_ptr<Raider> Hero(std::string_view row) {
        const auto definition = std::make_shared<CharacterDefinition>(
            engine::ReadValue<CharacterDefinition>(engine::ContentValue::Parse(row, "row")));
        return Character::Make<Raider>(m_characters->Tables(), definition, 1, Teams::Enemy, 0,
                                       m_rooms->GetCurrencyGeneratorGroup(0), std::weak_ptr<RaidingParty>());
    }

    /// Frames until the raider leaves `state`, and the seconds that took.
    static double Until(Raider& raider, Raider::State state) {
        double seconds = 0;
        // Gives 0 if the raider is not in the state to begin with. The limit of 600 frames, 20
        // seconds, ends the loop for a raider that never leaves it.
        for (int frame = 0; frame < 600 && raider.CurrentState() == state; ++frame) {
            raider.Update(STEP);
            seconds += STEP;
        }
        return seconds;
    }

    static constexpr std::string_view PUSHABLE =
        "{monsterId: hero_test, maxLevel: 5, baseHealth: 100, movementSpeed: 50, pushbackResistancePercentage: 0.4}";
};

TEST_F(RaiderStateTest, AKnockbackIsCutByResistanceClampedToTheRoomAndTimedByTheFullPush) {
    // A resistance of 0.4 leaves 0.5 * (1 - 0.4) = 0.3 of the push: 0.6 goes to 0.3, while 0.1
    // would go below the room's start and stops at 0. Both take 0.25 seconds, though one moves
    // three times as far as the other.
    for (const auto& [from, to] : {std::pair{0.6F, 0.3F}, {0.1F, 0.0F}}) {
        const auto raider = Hero(PUSHABLE);
        raider->Spawn();
        raider->SetRoomPosition(from);
        raider->Knockback(0.5F);
        ASSERT_EQ(raider->CurrentState(), Raider::State::KnockBack);
        EXPECT_NEAR(Until(*raider, Raider::State::KnockBack), 0.25, STEP) << from;
        EXPECT_EQ(raider->CurrentState(), Raider::State::MovingThroughRoom);
        EXPECT_FLOAT_EQ(raider->RoomPosition(), to);
    }
}

TEST_F(RaiderStateTest, DeathAndRevivalKeepTheRaiderWhereItWas) {
    const auto waiting = Hero(PUSHABLE);
    waiting->Kill();
    waiting->Update(STEP);
    EXPECT_EQ(waiting->CurrentState(), Raider::State::Dead) << "killed while still queued";

    const auto entering = Hero(PUSHABLE);
    entering->Spawn();
    entering->Update(STEP);
    entering->Kill();
    entering->Update(STEP);
    ASSERT_EQ(entering->CurrentState(), Raider::State::Dead);
    // Health above zero is all it takes to revive the raider; the next Update returns it to the
    // state it died in.
    entering->SetHealth(50);
    entering->Update(STEP);
    EXPECT_EQ(entering->CurrentState(), Raider::State::EnteringEnvironment) << "revived before the first room";

    entering->OnSpecialAttackComplete();
    EXPECT_EQ(entering->CurrentState(), Raider::State::EnteringEnvironment) << "no special attack to complete";
}

TEST_F(RaiderStateTest, AStunnedRaidersCooldownRunsAtTwiceTheFrameTime) {
    const auto raider = Hero(PUSHABLE); // still queued, so that its cooldown clock starts from 0
    raider->Update(STEP);
    SpellEffectDatabase effects;
    const auto stun = Stun(*raider, effects);
    raider->Update(STEP);
    ASSERT_EQ(raider->CurrentState(), Raider::State::Stunned);

    // The clock has already run during the earlier updates, so the gain is measured: 30 frames are
    // 1 second and must add 2.
    const double before = raider->CooldownTimeElapsed();
    for (int frame = 0; frame < 30; ++frame) {
        raider->Update(STEP);
    }
    EXPECT_NEAR(raider->CooldownTimeElapsed() - before, 2.0, 1e-9);
    // A duration of 0 ends the stun, which the raider notices in its next Update.
    stun->DurationSeconds = 0;
    raider->Update(STEP);
    EXPECT_EQ(raider->CurrentState(), Raider::State::WaitingForSpawn) << "back to what it did before the stun";
}

TEST_F(RaiderStateTest, ASilencedRaiderCastsNothingUntilTheSilenceEnds) {
    SpellEffectDatabase effects;
    effects.ReadRows(
        "SpellEffectDatabase",
        engine::ContentValue::Parse("- {spellEffectId: hush, silence: true, durationSeconds: 3}", "effects"));
    const auto raider = Hero(PUSHABLE);
    auto silence = std::make_shared<OngoingEffect>();
    silence->Definition = effects.GetDefinitionByStringId("hush");
    silence->Id = CharacterEffectManager::Instance()->TakeNextOngoingEffectId();
    silence->DurationSeconds = 3;
    silence->Caster = raider.get();
    CharacterEffectManager::Instance()->AddOngoingEffect(silence);
    ASSERT_TRUE(raider->AddOngoingEffect(*silence));
    EXPECT_FALSE(raider->IsAllowedToCastSpells());
    // No Update runs between the two checks, so the answer must follow the effect's remaining time
    // at the moment of asking.
    silence->DurationSeconds = 0;
    EXPECT_TRUE(raider->IsAllowedToCastSpells()) << "an ended silence no longer holds";
}

TEST_F(RaiderStateTest, APartyLeavesOutWeakAndUnknownHeroesCapsLevelsAndLetsTheFirstInAtOnce) {
    const auto raid = std::make_shared<RaidDefinition>(engine::ReadValue<RaidDefinition>(engine::ContentValue::Parse(
        R"({raidId: L000_T, locationUnlock: L000, raidDelayTimeSeconds: 5, chestLoop: [audit_wooden],
            raiders: [{name: hero_knight, baseLevel: 1, timeDelaySeconds: 10},
                      {name: hero_archer, baseLevel: 2, timeDelaySeconds: 10},
                      {name: nobody_at_all, baseLevel: 5},
                      {name: hero_knight, baseLevel: 9, timeDelaySeconds: 4}]})",
        "raid")));
    auto party = std::make_shared<RaidingParty>();
    // The -1 is added to each base level. The first knight falls to 0 and is left out, the archer
    // keeps 1, the unknown name is dropped and the second knight gets 8.
    party->BeginRaid(*raid, -1, *m_rooms->GetCurrencyGeneratorGroup(0));
    ASSERT_EQ(party->AliveRaiders().size(), 2U);
    const auto archer = party->AliveRaiders()[0];
    const auto knight = party->AliveRaiders()[1];
    EXPECT_EQ(archer->RaidPartyIndex(), 1) << "a hero keeps its place in the table";
    EXPECT_EQ(archer->Level(), 1);
    EXPECT_EQ(knight->RaidPartyIndex(), 3);
    EXPECT_EQ(knight->Level(), 8);

    // The archer's own delay of 10 seconds is ignored, since nobody entered before it.
    party->Update(STEP, true);
    EXPECT_EQ(archer->CurrentState(), Raider::State::EnteringEnvironment) << "the first in waits for nobody";
    EXPECT_EQ(knight->CurrentState(), Raider::State::WaitingForSpawn);
    // With the update above this makes 116 frames, about 3.9 seconds and short of the knight's 4.
    // Ten more make 126, or 4.2 seconds.
    for (int frame = 0; frame < 115; ++frame) {
        party->Update(STEP, true);
    }
    EXPECT_EQ(knight->CurrentState(), Raider::State::WaitingForSpawn);
    for (int frame = 0; frame < 10; ++frame) {
        party->Update(STEP, true);
    }
    EXPECT_NE(knight->CurrentState(), Raider::State::WaitingForSpawn) << "four seconds after the one before";

    auto capped = std::make_shared<RaidingParty>();
    capped->BeginRaid(*raid, 100, *m_rooms->GetCurrencyGeneratorGroup(0));
    const auto& last = *capped->AliveRaiders().back();
    // Shows that 9 + 100 really passes the hero's maximum; otherwise the next check would not test
    // the cap.
    EXPECT_LT(last.Definition().MaxLevel(), 9 + 100);
    EXPECT_EQ(last.Level(), last.Definition().MaxLevel()) << "no higher than the hero's own maximum";
    party->CleanUp();
    capped->CleanUp();
}

} // namespace
} // namespace vusk::game
