/*
 * Checks the outcome of a Messenger invite on a device that doesn't offer the plugin.
 */
#include "vorlan/social/FacebookInvitePlugins.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan {
namespace {

TEST(FacebookMessengerInvitePluginTest, AnInviteThatNeverStartsReportsAFailureAndNoCompletion) {
    EXPECT_FALSE(FacebookMessengerInvitePlugin::IsAvailableForDevice());
    int completed = 0;
    int cancelled = 0;
    std::vector<std::string> errors;
    // No frame is run, so the one error has to arrive before InviteFriends returns; the two
    // counters show that no other outcome is reported beside it.
    FacebookMessengerInvitePlugin::InviteFriends(
        "Vusk", "Come and raid my dungeon", "https://vusk.example/invite", {},
        [&](const auto&, const auto&) { ++completed; }, [&] { ++cancelled; },
        [&](const std::string& error) { errors.push_back(error); });
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
} // namespace vusk::Vorlan
