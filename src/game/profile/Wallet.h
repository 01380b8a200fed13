#pragma once

#include "base/Event.h"
#include "game/analytics/EconomyTracking.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk::game {

class Profile;

/// The balance of one currency, owned by the Profile. It holds 0 until the profile has loaded.
///
/// Gold is special: it changes every frame, so it is neither tracked nor queued for saving, and it never goes below 0.
class Wallet final : public Tracked, public IProfileDelegate {
public:
    Wallet(Profile& profile, Currency currency, std::string key, double defaultValue);

    Currency GetCurrency() const { return m_currency; }
    const std::string& Key() const { return m_key; }

    double Value() const { return m_currentValue; }
    /// Raises no event.
    void SetValue(double value);
    /// Raises OnCurrencyChanged.
    void Set(double value);

    /// The balance that the counting displays have reached.
    double ViewedValue() const { return m_viewedValue; }
    void SetViewedValue(double value) { m_viewedValue = value; }

    void Add(double delta, EconomyTracking::Context context, std::string_view lteID = {});

    /// Refuses what CanAfford refuses. A listener that throws does not undo the spending.
    bool Spend(double delta, EconomyTracking::Context context, std::string_view lteID = {});
    bool CanAfford(double value) const { return value >= 0 && value <= m_currentValue; }

    std::string Id() const override { return m_key; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { OnCurrencyChanged.Raise(); }

    Event<double> OnCurrencyAdded;
    Event<> OnCurrencyChanged;

private:
    bool IsGold() const { return m_currency == Currency::SoftCurrency; }

    Profile& m_profile;
    Currency m_currency;
    std::string m_key;
    double m_defaultValue;
    double m_currentValue = 0;
    double m_viewedValue = 0;
};

} // namespace vusk::game
