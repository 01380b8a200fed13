#pragma once

#include "vorlan/storage/ACustomExceptionLogging.h"

#include <exception>
#include <source_location>

namespace vusk::game {

/// Reports a failure that the game has handled, under a type that names the place:
///
///     CrashlyticsCustomExceptionLogging::Report("MissingRewards", "Missing reward contents in pending reward.");
///
/// Every report is also an error in the device log, so a test or a play script fails on one that it does not expect,
/// except for trouble that the player is told of in plain words (Vorlan::SaveNotices), such as a damaged save: that
/// reaches the device log only as information, so that no diagnostics stand beside what the player reads. An instance
/// is what the key-value store reports through, and all that it reports is of that kind.
class CrashlyticsCustomExceptionLogging final : public Vorlan::ACustomExceptionLogging {
public:
    static void Report(std::string_view exceptionType, std::string_view info,
                       std::source_location where = std::source_location::current());
    static void Report(std::string_view exceptionType, const std::exception& exception,
                       std::source_location where = std::source_location::current());
    /// For trouble that the player is told of.
    static void ReportTold(std::string_view exceptionType, std::string_view info,
                           std::source_location where = std::source_location::current());

    static void LogCustomException(std::string_view exceptionType, std::string_view info, std::string_view trace,
                                   bool isTold = false);
    void LogCustomException(CustomExceptionType exceptionType, std::string_view info, std::string_view trace) override;
};

} // namespace vusk::game
