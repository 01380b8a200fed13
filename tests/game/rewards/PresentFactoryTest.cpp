/*
 * Checks how couriers are chosen and timed, by driving one factory through table rows, area locks
 * and a clock that the tests move by hand. The fixture builds the managers from their templates,
 * opens the audit area and loads a small table, so each test starts from a factory that can
 * already draw. Tests of the choice swap the table and collect what many draws give, or seed the
 * game's random numbers for one exact draw. Tests of the timing go through load, save and unlock
 * calls, whose order decides what the factory finds stored.
 */
#include "game/rewards/presents/PresentFactory.h"
#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "game/app/time/TimeManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/EconomyTest.h"
#include "game/rewards/presents/PresentManager.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <set>

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

// Each minimum equals its maximum, so a delay picked between them has one possible value and the
// tests can expect exact times. The fractions in 12.7 and 59.9 are there to show the rounding down
// to 12 and 59.
constexpr std::string_view TIMINGS = "- {basicPresentFirstSpawnTimeMin: 20, basicPresentFirstSpawnTimeMax: 20,"
                                     " basicPresentSpawnTimeMin: 60, basicPresentSpawnTimeMax: 60,"
                                     " basicPresentLifetimeMin: 30, basicPresentLifetimeMax: 30,"
                                     " iviPresentFirstSpawnTimeMin: 12.7, iviPresentFirstSpawnTimeMax: 12.7,"
                                     " iviPresentSpawnTimeMin: 59.9, iviPresentSpawnTimeMax: 59.9,"
                                     " iviPresentLifetimeMin: 40, iviPresentLifetimeMax: 40,"
                                     " iviPresentPostWatchSpawnDelay: 600}\n";

/// The courier factory of the real manager's template, with the game areas, over tables written here.
class PresentFactoryTest : public EconomyTest {
protected:
    PresentFactoryTest() {
        for (const char* name : {"GameAreaManager", "PresentManager"}) {
            engine::Node& made =
                engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers);
            for (IInitialised* manager : made.GetComponentsInChildren<IInitialised>()) {
                manager->Initialise();
            }
        }
        m_areas = ManagerCollection::Get<GameAreaManager>().Get();
        // Audits are open, as the lesson of the first audit leaves them.
        m_areas->UnlockArea(GameAreas::PvERaids);
        m_factory = ManagerCollection::Get<PresentManager>()->Factory();
        Presents("- {presentId: basic, presentType: Basic, weight: 1, rewardId: fallback}\n");
    }

    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    // Replaces the rows rather than adding to them, so a second call within a test leaves nothing
    // of the first table. The timings are written again with every call, and the factory sees new
    // rows only through the LoadData at the end.
    void Presents(std::string yaml) {
        m_tables.m_tables["PresentDatabase"] = std::move(yaml);
        m_tables.m_tables["PresentSpawningDatabase"] = std::string(TIMINGS);
        m_factory->LoadData(m_tables);
    }

    /// The identifiers that many draws of the choice come to.
    std::set<std::string> Drawn(PresentDefinition::Type type, int slot, std::string_view exclude = {}) {
        const auto excluded = m_factory->GetPresentDatabase().GetDefinitionByStringId(exclude, false);
        std::set<std::string> drawn;
        // Two rows of equal weight make it practically impossible that 200 fair draws miss one of
        // them, so the set can be compared exactly. An empty choice is recorded as "none" instead
        // of being left out, which keeps it visible in the set.
        for (int draw = 0; draw < 200; ++draw) {
            const auto row = m_factory->RandomDefinition(type, slot, excluded.get());
            drawn.insert(row ? row->ID() : "none");
        }
        return drawn;
    }

    static DateTime Now() { return ZVKTime::UtcNow(); }

    GameAreaManager* m_areas = nullptr;
    PresentFactory* m_factory = nullptr;
};

TEST_F(PresentFactoryTest, TheChoiceKeepsToTheSlotTheKindTheExclusionAndTheSpellsConditions) {
    // The video courier's spell of taps waits for audits (the template's condition list).
    Presents("- {presentId: first, presentType: Ivi, weight: 1, iviSpellId: ivi_gold_double, slot: 1}\n"
             "- {presentId: second, presentType: Ivi, weight: 1, iviSpellId: ivi_tap_defense, slot: 2}\n"
             "- {presentId: either, presentType: Ivi, weight: 1, rewardId: fallback, slot: 0}\n"
             "- {presentId: never, presentType: Ivi, weight: 0, rewardId: fallback, slot: 1}\n"
             "- {presentId: basic, presentType: Basic, weight: 1, rewardId: fallback, slot: 0}\n");
    using Set = std::set<std::string>;
    using Type = PresentDefinition::Type;
    EXPECT_EQ(Drawn(Type::Ivi, 1), (Set{"first", "either"})) << "a weight of 0 is never drawn";
    EXPECT_EQ(Drawn(Type::Ivi, 2), (Set{"second", "either"}));
    EXPECT_EQ(Drawn(Type::Ivi, 2, "second"), (Set{"either"})) << "the first offer is not offered twice";
    EXPECT_EQ(Drawn(Type::Ivi, 2, "either"), (Set{"second", "either"})) << "a row of any slot may be both";
    EXPECT_EQ(Drawn(Type::Basic, -1), (Set{"basic"})) << "basic couriers draw from slot 0 only";

    // The fixture opened this area, which is why "second" could be drawn above. Locking it takes
    // that row out without reloading the table.
    m_areas->LockArea(GameAreas::PvERaids);
    EXPECT_EQ(Drawn(Type::Ivi, 2), (Set{"either"})) << "an offer of a spell for audits waits for audits";
    EXPECT_EQ(Drawn(Type::Basic, 3), (Set{"basic"}));
    // The only row now sits in slot 2, so a Basic draw has no candidate and RandomDefinition
    // returns null.
    Presents("- {presentId: basic, presentType: Basic, weight: 1, rewardId: fallback, slot: 2}\n");
    EXPECT_EQ(Drawn(Type::Basic, -1), (Set{"none"}));
}

TEST_F(PresentFactoryTest, ADrawOfTheWholeSumGoesToTheLastRowThatCanBeDrawn) {
    // The weights add up to 1 + 3 + 0 = 4, and a draw at the very top of the range lands on 4
    // itself. The row of weight 0 stands last on purpose: a choice that simply fell through to the
    // end of the table would return it instead of "heavy".
    Presents("- {presentId: light, presentType: Basic, weight: 1}\n"
             "- {presentId: heavy, presentType: Basic, weight: 3}\n"
             "- {presentId: weightless, presentType: Basic, weight: 0}\n");
    // A seed whose first draw is the top of the range.
    std::uint64_t seed = 0;
    // Reseeds before each look, so it is always the first value after seeding that is compared.
    // The search ends only because Value can return exactly 1.
    for (Random probe(seed); probe.Value() != 1; probe.Seed(++seed)) {
    }
    // Seeded directly before the choice, since any other draw in between would use up the value
    // that was searched for.
    engine::GameRandom().Seed(seed);
    const auto row = m_factory->RandomDefinition(PresentDefinition::Type::Basic, -1, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID(), "heavy");
}

TEST_F(PresentFactoryTest, TheDeliveryTimeIsStoredInWholeSecondsAndALongAbsenceWaitsTheFirstDelay) {
    m_factory->LoadProfile();
    EXPECT_EQ(m_factory->NextIviSpawnTime(), Now()) << "a new player's first delivery is due as far as time goes";

    m_factory->ResetIVISpawnTime();
    EXPECT_EQ(m_factory->NextIviSpawnTime(), Now().AddSeconds(59)) << "59.9 seconds count as 59";
    m_factory->OnIVIWatched();
    const DateTime afterVideo = Now().AddSeconds(600);
    EXPECT_EQ(m_factory->NextIviSpawnTime(), afterVideo);
    m_factory->SaveProfile();

    m_factory->LoadProfile();
    EXPECT_EQ(m_factory->NextIviSpawnTime(), afterVideo) << "a time still ahead survives a restart";

    // The stored time was 600 seconds ahead, so an hour leaves it 3000 seconds in the past when
    // the profile is loaded again.
    m_clock->Advance(3600);
    TimeManager::Instance().CacheTime();
    m_factory->LoadProfile();
    EXPECT_EQ(m_factory->NextIviSpawnTime(), Now().AddSeconds(12)) << "after a long absence: the first delay";
    EXPECT_FALSE(m_factory->CanSpawnIVIPresent());
}

TEST_F(PresentFactoryTest, UnlockingVideoCouriersPutsTheFirstOffUnlessTheStoredTimeIsLater) {
    m_areas->LoadProfile();
    m_areas->PostLoadProfile();
    // Locked before the factory loads, so that the UnlockArea below is a real change from locked
    // to open.
    m_areas->LockArea(GameAreas::IVIPresents);
    m_factory->LoadProfile();
    m_factory->PostLoadProfile();
    m_areas->UnlockArea(GameAreas::IVIPresents);
    EXPECT_EQ(m_factory->NextIviSpawnTime(), Now().AddSeconds(12));
    EXPECT_TRUE(m_factory->IviUnlocked());

    m_factory->OnIVIWatched();
    m_factory->SaveProfile();
    // Cleared after the save and before the load: the factory then meets the unlocking as a first
    // one again, while the delivery time 600 seconds ahead stays stored. The unlocking alone would
    // give 12 seconds.
    KeyValueStorage::SetValue(PresentFactory::IVIPresentUnlocked, false);
    m_areas->LockArea(GameAreas::IVIPresents);
    m_factory->LoadProfile();
    m_factory->PostLoadProfile();
    m_areas->UnlockArea(GameAreas::IVIPresents);
    EXPECT_EQ(m_factory->NextIviSpawnTime(), Now().AddSeconds(600)) << "the later of the two wins";
}

TEST_F(PresentFactoryTest, TheBasicTimerRunsOnlyWhileBasicCouriersAreUnlockedAndStartsAgainAfterEachStart) {
    m_factory->LoadProfile();
    EXPECT_EQ(m_factory->NextBasicSpawnDelta(), 20);
    m_areas->LockArea(GameAreas::BasicPresents);
    // 30 seconds are more than the first delay of 20, so it is the lock that keeps the courier
    // back here.
    m_factory->UpdateDelta(30);
    EXPECT_FALSE(m_factory->CanSpawnBasicPresent());
    m_areas->UnlockArea(GameAreas::BasicPresents);
    m_factory->UpdateDelta(21);
    EXPECT_TRUE(m_factory->CanSpawnBasicPresent());

    // Without a dungeon no courier is made, and the timer starts again all the same.
    EXPECT_EQ(m_factory->CreateBasicPresent(0, false), nullptr);
    EXPECT_EQ(m_factory->BasicSpawnDelta(), 0);
    // The first delay of 20 no longer applies once a courier has been tried for; the regular 60
    // takes its place.
    EXPECT_EQ(m_factory->NextBasicSpawnDelta(), 60);
}

} // namespace
} // namespace vusk::game
