#pragma once

#include "base/DateTime.h"
#include "game/economy/multipliers/MultiplierTypes.h"

namespace vusk::game {

/// One production step of one room, as the blended multipliers see it: the step ended at `now`, and its
/// `iterationCount` whole cycles of `iterationInterval` seconds each ended at now - accumulatedTime + k * interval.
struct MultiplierElapsedTimeFrame {
    double now = 0;
    double accumulatedTime = 0;
    double iterationInterval = 0;
    double iterationCount = 0;
};

/// A multiplier of gold or of speed that holds between two moments, both included. Times are Unix seconds.
class CurrencyGeneratorMultiplier {
public:
    CurrencyGeneratorMultiplier(MultiplierTypes type, double value, double startTime, double endTime);
    CurrencyGeneratorMultiplier(MultiplierTypes type, double value, DateTime start, DateTime end);

    MultiplierTypes Type() const { return m_type; }
    double StartTime() const { return m_startTime; }
    double EndTime() const { return m_endTime; }
    double Value() const { return m_value; }

    bool IsDone(double current) const { return m_endTime < current; }
    bool IsDone() const;

    /// The value while the moment lies inside, else 1.
    double GetValue(double current) const;

    /// Blended over the cycles of a step: the value for the share of them that ended inside, 1 for the rest.
    double GetValue(const MultiplierElapsedTimeFrame& timeFrame) const;

    std::string ToString() const;

private:
    double m_startTime;
    double m_endTime;
    double m_value;
    MultiplierTypes m_type;
};

} // namespace vusk::game
