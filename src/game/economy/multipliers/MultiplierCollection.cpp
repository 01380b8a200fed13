/*
 * Keeps the timed multipliers and answers with the product of those that pass a filter, at a
 * moment or over a production step. The AddTimed overloads turn their times into Unix seconds and
 * end in Add. m_hasMultiplier mirrors whether the list has entries and lets queries skip it.
 * Changes update list and flag first and notify the manager last, so that it can read the new
 * state at once.
 */
#include "game/economy/multipliers/MultiplierCollection.h"

#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"

#include <cmath>

namespace vusk::game {
namespace {

constexpr double NO_EFFECT_TOLERANCE = 0.0001;
constexpr MultiplierTypes FOCUS_BITS = MultiplierTypes::OnlyOffline | MultiplierTypes::OnlyOnline;

} // namespace

MultiplierCollection::Multiplier MultiplierCollection::AddTimed(MultiplierTypes type, MultiplierAppState state,
                                                                double value, double seconds) {
    const double now = ZVKTime::UtcNowTimestamp();
    return Add(type, state, value, now, now + seconds);
}

MultiplierCollection::Multiplier MultiplierCollection::AddTimed(MultiplierTypes type, MultiplierAppState state,
                                                                double value, DateTime start, double seconds) {
    const double from = ZVKTime::ToTimestamp(start);
    return Add(type, state, value, from, from + seconds);
}

MultiplierCollection::Multiplier MultiplierCollection::AddTimed(MultiplierTypes type, MultiplierAppState state,
                                                                double value, DateTime start, DateTime end) {
    return Add(type, state, value, ZVKTime::ToTimestamp(start), ZVKTime::ToTimestamp(end));
}

MultiplierCollection::Multiplier MultiplierCollection::Add(MultiplierTypes type, MultiplierAppState state, double value,
                                                           double start, double end) {
    // A value such as 1.00005 would change next to nothing, so it is not stored and nobody is
    // notified. Callers get null and must expect it.
    if (std::abs(value - 1) <= NO_EFFECT_TOLERANCE) {
        return nullptr;
    }
    // The app state replaces any online or offline bits in the given type. The cast needs the
    // state's values to match those bits.
    const auto stored = (type & ~FOCUS_BITS) | static_cast<MultiplierTypes>(state);
    auto multiplier = std::make_shared<const CurrencyGeneratorMultiplier>(stored, value, start, end);
    m_timedMultipliers.push_back(multiplier);
    m_hasMultiplier = true;
    Notify();
    return multiplier;
}

// Looks for the same object, not for equal values, so two identical multipliers are removed
// separately. Null or an already removed one erases nothing, yet the manager is still notified.
void MultiplierCollection::Remove(const Multiplier& multiplier) {
    if (const auto found = std::ranges::find(m_timedMultipliers, multiplier); found != m_timedMultipliers.end()) {
        m_timedMultipliers.erase(found);
    }
    m_hasMultiplier = !m_timedMultipliers.empty();
    Notify();
}

double MultiplierCollection::GetMultiplier(double timestamp, MultiplierTypes filter) const {
    double product = 1;
    if (m_hasMultiplier) {
        for (const Multiplier& multiplier : m_timedMultipliers) {
            if (CountsUnder(multiplier->Type(), filter)) {
                product *= multiplier->GetValue(timestamp);
            }
        }
    }
    return product;
}

// Each multiplier is blended by itself before multiplying: two of value 2 that each cover half the
// cycles give 1.5 * 1.5 = 2.25, whether or not their halves overlap.
double MultiplierCollection::GetMultiplier(const MultiplierElapsedTimeFrame& timeFrame, MultiplierTypes filter) const {
    double product = 1;
    if (m_hasMultiplier) {
        for (const Multiplier& multiplier : m_timedMultipliers) {
            if (CountsUnder(multiplier->Type(), filter)) {
                product *= multiplier->GetValue(timeFrame);
            }
        }
    }
    return product;
}

// A multiplier that ends exactly at the timestamp stays, as its end is included. Clear only after
// the step up to that time has been calculated, or the cycles a finished multiplier still covered
// would lose their share.
void MultiplierCollection::ClearFinishedMultipliers(double timestamp, MultiplierTypes filter) {
    if (!m_hasMultiplier) {
        return;
    }
    const auto removed = std::erase_if(m_timedMultipliers, [&](const Multiplier& multiplier) {
        return multiplier->IsDone(timestamp) && CountsUnder(multiplier->Type(), filter);
    });
    if (removed > 0) {
        m_hasMultiplier = !m_timedMultipliers.empty();
        Notify();
    }
}

void MultiplierCollection::Notify() const {
    if (m_manager) {
        m_manager->NotifyMultipliersHaveChanged();
    }
}

} // namespace vusk::game
