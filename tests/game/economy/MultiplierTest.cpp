/*
 * Checks how timed multipliers scale what rooms pay and how fast they run, from the arithmetic of
 * one multiplier up to whole steps of the manager. A multiplier carries type flags, an app state
 * that limits it to play or to absence, and a span of time; a step asks for the product of those
 * its filter lets through. Play stands for time in the game and the manager's AddTime with a
 * single argument for time away, and the same multiplier may count in one and not in the other.
 */
#include "EconomyTest.h"

namespace vusk::game {
namespace {

using Types = MultiplierTypes;

class MultiplierTest : public EconomyTest {
protected:
    MultiplierTest() {
        // With a single level row the cycle stays at one second whatever is bought, so seconds and
        // cycles are the same number in these tests.
        Levels("count: 0, level: 0, rarity: Bronze");
        Rooms({{1, 2, 1, 1}});
        Boot();
    }

    /// Began long ago, and ends `seconds` from now.
    MultiplierCollection::Multiplier Dungeon(Types type, MultiplierAppState state, double value, double seconds) {
        const DateTime start = ZVKTime::UtcNow() - TimeSpan::FromSeconds(1000);
        // The duration runs from the start 1,000 seconds ago, so a negative `seconds` gives a
        // multiplier that has already ended.
        return m_rooms->ValueMultipliers().AddTimed(type, state, value, start, 1000 + seconds);
    }
};

TEST_F(MultiplierTest, AMultiplierCountsForTheCyclesThatEndedWhileItRan) {
    // Cycles of this step end at 70, 80, 90 and 100.
    const MultiplierElapsedTimeFrame step{
        .now = 100, .accumulatedTime = 40, .iterationInterval = 10, .iterationCount = 4};
    struct Case {
        double start;
        double end;
        double blended;
    };
    // The result is 1 + (2 - 1) * covered / 4, where covered counts the cycle ends inside the
    // span, both edges included. From 75 to 85 only the end at 80 counts, giving 1.25; from 70 to
    // 100 all four do, giving 2.
    for (const auto& [start, end, blended] : {Case{85, 200, 1.5}, Case{0, 80, 1.5}, Case{70, 100, 2}, Case{101, 200, 1},
                                              Case{0, 69, 1}, Case{75, 85, 1.25}}) {
        EXPECT_EQ(CurrencyGeneratorMultiplier(Types::Spell, 2, start, end).GetValue(step), blended)
            << start << "-" << end;
    }
    // A frame without cycles gives the neutral 1.
    EXPECT_EQ(CurrencyGeneratorMultiplier(Types::Spell, 2, 0, 200).GetValue(MultiplierElapsedTimeFrame{}), 1);
}

TEST_F(MultiplierTest, ACollectionMultipliesWhatItsFilterLetsThrough) {
    MultiplierCollection collection;
    // A value too close to one is refused and an empty handle comes back; the limit lies between
    // 1.00005 and 1.0002.
    EXPECT_FALSE(collection.AddTimed(Types::Spell, MultiplierAppState::Any, 1.00005, 60));
    EXPECT_TRUE(collection.AddTimed(Types::Spell, MultiplierAppState::Any, 1.0002, 60));
    collection.Remove(collection.TimedMultipliers().front());

    const auto focused = collection.AddTimed(Types::Spell | Types::OnlyOffline, MultiplierAppState::OnlyFocused, 2, 60);
    // The app state overrides the flags: OnlyFocused replaces the OnlyOffline passed in with
    // OnlyOnline.
    EXPECT_EQ(focused->Type(), Types::Spell | Types::OnlyOnline);
    collection.AddTimed(Types::Wheel, MultiplierAppState::Any, 3, 60);
    const double now = ZVKTime::UtcNowTimestamp();
    EXPECT_EQ(collection.GetMultiplier(now, Types::AllOnline), 6);
    EXPECT_EQ(collection.GetMultiplier(now, Types::AllOffline), 3);
    EXPECT_EQ(collection.GetMultiplier(now, Types::OnlineSpellOrTrophy), 2);
    EXPECT_EQ(collection.GetMultiplier(now + 61, Types::All), 1);
}

TEST_F(MultiplierTest, SpeedsOfTheThreeLevelsAddUp) {
    struct Case {
        double dungeon;
        double location;
        double room;
        double speed;
    };
    // Speeds are added, not multiplied: 1.5 and 2 give 3.5 where a product would be 3. Values
    // below one don't slow a room, as the result stays at 1 or above.
    for (const auto& [dungeon, location, room, speed] :
         {Case{1.5, 1, 2, 3.5}, Case{0.5, 1, 1, 1}, Case{2, 1, 3, 5}, Case{1, 2, 1, 3}, Case{0.5, 0.5, 0.5, 1}}) {
        const auto add = [](MultiplierCollection& collection, double value) {
            return collection.AddTimed(Types::Spell, MultiplierAppState::Any, value, 60);
        };
        const auto a = add(m_rooms->SpeedMultipliers(), dungeon);
        const auto b = add(Room(0).List().SpeedMultipliers(), location);
        const auto c = add(Room(0).SpeedMultipliers(), room);
        EXPECT_EQ(Room(0).CalculateSpeedMultiplier(ZVKTime::UtcNowTimestamp(), Types::AllOnline), speed)
            << dungeon << " " << location << " " << room;
        // The cases share one boot, so what a case added must go before the next.
        m_rooms->SpeedMultipliers().Remove(a);
        Room(0).List().SpeedMultipliers().Remove(b);
        Room(0).SpeedMultipliers().Remove(c);
    }
}

TEST_F(MultiplierTest, FocusedMultipliersPayInPlayAndUnfocusedOnesWhileAway) {
    Room(0).Purchase(1);
    Dungeon(Types::Spell, MultiplierAppState::OnlyFocused, 2, 3600);
    Dungeon(Types::Present, MultiplierAppState::OnlyUnfocused, 5, 3600);
    Gold().Set(0);

    Play(10.5);
    EXPECT_EQ(Gold().Value(), 10 * 2);
    // The half cycle left from play doesn't complete another, so the absence pays exactly 100
    // cycles, at 5 and without the focused 2.
    m_rooms->AddTime(100);
    EXPECT_EQ(m_rooms->LastAddTimeGain(), 100 * 5);
}

TEST_F(MultiplierTest, FinishedMultipliersGoWithTheFirstStepThatCountsThem) {
    int changes = 0;
    m_rooms->OnMultipliersChanged.Add(this, [&] { ++changes; });
    Dungeon(Types::Wheel, MultiplierAppState::Any, 2, 1);
    Dungeon(Types::Spell, MultiplierAppState::OnlyUnfocused, 2, 1);
    EXPECT_EQ(changes, 2);

    Play(2);
    // Both have run out by now, but play doesn't count the unfocused one, so it stays until a step
    // of absence has had the chance to pay it.
    EXPECT_EQ(m_rooms->ValueMultipliers().TimedMultipliers().size(), 1u);
    EXPECT_EQ(changes, 3);
    m_rooms->AddTime(1);
    EXPECT_TRUE(m_rooms->ValueMultipliers().IsEmpty());
    EXPECT_EQ(changes, 4);
}

TEST_F(MultiplierTest, AnAbsencePaysAMultiplierOnlyForTheCyclesBeforeItEnded) {
    Room(0).Purchase(1);
    Dungeon(Types::Spell, MultiplierAppState::Any, 3, -50);
    // The absence is taken to end now; the multiplier ran out halfway through it.
    m_rooms->AddTime(100);
    // Half of the 100 one-second cycles ended while the multiplier ran: 150 for those and 50 for
    // the rest.
    EXPECT_DOUBLE_EQ(m_rooms->LastAddTimeGain(), 50 * 3 + 50);
    EXPECT_TRUE(m_rooms->ValueMultipliers().IsEmpty());
}

TEST_F(MultiplierTest, AThrowingListenerDoesNotUndoTheChange) {
    m_rooms->OnMultipliersChanged.Add(this, [] { throw std::runtime_error("listener"); });
    // The exception must not reach the caller either, since it would fail the test here.
    EXPECT_TRUE(Dungeon(Types::Spell, MultiplierAppState::Any, 2, 60));
    EXPECT_EQ(m_rooms->ValueMultipliers().TimedMultipliers().size(), 1u);
}

} // namespace
} // namespace vusk::game
