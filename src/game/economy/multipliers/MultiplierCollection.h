#pragma once

#include "game/economy/multipliers/CurrencyGeneratorMultiplier.h"

#include <memory>
#include <vector>

namespace vusk::game {

class CurrencyGeneratorManager;

/// The timed multipliers of one level of the dungeon (all of it, a location or a room), for gold or for speed.
///
/// Whoever adds a multiplier keeps the returned handle, and removes it when its effect ends. Each change is announced
/// through the manager that was given at construction, if any. Nothing here is saved.
class MultiplierCollection {
public:
    using Multiplier = std::shared_ptr<const CurrencyGeneratorMultiplier>;

    explicit MultiplierCollection(CurrencyGeneratorManager* manager = nullptr) : m_manager(manager) {}
    MultiplierCollection(const MultiplierCollection&) = delete;
    MultiplierCollection& operator=(const MultiplierCollection&) = delete;

    /// From now, for a number of seconds (a fraction counts). Null, and nothing added, for a value within 0.0001 of 1.
    /// The state given replaces whatever focus bits the type carries.
    Multiplier AddTimed(MultiplierTypes type, MultiplierAppState state, double value, double seconds);
    Multiplier AddTimed(MultiplierTypes type, MultiplierAppState state, double value, DateTime start, double seconds);
    Multiplier AddTimed(MultiplierTypes type, MultiplierAppState state, double value, DateTime start, DateTime end);

    /// Announces the change even when the multiplier was not here.
    void Remove(const Multiplier& multiplier);

    /// The product of the multipliers that count under `filter`, at a moment.
    double GetMultiplier(double timestamp, MultiplierTypes filter) const;

    /// The same blended over the cycles of a step, so that a multiplier counts for the cycles that ended while it ran.
    double GetMultiplier(const MultiplierElapsedTimeFrame& timeFrame, MultiplierTypes filter) const;

    /// Drops those that ended before `timestamp` and that `filter` covers, and announces it once if any went.
    void ClearFinishedMultipliers(double timestamp, MultiplierTypes filter);

    const std::vector<Multiplier>& TimedMultipliers() const { return m_timedMultipliers; }
    bool IsEmpty() const { return !m_hasMultiplier; }

private:
    Multiplier Add(MultiplierTypes type, MultiplierAppState state, double value, double start, double end);
    void Notify() const;

    CurrencyGeneratorManager* m_manager;
    std::vector<Multiplier> m_timedMultipliers;
    bool m_hasMultiplier = false;
};

} // namespace vusk::game
