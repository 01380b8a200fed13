/*
 * Checks the text made from amounts of money and lengths of time. The number tests run tables of
 * amounts through the formatter, join the parts with Full() and compare whole strings. The time
 * tests look at the phrase before it is translated, flattened by a helper into its key and
 * parameters.
 */
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

// No string table is loaded here, so a suffix shows as its key.
TEST(NumberFormatter, ChoosesTheFormByTheSizeOfTheAmount) {
    // Rows that leave out the last two fields get two decimals and the long suffix. Many amounts
    // sit where rounding changes the form: 999,999,999 would be 1000.00 million at two decimals,
    // so it must appear as 1.00 billion.
    const struct {
        double amount;
        const char* text;
        int precision = 2;
        bool shortSuffix = false;
    } cases[] = {
        {999.996, "1,000.00"},
        {123'456.7, "123,457"},
        {999'999.6, "1,000,000"},
        {12'345'678, "12.35 #SUFFIX_Million"},
        {999'999'999, "1.00 #SUFFIX_Billion"},
        {-2'500'000, "-2.5 #SUFFIX_Million_SHORT", 1, true},
        {5e113, "500.00 #SUFFIX_Sextrigintillion"},
        {3.2e120, "3.20 #SUFFIX_CC"},
        {9.99999e189, "10.00 #SUFFIX_ZZ"},
        {1e200, "1.00 E+200#SUFFIX_ILLION"},
        {1e190, "1 E+190", 0, true},
        {0.5, "0.5000", 7},
        {HUGE_VAL, ""},
    };
    for (const auto& [amount, text, precision, shortSuffix] : cases) {
        EXPECT_EQ(NumberFormatter::GetNumberComponents(Culture(), amount, precision, shortSuffix, false).Full(), text);
    }
}

TEST(NumberFormatter, ExchangesMarksAndStripsOnlyATrailingFractionOfZeros) {
    // The amount 1005 shows that a group of digits after a mark survives whichever mark the
    // culture uses, while 12.00 loses its fraction and 5.50 keeps it.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"en-US", 1.5, "1.50"},   {"de-DE", 12'345.6, "12.346"}, {"de-DE", 5.5, "5,50"},   {"de-DE", 12, "12"},
        {"nb-NO", 1005, "1.005"}, {"ru-RU", 1005, "1\u00A0005"}, {"fr-FR", 1005, "1,005"}, {"fr-FR", 12, "12"},
    };
    for (const auto& [code, amount, text] : cases) {
        EXPECT_EQ(NumberFormatter::GetNumberComponents(*Culture::Create(code), amount, 2, false, true).Full(), text);
    }
    EXPECT_EQ(NumberFormatter::CurrencyToString(7), "7");
}

// Keeps the key untranslated so that a test sees both the chosen form and its numbers.
std::string Spelled(TimeFormatter::Units time, bool useShort, int precision = 0) {
    const TimeFormatter::Phrase phrase = TimeFormatter::PhraseFor(time, useShort, precision);
    std::string text = phrase.key;
    for (const FormatArg& parameter : phrase.parameters) {
        text += " " + parameter.Text();
    }
    return text;
}

TEST(TimeFormatter, ShowsTheTwoLargestUnitsAndNeverRoundsUp) {
    using TimeFormatter::Units;
    // Exactly one day still shows its hours, as 0.
    EXPECT_EQ(Spelled(Units::Of(86'400, 0), true), "TIME_FORMATTED_DAYS_HOURS_SHORT 1 0");
    EXPECT_EQ(Spelled(Units::Of(3'725, 0), true), "TIME_FORMATTED_HOURS_MINUTES_SHORT 1 2");
    EXPECT_EQ(Spelled(Units::Of(125, 0), true), "TIME_FORMATTED_MINUTES_SECONDS_SHORT 2 5");
    // Cut, not rounded: 59.9 must not become 60 seconds.
    EXPECT_EQ(Spelled(Units::Of(59.9, 0), true), "TIME_FORMATTED_SECONDS_SHORT 59");
    // The expected text goes through Format because the decimal mark depends on the device's
    // culture.
    EXPECT_EQ(Spelled(Units::Of(12.39, 1), false, 1), Format(Culture::Device(), "TIME_FORMATTED_SECONDS {0}", 12.3));
    EXPECT_EQ(Spelled(Units::Of(TimeSpan::FromMinutes(125)), false), "TIME_FORMATTED_HOURS_MINUTES 2 5");
    EXPECT_EQ(Spelled(Units::Of(TimeSpan::FromHours(51)), false), "TIME_FORMATTED_DAYS_HOURS_SHORT 2 3");
}

} // namespace
} // namespace vusk::game
