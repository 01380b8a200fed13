/*
 * Decides how much a time-limited multiplier counts, either at one moment or blended over the
 * cycles of a production step. Outside its window the value is 1, which changes nothing in a
 * product.
 */
#include "game/economy/multipliers/CurrencyGeneratorMultiplier.h"

#include "base/Format.h"
#include "game/app/time/ZVKTime.h"

#include <cmath>

namespace vusk::game {

CurrencyGeneratorMultiplier::CurrencyGeneratorMultiplier(MultiplierTypes type, double value, double startTime,
                                                         double endTime)
    : m_startTime(startTime), m_endTime(endTime), m_value(value), m_type(type) {}

CurrencyGeneratorMultiplier::CurrencyGeneratorMultiplier(MultiplierTypes type, double value, DateTime start,
                                                         DateTime end)
    : CurrencyGeneratorMultiplier(type, value, ZVKTime::ToTimestamp(start), ZVKTime::ToTimestamp(end)) {}

bool CurrencyGeneratorMultiplier::IsDone() const {
    return IsDone(ZVKTime::UtcNowTimestamp());
}

double CurrencyGeneratorMultiplier::GetValue(double current) const {
    return m_startTime <= current && current <= m_endTime ? m_value : 1;
}

double CurrencyGeneratorMultiplier::GetValue(const MultiplierElapsedTimeFrame& timeFrame) const {
    const double interval = timeFrame.iterationInterval;
    const double cycles = timeFrame.iterationCount;
    if (cycles <= 0 || interval <= 0) {
        return 1;
    }
    // With now = 100, accumulatedTime = 40, interval 10 and 4 cycles, the cycles end at 70, 80, 90
    // and 100. A window from 75 to 95 loses one cycle at each side, leaving 2 of 4, so a value of
    // 2 blends to 1.5.
    const double firstEnd = timeFrame.now - timeFrame.accumulatedTime + interval;
    const double lastEnd = firstEnd + (cycles - 1) * interval;

    double inside = cycles;
    if (m_startTime > firstEnd) {
        inside -= std::ceil((m_startTime - firstEnd) / interval);
    }
    if (m_endTime < lastEnd) {
        inside -= std::ceil((lastEnd - m_endTime) / interval);
    }
    // A window that misses all cycle ends can push the count below zero, hence the floor.
    const double share = std::max(inside, 0.0) / cycles;
    return (1 - share) + share * m_value;
}

std::string CurrencyGeneratorMultiplier::ToString() const {
    return Format("{0}: {1}x, timeframe {2}->{3}", m_type, m_value, m_startTime, m_endTime);
}

} // namespace vusk::game
