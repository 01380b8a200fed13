/*
 * Checks balances, refusals and events of the wallets on a profile of its own, without playing the
 * game. The fixture supplies the services, initialises the profile, loads each wallet and writes
 * the events of them all into one list. A test can thus check which wallet spoke, how often and in
 * what order. SetValue puts a balance in place without an event, so the list shows only what Add
 * and Spend raise.
 */
#include "base/Format.h"
#include "game/profile/Profile.h"
#include "platform/ICrashReporter.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"

#include <cmath>
#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Context = EconomyTracking::Context;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps custom keys as "key=value" in the order they are set, and drops everything else that is
// reported.
struct KeyRecorder final : platform::ICrashReporter {
    void Log(std::string_view) override {}
    void SetCustomKey(std::string_view key, std::string_view value) override {
        keys.push_back(std::string(key) + "=" + std::string(value));
    }
    void SetUserId(std::string_view) override {}
    void LogException(std::string_view) override {}

    std::vector<std::string> keys;
};

class WalletTest : public test::EngineTest {
protected:
    WalletTest() {
        // The profile component already exists here, made by its member initialiser, but the
        // services must be in place before Initialise and the loads below.
        m_engine->Provide<engine::IFileSystem>(std::make_shared<test::MemoryFileSystem>());
        m_engine->Provide<engine::IPreferences>(std::make_shared<test::FakePreferences>());
        m_engine->Provide<platform::ICrashReporter>(m_reporter);
        m_profile.Initialise();
        for (int currency = 0; currency < static_cast<int>(Currency::NumCurrencies); ++currency) {
            Wallet& wallet = m_profile.GetWallet(static_cast<Currency>(currency));
            // Loaded before the listeners are added, so nothing that loading raises can end up in
            // the list.
            wallet.LoadProfile();
            // Capturing the reference binds the handler to the profile's own wallet, not to a loop
            // variable, so it stays valid after the loop.
            wallet.OnCurrencyAdded.Add(this, [this, &wallet](double amount) {
                m_events.push_back(Format("{0} added {1}", wallet.Key(), amount));
            });
            wallet.OnCurrencyChanged.Add(this, [this, &wallet] { m_events.push_back(wallet.Key() + " changed"); });
        }
    }
    ~WalletTest() override { m_profile.Shutdown(); }

    Wallet& Gold() { return m_profile.GetWallet(Currency::SoftCurrency); }
    Wallet& Gems() { return m_profile.GetWallet(Currency::PremiumCurrency); }

    std::shared_ptr<KeyRecorder> m_reporter = std::make_shared<KeyRecorder>();
    Profile& m_profile = engine::Node::Create("Profile").AddComponent<Profile>();
    std::vector<std::string> m_events;
};

TEST_F(WalletTest, AFreshProfileHasOneGoldAndNothingElse) {
    EXPECT_EQ(Gold().Value(), 1);
    EXPECT_EQ(Gold().ViewedValue(), 1);
    for (const Currency currency : {Currency::PremiumCurrency, Currency::PrestigeCurrency, Currency::RaidKeyCurrency,
                                    Currency::PreTranscendCurrency, Currency::PVEPointsCurrency}) {
        EXPECT_EQ(m_profile.GetWallet(currency).Value(), 0) << ToString(currency);
    }
    // NumCurrencies is the count, one past the last currency, and has no wallet.
    EXPECT_THROW(m_profile.GetWallet(Currency::NumCurrencies), std::out_of_range);
}

TEST_F(WalletTest, SpendsOnlyWhatItHolds) {
    const double nan = std::nan("");
    // Each case is balance, price, whether it is spent, and what is left. The smallest double
    // above 3 is refused against 3, so there is no tolerance. Negative and NaN prices are refused,
    // while a price of 0 succeeds even on an empty wallet.
    const std::tuple<double, double, bool, double> cases[] = {
        {0, 0, true, 0},   {3, 3, true, 0},    {3, std::nextafter(3.0, 4.0), false, 3},
        {3, -1, false, 3}, {3, nan, false, 3}, {3, 1.5, true, 1.5},
    };
    for (const auto& [balance, price, spent, left] : cases) {
        Gems().SetValue(balance);
        // Removes the event that a successful spending in the case before has left.
        m_events.clear();
        EXPECT_EQ(Gems().Spend(price, Context::Debug), spent) << balance << " " << price;
        EXPECT_EQ(Gems().Value(), left) << balance << " " << price;
        EXPECT_EQ(m_events, spent ? std::vector<std::string>{"pc changed"} : std::vector<std::string>{});
    }
    EXPECT_FALSE(Gems().CanAfford(-1));
}

TEST_F(WalletTest, GoldNeverGoesBelowZeroWhileOtherCurrenciesMay) {
    Gold().SetValue(3);
    Gems().SetValue(3);
    // 3 - 5 would be -2, so gold refuses the whole change and stays at 3 instead of stopping at 0.
    // The gems do go to -2, and that balance is reported under a custom key.
    Gold().Add(-5, Context::Debug);
    Gems().Add(-5, Context::Debug);
    EXPECT_EQ(Gold().Value(), 3);
    EXPECT_EQ(Gems().Value(), -2);
    EXPECT_THAT(m_reporter->keys, ElementsAre("Negative Currency=-2.00"));
    EXPECT_THAT(m_events, ElementsAre("sc added -5", "sc changed", "pc added -5", "pc changed"));
}

TEST_F(WalletTest, ASpendingStandsWhenAListenerThrows) {
    Gold().SetValue(10);
    Gold().OnCurrencyChanged.Add(this, [] { throw std::runtime_error("the counter jammed"); });
    // The exception does not reach the caller. The 4 gold are already gone when the listener runs,
    // so Spend still returns true and the failure is only logged.
    EXPECT_TRUE(Gold().Spend(4, Context::Debug));
    EXPECT_EQ(Gold().Value(), 6);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("WalletSpendException (runtime_error) the counter jammed")));
}

} // namespace
} // namespace vusk::game
