/*
 * Covers three helpers that managers build on: singletons, the clock that passes time to its
 * listeners, and the pool that reuses copies of a prefab. Each test makes its own nodes and moves
 * time on by running frames. Destruction, delays and focus are thereby seen as they would be in
 * play.
 */
#include "game/app/PrefabPool.h"
#include "game/app/managers/UpdatableManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using engine::Node;
using ManagersTest = test::EngineTest;

// Creates itself on the first request, unlike Found below, which only looks for one in the scene.
struct Made final : Vorlan::Singleton<Made> {};
struct Found final : SingletonInstance<Found> {};

TEST_F(ManagersTest, ASingletonIsMadeWhenThereIsNoneAndAgainOnceItHasGone) {
    EXPECT_FALSE(Made::Exists());
    const engine::Ref<Made> first = Made::Instance();
    EXPECT_EQ(Made::Instance(), first);
    first->GetNode().Destroy();
    Frames();
    EXPECT_FALSE(Made::Exists());
    EXPECT_TRUE(Made::Instance());
}

TEST_F(ManagersTest, ASceneInstanceMustBeTheOnlyOne) {
    EXPECT_FALSE(Found::Instance());
    Found& kept = Node::Create("a").AddComponent<Found>();
    Found& spare = Node::Create("b").AddComponent<Found>();
    EXPECT_FALSE(Found::Instance());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Multiple instances of Found attached to a, b")));
    // An inactive instance does not count, so the remaining one is unique again.
    spare.GetNode().SetActive(false);
    EXPECT_EQ(Found::Instance(), &kept);
}

// Keeps time from frames apart from time that was added, so that a mix-up between the two shows.
struct Hourglass final : Tracked, IUpdatable {
    void UpdateTime(double deltaTime) override { played += deltaTime; }
    void AddTime(double deltaTime) override { away += deltaTime; }

    double played = 0;
    double away = 0;
};

TEST_F(ManagersTest, TheClockRunsOnlyOnceStartedAndWithFocus) {
    auto& clock = Node::Create("Clock").AddComponent<UpdatableManager>();
    Hourglass glass;
    clock.Register(&glass);
    RunFor(1);
    // Added time arrives even before the clock is started. The negative amount after it is
    // dropped, or the total would be 55.
    clock.AddTime(60);
    clock.AddTime(-5);

    clock.StartUpdating();
    RunFor(2);
    m_engine->SetFocus(false);
    // These four seconds pass without focus, so played stays at 2.
    RunFor(4);
    EXPECT_NEAR(glass.played, 2, 1e-4);
    EXPECT_EQ(glass.away, 60);
}

struct Puff final : engine::Component {};
struct PuffPool final : PrefabPool<Puff> {};

TEST_F(ManagersTest, APoolReusesTheLatestCopyAndNeverHandsOneOutTwice) {
    auto& pool = Node::Create("Pool").AddComponent<PuffPool>();
    const Puff& original = Node::Create("Puff").AddComponent<Puff>();
    int made = 0;
    pool.OnInstantiateNew.Add(this, [&](Puff&) { ++made; });

    Puff& a = pool.Spawn(original, nullptr, false);
    Puff& b = pool.Spawn(original, {5, 6}, 0);
    EXPECT_FALSE(a.GetNode().IsActive());
    EXPECT_EQ(b.GetNode().Position(), engine::Vec3(5, 6));

    // Due after one second, so at 0.9 the copy is still out.
    pool.Despawn(b, 1);
    pool.Despawn(a);
    RunFor(0.9);
    EXPECT_FALSE(pool.IsInPool(b));
    // Returns b early, while its delayed return is still due. Running on to 1.1 seconds passes
    // that moment; were b pooled twice, both spawns below would give b.
    pool.DespawnAll();
    RunFor(0.2);
    EXPECT_EQ(&pool.Spawn(original, nullptr), &b);
    EXPECT_EQ(&pool.Spawn(original, nullptr), &a);
    // Four spawns, but two copies made: the last two came from the pool.
    EXPECT_EQ(made, 2);
}

} // namespace
} // namespace vusk::game
