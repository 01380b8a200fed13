#include "game/app/managers/ManagerCollection.h"
#include "game/economy/level/PlayerLevel.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::drive {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// The commands that set up a player on the real game.
class ProfileCommandsTest : public test::GameTest {};

TEST_F(ProfileCommandsTest, GivesAndPrintsEachWallet) {
    const std::string before = Play("wait-ready\nwallets");
    const std::string after = Play("give PremiumCurrency 25\ngive PrestigeCurrency 2.5\ngive PremiumCurrency -5\n"
                                   "wallets");
    EXPECT_THAT(before, HasSubstr("PremiumCurrency 0\n"));
    EXPECT_THAT(after, AllOf(HasSubstr("PremiumCurrency 20\n"), HasSubstr("PrestigeCurrency 2.5\n")));
    EXPECT_EQ(std::ranges::count(after, '\n'), 6) << after;
    EXPECT_THAT(Play("expect TopBar/Wallet/Gems/Amount 20"), testing::IsEmpty());

    const std::pair<std::string, std::string> refused[] = {
        {"give Buttons 5", "no currency Buttons"},
        {"give NumCurrencies 5", "no currency"},
        {"give PremiumCurrency -21", "holds only 20"},
        {"language Klingon", "there are English German"},
    };
    for (const auto& [line, complaint] : refused) {
        EXPECT_THAT([&] { Play(line); }, ThrowsMessage<Failure>(AllOf(HasSubstr(line), HasSubstr(complaint))));
    }
}

TEST_F(ProfileCommandsTest, AChosenLanguageShowsAtOnceAndIsKept) {
    Play("wait-ready\ngive PremiumCurrency 3\nlanguage German\nexpect Buttons/Store Laden");
    Restart();
    Play("wait-ready\nexpect Buttons/Store Laden\nexpect TopBar/Wallet/Gems/Amount 3\nlanguage English\n"
         "expect Buttons/Store Store");
}

TEST_F(ProfileCommandsTest, TellsWhatTheLastReturnPaid) {
    Play("wait-ready\ngive SoftCurrency 1e6\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait 1");
    const std::string away = Play("away 3600\naway-earnings");
    double seconds = 0;
    double earned = 0;
    ASSERT_EQ(std::sscanf(away.c_str(), "away %lf earned %lf", &seconds, &earned), 2) << away;
    EXPECT_NEAR(seconds, 3600, 0.1);
    EXPECT_GT(earned, 0);
}

TEST_F(ProfileCommandsTest, GainedExperienceRaisesTheLevelAndIsKept) {
    Play("wait-ready\ngain-xp 120");
    Restart();
    Play("wait-ready\ngain-xp 30\nopen ExpGained\nwait 1.5\nexpect-exactly ExpGained/Panel/Body/Level/Face/Bar/Amount "
         "150/250");

    const std::pair<std::string, std::string> refused[] = {
        {"gain-xp -1", "whole points"},
        {"gain-xp 2.5", "whole points"},
        // More than the total can hold would wrap it round to a negative experience.
        {"gain-xp 2147483500", "at most 2147483497 more"},
        {"gain-xp 1e12", "at most"},
    };
    for (const auto& [line, complaint] : refused) {
        EXPECT_THAT([&] { Play(line); }, ThrowsMessage<Failure>(AllOf(HasSubstr(line), HasSubstr(complaint))));
    }
    EXPECT_EQ(game::ManagerCollection::Get<game::PlayerLevel>()->TotalXP(), 150) << "a refused gain adds nothing";
}

} // namespace
} // namespace vusk::drive
