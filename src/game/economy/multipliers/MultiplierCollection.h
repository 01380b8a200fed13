#pragma once

#include "base/DateTime.h"
#include "game/economy/multipliers/CurrencyGeneratorMultiplier.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// Timed multipliers in the order added. Whoever adds one keeps it, to remove it later.
// TODO(economy): the blend over the cycles of a production step.
class MultiplierCollection final {
public:
    using Multiplier = std::shared_ptr<const CurrencyGeneratorMultiplier>;

    /// Null for a value within 0.0001 of 1. The state replaces any focus bits of the type.
    Multiplier AddTimed(MultiplierTypes type, MultiplierAppState state, double value, DateTime start, double seconds);
    void Remove(const Multiplier& multiplier);

    /// The product of the multipliers that count under the filter at that moment.
    double GetMultiplier(double timestamp, MultiplierTypes filter) const;
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter);

    const std::vector<Multiplier>& TimedMultipliers() const { return m_timedMultipliers; }

private:
    std::vector<Multiplier> m_timedMultipliers;
};

} // namespace vusk::game
