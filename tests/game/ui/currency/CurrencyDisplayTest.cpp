/*
 * Checks how wallet amounts reach the labels of a currency display: counted up over frames, set at
 * once, split into number and suffix, or pushed by a watcher. The fixture sets up a profile whose
 * wallets the tests change, and ShowDisplay then builds the display from layout text. Wallet
 * values set before ShowDisplay are what the display starts from, while later ones arrive through
 * its methods or the watcher.
 */
#include "game/ui/currency/CurrencyDisplay.h"
#include "../widgets/WidgetTest.h"
#include "game/profile/Profile.h"
#include "game/ui/currency/WalletWatcher.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

class CurrencyDisplayTest : public WidgetTest {
protected:
    CurrencyDisplayTest() {
        // The in-memory file system is provided before the profile is spawned and initialised, so
        // it is already in place for anything that asks for one during the set-up.
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_profile = &Get<Profile>(Spawn("{Profile: {}}"));
        m_profile->Initialise();
    }

    /// A counter of gold and one of gems, each with a number and a suffix label. The mode is "lerp: true, " or so.
    CurrencyDisplay& ShowDisplay(std::string mode, std::string components = "") {
        // The mode is spliced in front of the first key, so it has to end with a comma and a
        // space. The components follow the children at the outer level and need a line of their
        // own.
        engine::Node& node = Show("CurrencyDisplay: {" + mode + R"(currencyDisplays: [
    {currencyType: SoftCurrency, precision: 0, currencyText: Gold, currencySuffixText: GoldSuffix},
    {currencyType: PremiumCurrency, suffixType: WithSuffixSeparate, currencyText: Gems, currencySuffixText: GemsSuffix}]}
children: {Gold: {SmartText: {}}, GoldSuffix: {SmartText: {}}, Gems: {SmartText: {}}, GemsSuffix: {SmartText: {}}}
)" + components);
        m_node = &node;
        return Get<CurrencyDisplay>(node);
    }

    // Reads through m_node, which is null until ShowDisplay has run.
    std::string Shown(std::string_view label) const { return Get<Vorlan::SmartText>(*m_node, label).GetText(); }

    Wallet& Gold() const { return m_profile->GetWallet(Currency::SoftCurrency); }

    Profile* m_profile = nullptr;
    engine::Node* m_node = nullptr;
};

TEST_F(CurrencyDisplayTest, CountsTheUnseenChangeInWholeNumbersAndNeverPastIt) {
    Gold().SetValue(250);
    // The unseen change is 250 - 100 = 150. Both values must be set before the display is shown,
    // because autoPopulate starts the count at that moment.
    Gold().SetViewedValue(100);
    ShowDisplay("autoPopulate: true, lerp: true, ");
    const CurrencyDisplayEntry& entry = *Get<CurrencyDisplay>(*m_node).GetDisplayEntry(Currency::SoftCurrency);
    // The wallet counts as viewed up to 250 as soon as the display is shown, while the number on
    // screen still has to climb there from 100.
    EXPECT_EQ(Gold().ViewedValue(), 250);

    double last = 100;
    for (int frame = 0; frame < 40; ++frame) {
        // Reading before the frame runs puts the starting value under test too, so the count may
        // not begin below 100.
        const double shown = entry.CurrentValue();
        EXPECT_EQ(shown, std::floor(shown));
        EXPECT_GE(shown, last);
        EXPECT_LE(shown, 250) << "in frame " << frame;
        last = shown;
        Frames();
    }
    EXPECT_EQ(entry.CurrentValue(), 250);
    EXPECT_FALSE(entry.IsCounting());
    EXPECT_EQ(Shown("Gold"), "250");
}

TEST_F(CurrencyDisplayTest, AnAmountSetAtOnceEndsTheCount) {
    Gold().SetValue(1000);
    CurrencyDisplay& display = ShowDisplay("autoPopulate: true, lerp: true, ");
    Frames(5);
    display.SetCurrency(false, Currency::SoftCurrency, 7);
    // Enough frames for a count that was still alive to overwrite the 7.
    Frames(40);
    EXPECT_EQ(Shown("Gold"), "7");
}

TEST_F(CurrencyDisplayTest, TheAnimatedModeCountsToTheWalletAndNotToTheAmountGiven) {
    CurrencyDisplay& display = ShowDisplay("lerp: true, ");
    Gold().SetValue(40);
    // The 999 is not used as the target; the count ends at the 40 held in the wallet.
    display.SetCurrency(Currency::SoftCurrency, 999);
    Frames(40);
    EXPECT_EQ(Shown("Gold"), "40");
}

TEST_F(CurrencyDisplayTest, SuffixesStandWithTheNumberOrApart) {
    CurrencyDisplay& display = ShowDisplay("");
    // With precision 0 the gold amount 1234567 becomes "1 M" in one label and its suffix label
    // stays empty. The gems entry sets no precision, so 2500000 becomes 2.50, with the word in a
    // label of its own.
    display.Populate(1234567, 2500000, 0);
    EXPECT_EQ(Shown("Gold"), "1 M") << "gold is shown without decimals";
    EXPECT_EQ(Shown("GoldSuffix"), "");
    EXPECT_EQ(Shown("Gems"), "2.50");
    EXPECT_EQ(Shown("GemsSuffix"), "Million");
}

TEST_F(CurrencyDisplayTest, AChangeOfLanguageRewritesTheAmountsShownInItsOwnWords) {
    CurrencyDisplay& display = ShowDisplay("");
    display.Populate(0, 2500000, 0);
    // Nothing is populated again after this call, so the display has to rewrite its labels from
    // the amounts it already holds, decimal comma included.
    Vorlan::Localisation::SetLanguage("German");
    EXPECT_EQ(Shown("Gems"), "2,50");
    EXPECT_EQ(Shown("GemsSuffix"), "Millionen");
    EXPECT_EQ(Shown("Gold"), "0");
}

TEST_F(CurrencyDisplayTest, AnAsleepDisplayCountsNothing) {
    CurrencyDisplay& display = ShowDisplay("");
    m_node->SetActive(false);
    Gold().SetValue(80);
    Gold().SetViewedValue(20);
    // On an inactive node this starts no count, and the label shows the viewed 20 instead of the
    // 80 asked for.
    display.LerpCurrencyTo(Currency::SoftCurrency, 80);
    Frames(40);
    EXPECT_FALSE(display.GetDisplayEntry(Currency::SoftCurrency)->IsCounting());
    EXPECT_EQ(Shown("Gold"), "20");
}

TEST_F(CurrencyDisplayTest, TheWatcherShowsGemsAtOnceAndGoldByTheNextFrame) {
    Gold().SetValue(10);
    ShowDisplay("", "\nWalletWatcher: {currentDisplay: .}\n");
    EXPECT_EQ(Shown("Gold"), "10");

    m_profile->GetWallet(Currency::PremiumCurrency).Set(7);
    EXPECT_EQ(Shown("Gems"), "7.00");
    Gold().SetValue(25);
    // The gold change waits for the next frame, whereas the gems above were on their label before
    // any frame had run.
    EXPECT_EQ(Shown("Gold"), "10");
    Frames();
    EXPECT_EQ(Shown("Gold"), "25");

    m_node->SetActive(false);
    m_profile->GetWallet(Currency::PremiumCurrency).Set(9);
    EXPECT_EQ(Shown("Gems"), "7.00") << "a sleeping watcher hears nothing";
}

} // namespace
} // namespace vusk::game
