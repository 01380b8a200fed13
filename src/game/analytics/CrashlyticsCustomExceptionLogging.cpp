/*
 * Turns a handled failure into one line of text and sends it first to the device log, then to the
 * crash reporter. The entry points differ in how they get the type, the text and the place of the
 * call; all end in the LogCustomException that takes isTold, which picks the log level.
 */
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "platform/ICrashReporter.h"

namespace vusk::game {

namespace {

std::string Trace(const std::source_location& where) {
    const std::string_view path = where.file_name();
    return Format("at {0}:{1}", path.substr(path.rfind('/') + 1), where.line());
}

} // namespace

void CrashlyticsCustomExceptionLogging::Report(std::string_view exceptionType, std::string_view info,
                                               std::source_location where) {
    LogCustomException(exceptionType, info, Trace(where));
}

void CrashlyticsCustomExceptionLogging::Report(std::string_view exceptionType, const std::exception& exception,
                                               std::source_location where) {
    // Hands on the caller's place; left out, the default argument would name this line instead.
    Report(exceptionType, exception.what(), where);
}

void CrashlyticsCustomExceptionLogging::ReportTold(std::string_view exceptionType, std::string_view info,
                                                   std::source_location where) {
    LogCustomException(exceptionType, info, Trace(where), true);
}

void CrashlyticsCustomExceptionLogging::LogCustomException(std::string_view exceptionType, std::string_view info,
                                                           std::string_view trace, bool isTold) {
    const std::string message = Format("{0} {1} {2}", exceptionType, info, trace);
    if (isTold) {
        engine::LogInfo(message);
    } else {
        engine::LogError(message);
    }
    // With no reporter registered, the message still stands in the device log.
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->LogException(message);
    }
}

void CrashlyticsCustomExceptionLogging::LogCustomException(CustomExceptionType exceptionType, std::string_view info,
                                                           std::string_view trace) {
    LogCustomException(ToString(exceptionType), info, trace, true);
}

} // namespace vusk::game
