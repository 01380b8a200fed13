/*
 * Checks date arithmetic, text in both directions and the 64-bit stored form against fixed values.
 * The shared instant is a leap day in UTC with an afternoon hour, so month lengths, 12-hour clocks
 * and offsets show in the results. The last test switches the time zone of the process while it
 * runs.
 */
#include "base/DateTime.h"

#include "base/ScopeExit.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace vusk {
namespace {

const DateTime LEAP_DAY(2024, 2, 29, 15, 4, 5, DateTimeKind::Utc);

TEST(DateTime, CountsFromTheYearOneAndStopsAtBothEnds) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(LEAP_DAY.ToUnixSeconds(), 1709219045);
    EXPECT_EQ(DateTime::FromUnixSeconds(1709219045.5), LEAP_DAY.AddSeconds(0.5));
    // Adding past either end stops at that end, while the constructor throws for a day that does
    // not exist.
    EXPECT_EQ(LEAP_DAY.AddDays(1e300).ToString("o"), "9999-12-31T23:59:59.9999999Z");
    EXPECT_EQ(LEAP_DAY.AddDays(-1e300).ToString(), "01/01/0001 00:00:00");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_EQ(DateTime::FromBinary(DateTime::MAX_TICKS + 1), std::nullopt);
}

TEST(DateTime, WritesPatternsAndTheFormsOfACulture) {
    EXPECT_EQ(LEAP_DAY.ToString("h:mm:ss d/MM/yyyy"), "3:04:05 29/02/2024");
    EXPECT_EQ(LEAP_DAY.ToString("MMMM dd, yyyy 'at' H:mm zzz"), "February 29, 2024 at 15:04 +00:00");
    // Digits past the four asked for are cut off: 0.12345 s gives 1234.
    EXPECT_EQ(LEAP_DAY.AddSeconds(0.12345).ToString("yyyyMMdd_HHmmssffff"), "20240229_1504051234");
    EXPECT_EQ(LEAP_DAY.ToString("G", *Culture::Create("en-US")), "2/29/2024 3:04:05 PM");
    EXPECT_EQ(LEAP_DAY.ToString("D", *Culture::Create("de-DE")), "Donnerstag, 29. Februar 2024");
}

TEST(DateTime, ReadsWhatItWroteAndIsoTexts) {
    for (const char* code : {"en-US", "en-GB", "de-DE", "ja-JP", "ko-KR", "th-TH", "ar-EG", "zh-TW"}) {
        const Culture culture = *Culture::Create(code);
        EXPECT_EQ(DateTime::Parse(LEAP_DAY.ToString("G", culture), culture), LEAP_DAY) << code;
    }
    // An offset is undone on reading: 10:34:05 at -04:30 is 15:04:05 UTC.
    for (const char* text : {"2024-02-29 15:04:05", "2024-02-29T15:04:05.000Z", "2024-02-29T10:34:05-04:30"}) {
        EXPECT_EQ(DateTime::Parse(text), LEAP_DAY) << text;
    }
    for (const char* text : {"", "soon", "2023-02-29", "2024-02-29T25:00", "2024-02-29x", "13/01/2024", "1/1/99999"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
    }
}

TEST(DateTime, ALocalTimeIsStoredAsItsInstant) {
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    // TZ belongs to the whole process, so without this later tests would run in this zone.
    const ScopeExit restore([] {
        unsetenv("TZ");
        tzset();
    });
    // Clocks jump from 02:00 to 03:00 on 10 March 2024, at 07:00 UTC, so 07:30 UTC reads 03:30 at
    // -04:00.
    const DateTime justAfterTheClocksChange(2024, 3, 10, 7, 30, 0, DateTimeKind::Utc);
    const DateTime local = justAfterTheClocksChange.ToLocalTime();
    EXPECT_EQ(local.ToString("HH:mm zzz"), "03:30 -04:00");
    // The stored form is the UTC ticks, with the top bit marking a local time.
    EXPECT_EQ(local.ToBinary(), justAfterTheClocksChange.Ticks() | INT64_MIN);
    EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
    EXPECT_EQ(DateTime::FromBinary(LEAP_DAY.ToBinary())->Kind(), DateTimeKind::Utc);
}

} // namespace
} // namespace vusk
