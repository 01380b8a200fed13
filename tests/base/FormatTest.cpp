/*
 * Checks number formats, composite patterns and culture data against exact texts. Values go
 * through FormatValue singly or through Format with placeholders, and a pattern that does not suit
 * its arguments has to throw.
 */
#include "base/Format.h"

#include "base/Numbers.h"
#include "base/Random.h"

#include <bit>
#include <gtest/gtest.h>

namespace vusk {
namespace {

TEST(Format, WritesNumbers) {
    // Halves round away from zero on the decimal digits, not on the binary value: 1.005 is stored
    // slightly below itself and still gives 1.01. A float counts for seven digits, so 123456789.0F
    // becomes 123,456,800. A negative number that rounds to zero loses its sign.
    const struct {
        FormatArg value;
        const char* format;
        const char* text;
    } cases[] = {
        {999.995, "N2", "1,000.00"},
        {2.5, "N0", "3"},
        {-0.5, "F0", "-1"},
        {-0.004, "N2", "0.00"},
        {0.0006, "F2", "0.00"},
        {0.005, "f2", "0.01"},
        {123456789.0F, "N0", "123,456,800"},
        {-1234567, "N", "-1,234,567.00"},
        {1234567.0, "e4", "1.2346e+006"},
        {999999999.0, "e4", "1.0000e+009"},
        {0.0, "E1", "0.0E+000"},
        {0.1 + 0.2, "", "0.3"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1F, "", "0.1"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {-0.000015, "R", "-1.5E-05"},
        {-7, "D3", "-007"},
        {std::uint8_t{171}, "X4", "00AB"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {0.256, "P1", "25.6 %"},
        {5, "00", "05"},
        {1.005, "0.##", "1.01"},
        {2.0, "0.##", "2"},
        {-12345.0, "x#,##0.0!", "-x12,345.0!"},
        {*Decimal::Parse("4.990"), "", "4.990"},
        {*Decimal::Parse("4.995"), "F2", "5.00"},
        {-HUGE_VAL, "N2", "-Infinity"},
    };
    for (const auto& [value, format, text] : cases) {
        EXPECT_EQ(FormatValue(value, format), text) << format;
    }
}

TEST(Format, EveryDoubleReadsBackFromItsRoundTripText) {
    Random random(1);
    for (int i = 0; i < 5000; ++i) {
        // Random bits reach exponents of every size, and the fixed seed makes a failure
        // repeatable.
        const auto number = std::bit_cast<double>(random.NextBits());
        // NaN equals nothing, itself included, so it cannot be compared this way.
        if (!std::isnan(number)) {
            ASSERT_EQ(ParseDouble(FormatValue(number, "R")), number);
        }
    }
}

TEST(Format, FillsPlaceholders) {
    // Widths count characters, not bytes: é takes two bytes in UTF-8 and still gets two spaces.
    // Doubled braces stand for one, so {{{2}}} is a brace, the argument and a brace.
    EXPECT_EQ(Format("{1}{0,3}|{0,-3}|{{{2}}}", "é", 'x', true), "x  é|é  |{True}");
    // -25.5 hours are one day and 1:30, negated; an empty optional writes nothing.
    EXPECT_EQ(Format("{0} {1}{2}", DayOfWeek::Friday, TimeSpan::FromHours(-25.5), std::optional<int>()),
              "Friday -1.01:30:00");
    EXPECT_EQ(Format(*Culture::Create("de-DE"), "{0:N1} {1:yyyy-MM-dd hh:mm}", 1234.56, DateTime(2030, 1, 2, 15, 4)),
              "1.234,6 2030-01-02 03:04");
}

TEST(Format, RefusesBadPatterns) {
    for (const char* pattern : {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,x}", "{0,9999999}", "{0:D}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1.5), FormatError) << pattern;
    }
}

TEST(Culture, KnowsLanguages) {
    EXPECT_EQ(Culture::Create("xx-XX"), std::nullopt);
    EXPECT_EQ(Culture::Create(""), std::nullopt);
    EXPECT_EQ(Culture::Create("de")->Name(), "de-DE");
    EXPECT_EQ(Culture::Create("nb-NO")->EnglishName(), "Norwegian Bokmål (Norway)");
    EXPECT_EQ(Culture::Create("ru-RU")->CurrencyGroupSeparator(), "\u00A0");
    EXPECT_EQ(Culture::Create("tr-TR")->ToUpper("iğ"), "İĞ");
    // Plain byte order would put the capital B first.
    EXPECT_LT(Culture::Invariant().Compare("apple", "Banana"), 0);
}

} // namespace
} // namespace vusk
