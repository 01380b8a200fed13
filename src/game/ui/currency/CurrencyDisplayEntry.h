#pragma once

#include "base/Enum.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/profile/Currency.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// One counter of a CurrencyDisplay: the amount of one currency, shown at once or counted up to.
///
/// The suffix ("Million", "M") stands with the number, or in a label of its own in the Separate modes. NONE shows
/// like WithSuffixShort.
class CurrencyDisplayEntry {
public:
    VUSK_NESTED_ENUM(SuffixMode, NONE = 0, WithSuffix = 1, WithSuffixShort = 2, WithSuffixSeparate = 3,
                     WithSuffixShortSeparate = 4);

    /// For rich texts that put a currency's icon before an amount.
    static constexpr const char* CurrencyFormat = "{0}";
    static constexpr const char* SoftCurrencyFormat = "<img=soft/> {0}";
    static constexpr const char* PremiumCurrencyFormat = "<img=premium/> {0}";
    static constexpr const char* PrestigeCurrencyFormat = "<img=prestige/> {0}";

    /// How long a count takes, in seconds of game time.
    static constexpr double LERP_SECONDS = 1.0;

    static void Describe(engine::Type<CurrencyDisplayEntry>& type);

    static const char* GetCurrencyStringFormat(Currency) { return CurrencyFormat; }

    Currency CurrencyType() const { return m_currencyType; }
    SuffixMode SuffixType() const { return m_suffixType; }
    int Precision() const { return m_precision; }
    Vorlan::SmartText* CurrencyText() const { return m_currencyText.Get(); }
    Vorlan::SmartText* CurrencySuffixText() const { return m_currencySuffixText.Get(); }
    double CurrentValue() const { return m_currentValue; }
    bool IsCounting() const { return m_running.IsRunning(); }

    /// Stops a count and shows the amount at once. The amount shown already changes nothing.
    void SetCurrency(double amount);

    /// Counts from the amount shown to this one, run by `runner`. A runner that is missing or asleep runs nothing,
    /// and the amount shown stays.
    void LerpCurrencyTo(engine::Component* runner, double amount);

    void Stop();
    /// Writes the amount shown once more, as after a change of language; an entry that has shown none stays empty.
    void Redraw();

private:
    static engine::Routine Count(CurrencyDisplayEntry* entry, double target);
    void SetCurrencyInternal(double amount);

    Currency m_currencyType = Currency::SoftCurrency;
    SuffixMode m_suffixType = SuffixMode::NONE;
    int m_precision = 2;
    engine::Ref<Vorlan::SmartText> m_currencyText;
    engine::Ref<Vorlan::SmartText> m_currencySuffixText;

    engine::Ref<engine::Component> m_runner;
    engine::RoutineHandle m_running;
    double m_currentValue = 0;
    bool m_initialised = false;
};

} // namespace vusk::game
