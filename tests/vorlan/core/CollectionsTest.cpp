/*
 * Covers the small helpers of the core: filtered walks, list editing, weighted picks, pooled
 * lists, guarded maths and logging. The tests stand alone and run without an engine. Those that
 * draw at random check sets or frequencies rather than a fixed sequence.
 */
#include "vorlan/core/ArrayExtensions.h"
#include "vorlan/core/MathsUtils.h"
#include "vorlan/core/ObjectPool.h"
#include "vorlan/core/PredicateEnumerator.h"
#include "vorlan/core/WeightUtil.h"
#include "vorlan/core/ZVKLog.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

using testing::ElementsAre;

bool IsOdd(int number) {
    return number % 2 == 1;
}

struct Clip : IWeighted {
    Clip(int clipWeight, std::uint16_t clipPlays) : weight(clipWeight), plays(clipPlays) {}
    int ItemWeight() const override { return weight; }
    std::uint16_t ItemPlayCount() const override { return plays; }

    int weight;
    std::uint16_t plays;
};

TEST(PredicateEnumerator, SeesChangesMadeDuringTheWalk) {
    std::vector<int> list{2, 1, 4, 3};
    const PredicateEnumerator odd(list, IsOdd);
    std::vector<int> seen;
    for (const int number : odd) {
        seen.push_back(number);
        // At 1 the list grows to {2, 1, 4, 3, 5}, at 3 nothing changes, and at 5 it is emptied.
        // Growing may move the elements, so the walk cannot rely on iterators taken at its start.
        list.resize(number == 5 ? 0 : 5, 5);
    }
    EXPECT_THAT(seen, ElementsAre(1, 3, 5));
    EXPECT_EQ(odd.Count(), 0);
    EXPECT_EQ(odd.First(), 0);
}

TEST(ArrayExtensions, RemovingKeepsTheOrder) {
    std::vector<int> list{1, 2, 3, 4, 2, 6};
    EXPECT_THAT(ArrayExtensions::RemoveIf(list, IsOdd), ElementsAre(1, 3));
    // Only the first 2 goes, and the absent 9 is ignored: {2, 4, 2, 6} becomes {4, 2, 6}.
    ArrayExtensions::RemoveRange(list, {2, 9});
    EXPECT_EQ(ArrayExtensions::RemoveLast(list), 6);
    EXPECT_EQ(ArrayExtensions::Stringify(list), "[4, 2]");

    Random random;
    // Elements in braces are evaluated from left to right, so GetRandom meets the emptied list and
    // yields 0.
    const std::vector<int> drawn{ArrayExtensions::RemoveRandom(list, random),
                                 ArrayExtensions::RemoveRandom(list, random), ArrayExtensions::GetRandom(list, random)};
    EXPECT_THAT(drawn, testing::UnorderedElementsAre(4, 2, 0));
}

TEST(ArrayExtensions, ShuffleReachesEveryOrderOfItsStretchOnly) {
    Random random;
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 100; ++i) {
        std::vector<int> list{0, 1, 2, 3, 4};
        // The length 100 is cut at the list's end, which leaves three elements and 3! = 6 orders.
        // A move of the first two would give more than six.
        ArrayExtensions::Shuffle(list, random, 2, 100);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6U);
}

TEST(WeightUtil, OnlyTheLeastPlayedTakePartByWeight) {
    const std::vector<Clip> clips{{9, 2}, {1, 0}, {3, 0}, {9, 5}};
    Random random;
    std::array<int, 4> picks{};
    for (int i = 0; i < 4000; ++i) {
        ++picks.at(WeightUtil::GetRandom(clips, random) - clips.data());
    }
    EXPECT_EQ(picks[1] + picks[2], 4000);
    // Weights 1 and 3 give the first a quarter of 4000. The standard deviation is about 27, so 100
    // leaves ample room.
    EXPECT_NEAR(picks[1], 1000, 100);
}

TEST(WeightUtil, AWeightlessItemIsPickedOnlyWhenAlone) {
    Random random;
    std::vector clips{std::make_shared<Clip>(0, 0)};
    EXPECT_EQ(WeightUtil::GetRandom(clips, random), &clips[0]);
    clips.push_back(std::make_shared<Clip>(5, 1));
    // The new clip has been played more often and is out, which leaves only weight 0 to draw from.
    // Being the only one left in the draw is not enough; the list itself must have one item.
    EXPECT_EQ(WeightUtil::GetRandom(clips, random), nullptr);
}

TEST(ListPool, AListComesBackEmptyWithItsCapacityAndOnlyOnce) {
    auto list = ListPool<int>::Get();
    list->resize(100);
    ListPool<int>::Release(std::move(list));
    ListPool<int>::Release(std::move(list));

    list = ListPool<int>::Get();
    EXPECT_TRUE(list->empty());
    EXPECT_GE(list->capacity(), 100U);
    // The first list is still held, so a second one in the pool could only come from the repeated
    // release.
    EXPECT_EQ(ListPool<int>::Get()->capacity(), 0U);
    engine::DestroyGlobals();
}

TEST(MathsUtils, GuardsItsEdges) {
    // Negative zero equals zero, so it takes the fallback too. Truncate below cuts towards zero:
    // rounding down would give -1.3.
    EXPECT_EQ(MathsUtils::SafeDivideOr1(5, -0.0), 1);
    EXPECT_EQ(MathsUtils::SafeDivideOr0(1, 2), 0.5);
    EXPECT_EQ(MathsUtils::Clamp01(std::nan("")), 0);
    EXPECT_EQ(MathsUtils::Truncate(-1.25, 1), -1.2);
    EXPECT_FALSE(MathsUtils::Approximately(0, 0.0001));
}

TEST(ZVKLog, APatternThatDoesNotFitIsWrittenUnfilled) {
    testing::internal::CaptureStderr();
    ZVKLog::Error("{0} of {1}", 1, 2);
    ZVKLog::Error("{0} of {1}", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              ZVKLog::IsEnabled(LogLevel::Error) ? "[Error] 1 of 2\n[Error] {0} of {1}\n" : "");
}

} // namespace
} // namespace vusk::Vorlan
