#include "base/Format.h"
#include "vorlan/storage/StoreState.h"

#include <cmath>
#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

static_assert(!std::is_constructible_v<Value, void*> && !std::is_constructible_v<Value, char>,
              "Nothing may slip into a Value as a flag or a number by accident");

TEST(Value, TakesItsKindFromItsType) {
    EXPECT_EQ(Value("text").GetTypeCode(), TypeCode::String);
    EXPECT_EQ(Value(std::uint8_t{200}), Value(std::int16_t{200}));
    EXPECT_NE(Value(5), Value(std::int64_t{5}));
    EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
    EXPECT_NE(Value(std::nan("")), Value(std::nanf("")));
    EXPECT_THROW(Value(5).ToType<std::int64_t>(), InvalidCast);
}

TEST(Value, TellsTheWaysOfHoldingNothingApart) {
    const Value nullText = static_cast<const char*>(nullptr);
    EXPECT_EQ(nullText.GetTypeCode(), TypeCode::String);
    EXPECT_EQ(nullText, Value());
    EXPECT_NE(nullText, Value(""));
    EXPECT_NE(Value::Missing(), Value());
    EXPECT_EQ(Value::Missing(), Value::Missing());
    EXPECT_EQ(Value().As<int>(), 0);
    EXPECT_EQ(Value().As<std::string>(), "");
}

TEST(Value, ConvertsWhatFits) {
    const Culture german = *Culture::Create("de-DE");
    EXPECT_EQ(Value(2.5).As<int>(), 2);
    EXPECT_EQ(Value(3.5).As<int>(), 4);
    EXPECT_EQ(Value(*Decimal::Parse("-2.5")).As<int>(), -2);
    EXPECT_EQ(Value(UINT64_MAX).As<Decimal>().ToString(), "18446744073709551615");
    EXPECT_EQ(Value(u'A').As<int>(), 65);
    EXPECT_EQ(Value(true).As<double>(), 1);
    EXPECT_TRUE(Value(0.25).As<bool>());
    EXPECT_EQ(Value("-12").As<std::int64_t>(), -12);
    EXPECT_EQ(Value("1.234,5").As<double>(german), 1234.5);
    EXPECT_EQ(Value(1.5).As<std::string>(german), "1,5");
}

TEST(Value, RefusesWhatDoesNot) {
    EXPECT_THROW(Value(-1).As<std::uint64_t>(), std::overflow_error);
    EXPECT_THROW(Value(9223372036854775808.0).As<std::int64_t>(), std::overflow_error);
    EXPECT_THROW(Value(std::nan("")).As<int>(), std::overflow_error);
    EXPECT_THROW(Value("300").As<std::uint8_t>(), std::overflow_error);
    EXPECT_THROW(Value("abc").As<int>(), FormatError);
    EXPECT_THROW(Value("1.5").As<int>(), FormatError);
    EXPECT_THROW(Value(u'A').As<double>(), InvalidCast);
    EXPECT_THROW(Value(DateTime()).As<int>(), InvalidCast);
}

} // namespace
} // namespace vusk::Vorlan
