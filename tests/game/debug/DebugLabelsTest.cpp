/*
 * Checks the load screen's two text helpers against tables of inputs and expected texts.
 */
#include "game/debug/DebugLabels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vusk::game {
namespace {

TEST(DebugLabelsTest, AStepsNameIsSplitIntoWordsAtEachCapitalAfterASmallLetter) {
    // "ABC" stays whole because none of its capitals follows a small letter.
    const std::pair<const char*, const char*> cases[] = {
        {"LoadGameData", "Load Game Data"}, {"InitialiseManagers", "Initialise Managers"}, {"ABC", "ABC"}, {"", ""}};
    for (const auto& [name, words] : cases) {
        EXPECT_EQ(DebugLoadScreenInfo::ParseByCase(name), words) << name;
    }
}

TEST(DebugLabelsTest, TheTimerShowsMinutesSecondsAndMillisecondsOfAtLeastTwoDigits) {
    // Hours are dropped: 3725.5 seconds are 62 minutes and 5.5 seconds, shown as 02:05:500. Seven
    // milliseconds are padded to 07, while 450 keeps its three digits.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00:00"}, {65.007, "01:05:07"}, {3.45, "00:03:450"}, {3725.5, "02:05:500"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(DebugLoadScreenInfo::TimerText(TimeSpan::FromMilliseconds(std::round(seconds * 1000))), shown)
            << seconds;
    }
}

} // namespace
} // namespace vusk::game
