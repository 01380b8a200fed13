/*
 * Feeds a set of currency entries either with amounts from a caller or with wallet balances from
 * the profile. SetCurrency and Refresh both choose between writing an amount at once and
 * CountUnseenChange, which animates from the wallet's viewed value. While enabled, the display
 * also listens for language changes and has its entries redrawn.
 */
#include "game/ui/currency/CurrencyDisplay.h"

#include "engine/content/Type.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {

void CurrencyDisplay::Describe(engine::Type<CurrencyDisplay>& type) {
    type.Field("autoPopulate", &CurrencyDisplay::m_autoPopulate)
        .Field("lerp", &CurrencyDisplay::m_lerp)
        .Field("currencyDisplays", &CurrencyDisplay::m_currencyDisplays);
}

void CurrencyDisplay::OnEnable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Add(this, &CurrencyDisplay::LanguageChanged);
    // The language may have changed while the amounts were hidden, and an amount that is the same is not drawn again.
    LanguageChanged();
    // Comes after the redraw, so amounts that changed while the display was hidden replace the old
    // ones.
    Refresh();
}

void CurrencyDisplay::OnDisable() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &CurrencyDisplay::LanguageChanged);
}

void CurrencyDisplay::LanguageChanged() {
    for (CurrencyDisplayEntry& entry : m_currencyDisplays) {
        entry.Redraw();
    }
}

// The pointer leads into the vector and holds only as long as the vector is not resized. If two
// entries share a currency, SetCurrency reaches the first, while Refresh fills both.
CurrencyDisplayEntry* CurrencyDisplay::GetDisplayEntry(Currency currency) {
    for (CurrencyDisplayEntry& entry : m_currencyDisplays) {
        if (entry.CurrencyType() == currency) {
            return &entry;
        }
    }
    return nullptr;
}

void CurrencyDisplay::SetCurrency(bool lerp, Currency currency, double amount) {
    CurrencyDisplayEntry* entry = GetDisplayEntry(currency);
    if (!entry) {
        return;
    }
    if (lerp) {
        CountUnseenChange(*entry);
    } else {
        entry->SetCurrency(amount);
    }
}

void CurrencyDisplay::Populate(double soft, double premium, double prestige) {
    SetCurrency(Currency::SoftCurrency, soft);
    SetCurrency(Currency::PremiumCurrency, premium);
    SetCurrency(Currency::PrestigeCurrency, prestige);
}

void CurrencyDisplay::Populate(double soft, double premium, double prestige, double keys) {
    Populate(soft, premium, prestige);
    SetCurrency(Currency::RaidKeyCurrency, keys);
}

// Without autoPopulate the amounts are left to the caller. Without a profile the entries keep what
// they show.
void CurrencyDisplay::Refresh() {
    if (!m_autoPopulate) {
        return;
    }
    for (CurrencyDisplayEntry& entry : m_currencyDisplays) {
        if (m_lerp) {
            CountUnseenChange(entry);
        } else if (const auto profile = Profile::Instance()) {
            entry.SetCurrency(profile->GetWallet(entry.CurrencyType()).Value());
        }
    }
}

// With a viewed value of 100 and a balance of 150, the entry jumps to 100, starts counting to 150,
// and the viewed value becomes 150. The viewed value has to be read before it is overwritten, or
// there would be nothing left to count.
void CurrencyDisplay::CountUnseenChange(CurrencyDisplayEntry& entry) {
    const auto profile = Profile::Instance();
    if (!profile) {
        return;
    }
    Wallet& wallet = profile->GetWallet(entry.CurrencyType());
    entry.SetCurrency(wallet.ViewedValue());
    entry.LerpCurrencyTo(this, wallet.Value());
    wallet.SetViewedValue(wallet.Value());
}

} // namespace vusk::game
