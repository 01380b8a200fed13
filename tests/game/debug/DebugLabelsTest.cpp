#include "game/debug/DebugLabels.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

TEST(DebugLabelsTest, AStepsNameIsSplitIntoWordsAtEachCapitalAfterASmallLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"LoadGameData", "Load Game Data"}, {"InitialiseManagers", "Initialise Managers"}, {"ABC", "ABC"}, {"", ""}};
    for (const auto& [name, words] : cases) {
        EXPECT_EQ(DebugLoadScreenInfo::ParseByCase(name), words) << name;
    }
}

} // namespace
} // namespace vusk::game
