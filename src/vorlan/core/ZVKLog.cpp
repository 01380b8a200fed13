/*
 * Decides which levels are written and puts the accepted lines on standard error. The templates in
 * the header ask IsEnabled first, so arguments of a discarded line are never formatted.
 */
#include "vorlan/core/ZVKLog.h"

#include <cstdio>
#include <cstdlib>

namespace vusk::Vorlan {
namespace {

LogLevel LowestLevel() {
#ifdef NDEBUG
    return LogLevel::Off;
#else
    const char* name = std::getenv("VUSK_LOG");
    // An unset variable and an unknown name both give Warning.
    return ParseEnum<LogLevel>(name ? name : "").value_or(LogLevel::Warning);
#endif
}

std::string Filled(const std::string& pattern, std::span<const FormatArg> arguments) {
    try {
        // Without arguments the text is not treated as a pattern, so braces in it stay as they
        // are.
        return arguments.empty() ? pattern : FormatList(Culture::Invariant(), pattern, arguments);
    } catch (const FormatError&) {
        return pattern;
    }
}

} // namespace

bool ZVKLog::IsEnabled(LogLevel level) {
    // Read once, on first use; a later change of the variable has no effect.
    static const LogLevel LOWEST = LowestLevel();
    return level >= LOWEST;
}

void ZVKLog::Write(LogLevel level, const FormatArg& message, std::span<const FormatArg> arguments) {
    std::fputs(Format("[{0}] {1}\n", level, Filled(message.Text(), arguments)).c_str(), stderr);
}

} // namespace vusk::Vorlan
