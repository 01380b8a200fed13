#include "BillingGameTest.h"

namespace vusk::game {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view CELL = "Raiding/Scroll/Viewport/Content/KeysForGems/";

/// Gems for raid keys at the foot of the raids hub, which is open only online.
class GemConversionOnlineTest : public BillingGameTest {};

TEST_F(GemConversionOnlineTest, TheKeyShortfallLeadsToKeysForGemsInTheRaidsHubWhichTradesThemOnce) {
    Begin("GemPack1");
    Play("unlock PvPRaids\nset-wallet PremiumCurrency 40\nset-wallet RaidKeyCurrency 0\nopen NotEnoughRaidKeys\n"
         "tap NotEnoughRaidKeys/Panel/Buttons/Store\nwait-for PvPHub/Page\n"
         // The first visit asks for a school.
         "wait-for FactionSelect/Panel/Stage/Tiger/Join\ntap FactionSelect/Panel/Stage/Tiger/Join\n"
         "wait-for FactionSelect/Panel/Joined\ntap FactionSelect/Panel/Joined\nwait-gone FactionSelect\nwait "
         "2\nexpect " +
         std::string(CELL) + "Button\nexpect " + std::string(CELL) +
         "Reward/Amount 5\nscreenshot keys-for-gems.png\ntap " + std::string(CELL) +
         "Button\nwait-for GemsToKeys/Panel/Buttons/Convert\nexpect GemsToKeys/Panel/Body/Held 0\n"
         "expect GemsToKeys/Panel/Body/Cost 30\ntap GemsToKeys/Panel/Buttons/Convert\nwait-gone GemsToKeys/Panel\n"
         "expect-wallet PremiumCurrency 10\nexpect-wallet RaidKeyCurrency 5");
    // Ten gems are not enough for another five keys: nothing is spent, and the gem shortfall follows.
    Play("wait 1\nscroll-to " + std::string(CELL) + "Button\nwait 1\ntap " + std::string(CELL) +
         "Button\nwait-for GemsToKeys/Panel/Buttons/Convert\ntap GemsToKeys/Panel/Buttons/Convert\n"
         "wait-for NotEnoughGems/Panel\nexpect-wallet PremiumCurrency 10\nexpect-wallet RaidKeyCurrency 5");
}

} // namespace
} // namespace vusk::game
