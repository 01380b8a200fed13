#pragma once

#include <string_view>

/// Tells the crash reporter what the game was doing, for any report that follows. Does nothing without a reporter.
namespace vusk::Vorlan::CrashLog {

void Log(std::string_view line);
void SetCustomKey(std::string_view key, std::string_view value);
void SetUserId(std::string_view userId);

} // namespace vusk::Vorlan::CrashLog
