/*
 * Checks the text given for version values: eight members against their exact text, then the whole
 * enum for texts that are distinct and not empty, and last two values that must give an empty
 * text.
 */
#include "game/offers/Versions.h"

#include <gtest/gtest.h>

#include <set>

namespace vusk::game {
namespace {

TEST(VersionsTest, EachMemberGivesItsVersionTextAndAnythingElseNone) {
    const std::vector<std::pair<Versions, std::string>> cases = {
        {Versions::ALL, "All"},
        {Versions::VERSION_1_0, "1.0"},
        {Versions::VERSION_1_2_2, "1.2.2"},
        {Versions::VERSION_1_5_2, "1.5.2"},
        {Versions::VERSION_1_8_1, "1.8.1"},
        {Versions::VERSION_1_9, "1.9"},
        {Versions::VERSION_1_10, "1.10"},
        {Versions::VERSION_1_18, "1.18"},
    };
    for (const auto& [member, text] : cases) {
        EXPECT_EQ(VersionsExtensions::ToDescriptionString(member), text) << ToString(member);
    }
    // Every member has a text of its own.
    std::set<std::string> texts;
    for (const Versions member : EnumValues<Versions>()) {
        texts.insert(VersionsExtensions::ToDescriptionString(member));
    }
    // The set merges equal texts, so two members sharing one would leave 23 here.
    EXPECT_EQ(texts.size(), 24U);
    EXPECT_FALSE(texts.contains(""));
    // The values just above and below the range 0 to 23.
    EXPECT_EQ(VersionsExtensions::ToDescriptionString(static_cast<Versions>(24)), "");
    EXPECT_EQ(VersionsExtensions::ToDescriptionString(static_cast<Versions>(-1)), "");
}

} // namespace
} // namespace vusk::game
