/*
 * Checks how typed values are taken out of a JSON object and how epoch seconds become times. A
 * read reports whether the value had a fitting type, and the form with a default writes that
 * default when it had not.
 */
#include "vorlan/tessix/Helpers.h"
#include "base/Json.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan::Tessix {
namespace {

TEST(HelpersTest, NumbersReadAsAnyNumericTypeAndNothingElseDoes) {
    const JsonObject map = *JSON::Deserialise(
                                R"({"code": 1101, "text": "1101", "half": 2.5, "odd": 3.5, "big": 70000, "flag": true,
                                    "none": null})")
                                .AsObject();
    const struct {
        const char* key;
        bool read;
        std::int32_t value;
    } cases[] = {
        {"code", true, 1101}, {"text", false, -1}, {"half", true, 2},      {"odd", true, 4},
        {"flag", false, -1},  {"none", false, -1}, {"missing", false, -1},
    };
    for (const auto& [key, read, value] : cases) {
        // Starts at neither the default nor an expected value, so a -1 shows that the default was
        // really written.
        std::int32_t got = 0;
        EXPECT_EQ(Helpers::TryGetTypedValue<std::int32_t>(map, key, -1, got), read) << key;
        EXPECT_EQ(got, value) << key;
    }
    std::int16_t small = 0;
    EXPECT_TRUE(Helpers::TryGetTypedValue<std::int16_t>(map, "big", small));
    // 70000 does not fit into 16 bits. It is held at the largest value and does not wrap round,
    // and the read still counts as successful.
    EXPECT_EQ(small, 32767);
    double real = 0;
    EXPECT_TRUE(Helpers::TryGetTypedValue<double>(map, "code", real));
    EXPECT_EQ(real, 1101);
    std::string text;
    EXPECT_FALSE(Helpers::TryGetTypedValue<std::string>(map, "code", "default", text));
    EXPECT_EQ(text, "default");
    bool flag = false;
    // The separation holds both ways: a number is not read as a flag, not even a nonzero one.
    EXPECT_FALSE(Helpers::TryGetTypedValue<bool>(map, "code", flag));
    EXPECT_TRUE(Helpers::TryGetTypedValue<bool>(map, "flag", flag));
    EXPECT_TRUE(flag);
}

TEST(HelpersTest, PlatformTimesCountFromTheEpoch) {
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(0), Helpers::EpochTimeStamp());
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(86400), Helpers::EpochTimeStamp().AddSeconds(86400));
    EXPECT_EQ(Helpers::EpochTimeToUTCTime(-60), Helpers::EpochTimeStamp().AddSeconds(-60));
}

} // namespace
} // namespace vusk::Vorlan::Tessix
