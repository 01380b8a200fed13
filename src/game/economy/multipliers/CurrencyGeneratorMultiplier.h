#pragma once

#include "game/economy/multipliers/MultiplierTypes.h"

namespace vusk::game {

/// A multiplier of gold value or speed for a window of time, in seconds since 1970.
class CurrencyGeneratorMultiplier final {
public:
    CurrencyGeneratorMultiplier(MultiplierTypes type, double value, double startTime, double endTime)
        : m_startTime(startTime), m_endTime(endTime), m_value(value), m_type(type) {}

    MultiplierTypes Type() const { return m_type; }
    double StartTime() const { return m_startTime; }
    double EndTime() const { return m_endTime; }
    double Value() const { return m_value; }

    bool IsDone(double current) const { return m_endTime < current; }
    /// The value inside the window, both ends included, and 1 outside it.
    double GetValue(double current) const { return m_startTime <= current && current <= m_endTime ? m_value : 1; }
    bool CountsUnder(MultiplierTypes filter) const { return (m_type & filter) == m_type; }

private:
    double m_startTime;
    double m_endTime;
    double m_value;
    MultiplierTypes m_type;
};

} // namespace vusk::game
