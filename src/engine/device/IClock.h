#pragma once

namespace vusk::engine {

/// The device's calendar. The player can set it, so it may jump either way.
class IClock {
public:
    virtual ~IClock() = default;

    /// Seconds since the start of 1970, UTC.
    virtual double UnixSeconds() const = 0;
};

/// A calendar that moves only when told to, for tests and scripted play.
class ManualClock final : public IClock {
public:
    /// Noon on 1 January 2026.
    static constexpr double DEFAULT_START = 1'767'268'800;

    double UnixSeconds() const override { return m_unixSeconds; }

    void Set(double unixSeconds) { m_unixSeconds = unixSeconds; }
    void Advance(double seconds) { m_unixSeconds += seconds; }

private:
    double m_unixSeconds = DEFAULT_START;
};

} // namespace vusk::engine
