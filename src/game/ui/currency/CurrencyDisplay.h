#pragma once

#include "engine/scene/Component.h"
#include "game/ui/currency/CurrencyDisplayEntry.h"

#include <vector>

namespace vusk::game {

/// A set of currency counters, one entry for each currency, as in the top bar's wallet or a store's header.
///
/// In the animated mode (`lerp`) a counter shows the change that the player has not seen yet: it counts from the
/// wallet's viewed value to its balance, and marks the balance as viewed, so that a display opened again does not
/// count the same change twice. With `autoPopulate` it fills itself from the wallets whenever it is enabled.
class CurrencyDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<CurrencyDisplay>& type);

    /// In the display's own mode. In the animated mode the amount is not used: the wallet says where to count to.
    void SetCurrency(Currency currency, double amount) { SetCurrency(m_lerp, currency, amount); }
    void SetCurrency(bool lerp, Currency currency, double amount);
    void LerpCurrencyTo(Currency currency, double amount) { SetCurrency(true, currency, amount); }

    /// Gold, gems, prestige and, in the second form, raid keys, in the display's own mode.
    void Populate(double soft, double premium, double prestige);
    void Populate(double soft, double premium, double prestige, double keys);

    /// The first entry of the currency, or null. A currency without one is ignored everywhere.
    CurrencyDisplayEntry* GetDisplayEntry(Currency currency);

    /// Fills every entry from the wallets, when the display fills itself.
    void Refresh();

    void OnCreate() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountUnseenChange(CurrencyDisplayEntry& entry);
    /// Writes the amounts again in the new language's separators and suffixes.
    void LanguageChanged();

    bool m_autoPopulate = false;
    bool m_lerp = false;
    std::vector<CurrencyDisplayEntry> m_currencyDisplays;
};

} // namespace vusk::game
