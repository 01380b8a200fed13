#pragma once

#include "engine/device/IClock.h"

namespace vusk::desktop {

/// The machine's clocks at one instant, in seconds.
struct Moment {
    static Moment Now();

    double unixTime = 0;
    /// How long the machine has been awake and asleep since it started. Neither ever goes back.
    double awake = 0;
    double asleep = 0;
};

/// The machine's calendar as it was at the last Set. Standing still between frames lets the game be told, after the
/// machine has slept, that it was paused before that.
class SystemClock final : public engine::IClock {
public:
    explicit SystemClock(const Moment& moment = Moment::Now()) : m_moment(moment) {}

    double UnixSeconds() const override { return m_moment.unixTime; }

    const Moment& Last() const { return m_moment; }
    void Set(const Moment& moment) { m_moment = moment; }

private:
    Moment m_moment;
};

} // namespace vusk::desktop
