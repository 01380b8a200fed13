/*
 * Formats one amount into its labels and can count towards a new one over time. Direct writes,
 * count steps and redraws all end in SetCurrencyInternal, which skips an amount already shown.
 * Starting a count or setting an amount first stops the running count, so two never write to the
 * same labels.
 */
#include "game/ui/currency/CurrencyDisplayEntry.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

void CurrencyDisplayEntry::Describe(engine::Type<CurrencyDisplayEntry>& type) {
    type.Field("currencyType", &CurrencyDisplayEntry::m_currencyType)
        .Field("suffixType", &CurrencyDisplayEntry::m_suffixType)
        .Field("precision", &CurrencyDisplayEntry::m_precision)
        .Field("currencyText", &CurrencyDisplayEntry::m_currencyText)
        .Field("currencySuffixText", &CurrencyDisplayEntry::m_currencySuffixText);
}

void CurrencyDisplayEntry::SetCurrency(double amount) {
    Stop();
    SetCurrencyInternal(amount);
}

void CurrencyDisplayEntry::Stop() {
    m_running.Stop();
    m_running = {};
}

// Clearing the flag gets the same amount past the check in SetCurrencyInternal, which sets it
// again. A running count is not stopped and goes on from its own start value.
void CurrencyDisplayEntry::Redraw() {
    if (std::exchange(m_initialised, false)) {
        SetCurrencyInternal(m_currentValue);
    }
}

void CurrencyDisplayEntry::LerpCurrencyTo(engine::Component* runner, double amount) {
    Stop();
    m_runner = runner;
    if (runner && runner->IsActiveAndEnabled()) {
        m_running = runner->StartRoutine(Count(this, amount));
    }
}

// Holds a plain pointer, so the entry must stay at its address while the count runs. Steps use
// SetCurrencyInternal because SetCurrency would stop this very routine.
engine::Routine CurrencyDisplayEntry::Count(CurrencyDisplayEntry* entry, double target) {
    const double initial = entry->m_currentValue;
    double elapsed = 0;
    while (true) {
        elapsed += engine::Time::Delta();
        // The share stops at one: the last step lands on the target and never beyond it.
        if (elapsed >= LERP_SECONDS) {
            entry->SetCurrencyInternal(target);
            co_return;
        }
        // Steps are whole numbers: from 100 to 201, a quarter of the way gives 125.25, shown as
        // 125. The target itself is not rounded.
        entry->SetCurrencyInternal(std::floor(initial + elapsed / LERP_SECONDS * (target - initial)));
        co_await engine::NextFrame();
    }
}

void CurrencyDisplayEntry::SetCurrencyInternal(double amount) {
    // The flag lets a first amount of 0 through, though the stored value is already 0.
    if (m_initialised && amount == m_currentValue) {
        return;
    }
    const bool separate =
        m_suffixType == SuffixMode::WithSuffixSeparate || m_suffixType == SuffixMode::WithSuffixShortSeparate;
    const bool shortSuffix = m_suffixType != SuffixMode::WithSuffix && m_suffixType != SuffixMode::WithSuffixSeparate;
    const NumberFormatter::NumberComponents parts =
        NumberFormatter::GetNumberComponents(amount, m_precision, shortSuffix, false);
    if (separate) {
        UIExtensions::SetText(m_currencyText.Get(), parts.Number);
        UIExtensions::SetText(m_currencySuffixText.Get(), parts.Suffix);
    } else {
        UIExtensions::SetText(m_currencyText.Get(), parts.Full());
    }
    m_currentValue = amount;
    m_initialised = true;
}

} // namespace vusk::game
