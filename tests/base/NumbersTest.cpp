/*
 * Checks the edges of numeric casts, integer parsing, decimals and seeded random numbers.
 */
#include "base/Numbers.h"

#include "base/Decimal.h"
#include "base/Random.h"

#include <gmock/gmock.h>
#include <set>

namespace vusk {
namespace {

TEST(Numbers, CastsSaturateAndHalvesGoToEven) {
    // As a float INT32_MAX rounds up to 2147483648, so a limit compared in float would let this
    // value through.
    EXPECT_EQ(SaturatingCast<int>(2147483648.0F), INT32_MAX);
    EXPECT_EQ(SaturatingCast<std::int64_t>(-1e300), INT64_MIN);
    EXPECT_EQ(SaturatingCast<unsigned>(-1.0), 0U);
    EXPECT_EQ(SaturatingCast<int>(std::nan("")), 0);
    EXPECT_EQ(RoundToInt(2.5), 2);
    // 0.375 is exact in binary, so this is a true half: 37.5 goes to the even 38.
    EXPECT_EQ(Round(0.375, 2), 0.38);
}

TEST(Numbers, OnlyWholeTextsThatFitAreRead) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    for (const char* text : {"", "+", "+-1", "1.0", "1 2", "2147483648"}) {
        EXPECT_EQ(ParseInt(text), std::nullopt) << text;
    }
}

TEST(Decimal, KeepsItsDigitsAndComparesByValue) {
    const Decimal price = *Decimal::Parse("-0.050");
    // The last word holds the sign in its top bit and the scale, 3, from bit 16: 50 with three
    // decimals.
    EXPECT_EQ(price.ToWords(), (Decimal::Words{50, 0, 0, 0x80030000}));
    EXPECT_EQ(Decimal::FromWords(price.ToWords())->ToString(), "-0.050");
    EXPECT_EQ(Decimal::FromDouble(-0.05), price);
    EXPECT_LT(Decimal::Parse("-0.051"), price);
    // The left side is 2^96 - 1; bringing both to 28 decimals would overflow 96 bits.
    EXPECT_GT(Decimal::Parse("79228162514264337593543950335"), Decimal::Parse("0.0000000000000000000000000001"));
    EXPECT_EQ(Decimal::Parse("-2.5")->Round(), Decimal::FromInt64(-2));
    EXPECT_EQ(Decimal::Parse("79228162514264337593543950336"), std::nullopt);
    EXPECT_EQ(Decimal::FromWords({1, 0, 0, 29 << 16}), std::nullopt);
}

TEST(Random, ASeedFixesTheSequenceAndRangesExcludeTheirEnd) {
    Random random(0);
    EXPECT_EQ(random.NextBits(), 0xE220A8397B1DCDAF);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Equal bounds give that bound, and reversed ones count down: 12 and 11, without 10.
        seen.insert({random.Range(-1, 2), random.Range(7, 7), random.Range(12, 10)});
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 7, 11, 12));
}

} // namespace
} // namespace vusk
