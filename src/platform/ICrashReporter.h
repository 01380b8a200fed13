#pragma once

#include <string_view>

namespace vusk::platform {

/// Collects failures for the developers. No call throws, and none answers.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    /// A breadcrumb. The latest ones go with each report.
    virtual void Log(std::string_view line) = 0;

    /// These two go with every later report.
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;

    /// Reports a failure that the game has survived.
    virtual void LogException(std::string_view message) = 0;
};

} // namespace vusk::platform
