#pragma once

#include "base/Format.h"

#include <exception>

namespace vusk::Vorlan {

VUSK_ENUM(LogLevel, Debug, Info, Warning, Error, Exception, Off);

/// The developers' log. No caller may depend on a line being written, and no line fails a test: what must not go
/// unnoticed belongs in the device log (engine/Diagnostics.h).
///
/// A release build discards everything. Other builds write warnings and worse to standard error; the environment
/// variable VUSK_LOG names another lowest LogLevel. A message with arguments is a Format pattern, and one that does
/// not suit them is written unfilled. Safe on any thread.
class ZVKLog {
public:
    static void Debug(const auto& message, const auto&... arguments) { At(LogLevel::Debug, message, arguments...); }
    static void Info(const auto& message, const auto&... arguments) { At(LogLevel::Info, message, arguments...); }
    static void Warning(const auto& message, const auto&... arguments) { At(LogLevel::Warning, message, arguments...); }
    static void Error(const auto& message, const auto&... arguments) { At(LogLevel::Error, message, arguments...); }
    static void Exception(const std::exception& exception) { At(LogLevel::Exception, exception.what()); }

    static bool IsEnabled(LogLevel level);

private:
    static void At(LogLevel level, const auto& message, const auto&... arguments) {
        if (IsEnabled(level)) {
            const std::array<FormatArg, sizeof...(arguments)> list{FormatArg(arguments)...};
            Write(level, FormatArg(message), list);
        }
    }

    static void Write(LogLevel level, const FormatArg& message, std::span<const FormatArg> arguments);
};

} // namespace vusk::Vorlan
