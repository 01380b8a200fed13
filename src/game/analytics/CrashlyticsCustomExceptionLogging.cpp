#include "game/analytics/CrashlyticsCustomExceptionLogging.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "platform/ICrashReporter.h"

namespace vusk::game {

void CrashlyticsCustomExceptionLogging::Report(std::string_view exceptionType, std::string_view info,
                                               std::source_location where) {
    const std::string_view path = where.file_name();
    LogCustomException(exceptionType, info, Format("at {0}:{1}", path.substr(path.rfind('/') + 1), where.line()));
}

void CrashlyticsCustomExceptionLogging::Report(std::string_view exceptionType, const std::exception& exception,
                                               std::source_location where) {
    Report(exceptionType, exception.what(), where);
}

void CrashlyticsCustomExceptionLogging::LogCustomException(std::string_view exceptionType, std::string_view info,
                                                           std::string_view trace) {
    const std::string message = Format("{0} {1} {2}", exceptionType, info, trace);
    engine::LogError(message);
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->LogException(message);
    }
}

void CrashlyticsCustomExceptionLogging::LogCustomException(CustomExceptionType exceptionType, std::string_view info,
                                                           std::string_view trace) {
    LogCustomException(ToString(exceptionType), info, trace);
}

} // namespace vusk::game
