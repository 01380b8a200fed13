/*
 * Plays short scripts of drive commands on the game and checks what they print, what the profile
 * then holds and how a refused line complains. Play runs its lines in order and returns their
 * output; a refused line throws Failure. State builds up within a test, so later checks count on
 * the amounts that earlier scripts left. A Restart between two scripts shows what was kept.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/profile/Profile.h"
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
    // A negative gift takes away: 25 - 5 leaves the 20 that the rest of the test counts on.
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

TEST_F(ProfileCommandsTest, SetsAWalletToAShareOfTheAmountThatIsShownInEitherLanguage) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const auto gold = [] { return game::Profile::Instance()->GetWallet(game::Currency::SoftCurrency).Value(); };
    // The gold counter writes decimals below a thousand, groups of digits below a million and a word above.
    const struct {
        const char* language;
        const char* gold;
        // The number that the counter's text stands for, rounded where the text is: 123456.7 reads
        // as 123457.
        double shown;
    } cases[] = {
        {"English", "12.5", 12.5},    {"English", "123456.7", 123457}, {"English", "4.2e12", 4.2e12},
        {"German", "12.5", 12.5},     {"German", "123456.7", 123457},  {"German", "4.2e12", 4.2e12},
        {"German", "7.25e6", 7.25e6},
    };
    for (const auto& c : cases) {
        // The last command takes the amount from the counter's text, not from the wallet: 0.5 of
        // the shown 123457 gives 61728.5, where half of the wallet's 123456.7 would be 61728.35.
        // The wait gives the counter time to show the new amount first.
        Play(std::string("language ") + c.language + "\nset-wallet SoftCurrency " + c.gold + "\nwait 2\n" +
             "set-wallet SoftCurrency 0.5 TopBar/Wallet/Gold/Amount");
        EXPECT_DOUBLE_EQ(gold(), c.shown / 2) << c.language << " " << c.gold;
    }

    // A check leaves room for the last digits, and for what rooms would make meanwhile.
    EXPECT_NO_THROW(Play("expect-wallet SoftCurrency 3625000\nexpect-wallet SoftCurrency 3626000"));

    // The last case above left 7.25e6 / 2 = 3625000. The final line here names that amount again,
    // so the refused set-wallet lines must not have changed it.
    const std::pair<std::string, std::string> refused[] = {
        {"set-wallet SoftCurrency -1", "cannot hold"},
        {"set-wallet SoftCurrency 1 Buttons/Store", "shows no amount"},
        {"set-wallet SoftCurrency 1 TopBar/Wallet", "more than one amount"},
        {"expect-wallet SoftCurrency 3.7e6", "holds 3625000"},
    };
    for (const auto& [line, complaint] : refused) {
        EXPECT_THAT([&] { Play(line); }, ThrowsMessage<Failure>(AllOf(HasSubstr(line), HasSubstr(complaint))));
    }
}

TEST_F(ProfileCommandsTest, AChosenLanguageShowsAtOnceAndIsKept) {
    Play("wait-ready\ngive PremiumCurrency 3\nlanguage German\nexpect Buttons/Store Laden");
    // The second script checks the language and the gems before it sets either, so both have to
    // come from what was saved.
    Restart();
    Play("wait-ready\nexpect Buttons/Store Laden\nexpect TopBar/Wallet/Gems/Amount 3\nlanguage English\n"
         "expect Buttons/Store Store");
}

TEST_F(ProfileCommandsTest, TellsWhatTheLastReturnPaid) {
    Play("wait-ready\ngive SoftCurrency 1e6\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait 1");
    const std::string away = Play("away 3600\naway-earnings");
    double seconds = 0;
    double earned = 0;
    // Both fields have to be read, or the checks below would judge the zeros set above.
    ASSERT_EQ(std::sscanf(away.c_str(), "away %lf earned %lf", &seconds, &earned), 2) << away;
    EXPECT_NEAR(seconds, 3600, 0.1);
    EXPECT_GT(earned, 0);
}

TEST_F(ProfileCommandsTest, GainedExperienceRaisesTheLevelAndIsKept) {
    Play("wait-ready\ngain-xp 120");
    Restart();
    // 120 points from before the restart and 30 after it make the 150 of the bar.
    Play("wait-ready\ngain-xp 30\nopen ExpGained\nwait 1.5\nexpect-exactly ExpGained/Panel/Body/Level/Face/Bar/Amount "
         "150/250");

    // The total stands at 150, so 2147483647 - 150 = 2147483497 points still fit, and 2147483500
    // is three too many.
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
