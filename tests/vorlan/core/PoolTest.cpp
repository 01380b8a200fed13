/*
 * Exercises the object pool and the stack pool through take, release and take again, checking that
 * a released object is reused and that the counts follow it.
 */
#include "engine/Global.h"
#include "vorlan/core/ObjectPool.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan {
namespace {

TEST(ObjectPool, CountsWhatItMadeAndWhatIsOut) {
    int handedOut = 0;
    ObjectPool<std::string> pool([&handedOut](std::string&) { ++handedOut; }, [](std::string& text) { text = "idle"; });
    auto first = pool.Get();
    auto second = pool.Get();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(pool.CountAll(), 2);

    std::string* released = first.get();
    // Of the two objects made, one now waits and one is out, so inactive and active add up to the
    // total of 2.
    pool.Release(std::move(first));
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.CountActive(), 1);

    auto again = pool.Get();
    EXPECT_EQ(again.get(), released);
    EXPECT_EQ(*again, "idle");
    EXPECT_EQ(pool.CountAll(), 2);
    // The first callback runs for a reused object too: two new ones and one recycled make 3.
    EXPECT_EQ(handedOut, 3);
}

TEST(StackPool, AStackComesBackEmptyWithItsRoom) {
    auto stack = StackPool<int>::Get();
    for (int i = 0; i < 50; ++i) {
        stack->push(i);
    }
    StackPool<int>::Release(std::move(stack));

    stack = StackPool<int>::Get();
    EXPECT_TRUE(stack->empty());
    EXPECT_GE(stack->Capacity(), 50U);
    engine::DestroyGlobals();
}

} // namespace
} // namespace vusk::Vorlan
