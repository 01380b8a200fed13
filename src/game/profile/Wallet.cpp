/*
 * Changes, saves and loads one balance. Set, Add and Spend all go through SetValue, which decides
 * whether the new balance is taken and whether the wallet joins the Profile's save queue. They
 * raise their events after that, so listeners read the settled balance.
 */
#include "game/profile/Wallet.h"

#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/profile/Profile.h"
#include "vorlan/core/CrashLog.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

Wallet::Wallet(Profile& profile, Currency currency, std::string key, double defaultValue)
    : m_profile(profile), m_currency(currency), m_key(std::move(key)), m_defaultValue(defaultValue) {}

void Wallet::SetValue(double value) {
    // Negated rather than written as value < 0, so that NaN, for which both comparisons are false,
    // counts as negative too.
    const bool isNegative = !(value >= 0);
    if (isNegative && m_currentValue >= 0) {
        ZVKLog::Error("Managed to get negative currency: {0} - now have: {1}", m_currency, m_currentValue);
    }
    if (!IsGold()) {
        m_currentValue = value;
        m_profile.QueueSave(this);
    } else if (isNegative) {
        // Gold keeps its old balance: with 5 held, a value of -1 leaves 5.
        Vorlan::CrashLog::SetCustomKey("Negative Currency", FormatValue(value, "N2"));
    } else {
        m_currentValue = value;
    }
}

void Wallet::Set(double value) {
    SetValue(value);
    OnCurrencyChanged.Raise();
}

void Wallet::Add(double delta, EconomyTracking::Context context, std::string_view lteID) {
    SetValue(m_currentValue + delta);
    if (!IsGold()) {
        EconomyTracking::CurrencyGained(m_currency, delta, m_currentValue, context, lteID);
    }
    OnCurrencyAdded.Raise(delta);
    OnCurrencyChanged.Raise();
}

bool Wallet::Spend(double delta, EconomyTracking::Context context, std::string_view lteID) {
    if (!CanAfford(delta)) {
        return false;
    }
    // CanAfford has already turned away negative and NaN amounts. Spending 10 of 10 passes and
    // leaves 0.
    const double balance = m_currentValue - delta;
    if (!IsGold()) {
        EconomyTracking::CurrencySpent(m_currency, delta, balance, context, lteID);
    }
    SetValue(balance);
    try {
        OnCurrencyChanged.Raise();
    } catch (const std::exception& exception) {
        CrashlyticsCustomExceptionLogging::Report(
            Format("WalletSpendException ({0})", engine::ShortTypeName(typeid(exception))), exception);
    }
    return true;
}

void Wallet::SaveProfile() {
    KeyValueStorage::SetValue(m_key, m_currentValue);
}

void Wallet::LoadProfile() {
    // Both values start out equal, so the counting displays have no gap to count through after a
    // load.
    m_viewedValue = m_currentValue = KeyValueStorage::GetValue<double>(m_key, m_defaultValue);
}

} // namespace vusk::game
