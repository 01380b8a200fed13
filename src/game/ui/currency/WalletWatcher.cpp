/*
 * Feeds the counters from two sources: handlers on the wallets in FOLLOWED, held from enabling to
 * disabling, and comparisons in OnUpdate for soft currency and its rate, whose last seen values
 * are kept in members. Enabling also writes all four amounts at once, which makes up for changes
 * that came while no handler was attached.
 */
#include "game/ui/currency/WalletWatcher.h"

#include "engine/content/Type.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/ui/currency/CurrencyDisplay.h"

namespace vusk::game {
namespace {

// Soft currency is left out because OnUpdate polls it; listed here as well, it would be written
// twice for one change.
constexpr Currency FOLLOWED[] = {Currency::PremiumCurrency, Currency::PrestigeCurrency, Currency::RaidKeyCurrency};

} // namespace

void WalletWatcher::Describe(engine::Type<WalletWatcher>& type) {
    type.Field("currentDisplay", &WalletWatcher::m_currentDisplay)
        .Field("goldPerSecondDisplay", &WalletWatcher::m_goldPerSecondDisplay);
}

void WalletWatcher::OnCreate() {
    if (const auto profile = Profile::Instance()) {
        m_softWallet = profile->GetWallet(Currency::SoftCurrency);
        m_softCurrency = m_softWallet->Value();
    }
}

void WalletWatcher::OnEnable() {
    Follow(true);
    const auto profile = Profile::Instance();
    if (auto* display = m_currentDisplay.Get(); display && profile) {
        display->Populate(profile->GetWallet(Currency::SoftCurrency).Value(),
                          profile->GetWallet(Currency::PremiumCurrency).Value(),
                          profile->GetWallet(Currency::PrestigeCurrency).Value(),
                          profile->GetWallet(Currency::RaidKeyCurrency).Value());
    }
}

void WalletWatcher::OnDisable() {
    Follow(false);
}

void WalletWatcher::Follow(bool follow) {
    const auto profile = Profile::Instance();
    if (!profile) {
        return;
    }
    for (const Currency currency : FOLLOWED) {
        Wallet& wallet = profile->GetWallet(currency);
        if (follow) {
            // The handler keeps a reference to the wallet, so the wallet must outlive the
            // subscription. Passing this as owner lets RemoveAll find the handler again.
            wallet.OnCurrencyChanged.Add(this, [this, &wallet] { ShowWallet(wallet); });
        } else {
            wallet.OnCurrencyChanged.RemoveAll(this);
        }
    }
}

void WalletWatcher::ShowWallet(Wallet& wallet) const {
    if (auto* display = m_currentDisplay.Get()) {
        display->SetCurrency(wallet.GetCurrency(), wallet.Value());
    }
}

void WalletWatcher::OnUpdate() {
    if (auto* perSecond = m_goldPerSecondDisplay.Get()) {
        if (const auto generators = CurrencyGeneratorManager::Instance()) {
            const double rate = generators->TotalUnmultipliedOutputPerSecond();
            // The remembered rate starts at -1, so even a first rate of 0 differs and gets
            // written.
            if (rate != m_softPerSecond) {
                perSecond->SetCurrency(Currency::SoftCurrency, rate);
                m_softPerSecond = rate;
            }
        }
    }
    const Wallet* soft = m_softWallet.Get();
    if (!soft || soft->Value() == m_softCurrency) {
        return;
    }
    // Remembered even when there is no display, so one change is handled once.
    m_softCurrency = soft->Value();
    if (auto* display = m_currentDisplay.Get()) {
        display->SetCurrency(Currency::SoftCurrency, m_softCurrency);
    }
}

} // namespace vusk::game
