/*
 * Looks the reporter up on every call and keeps nothing here, so a line, key or user id passed
 * while none is found is dropped, not stored for later.
 */
#include "vorlan/core/CrashLog.h"

#include "engine/Engine.h"
#include "platform/ICrashReporter.h"

namespace vusk::Vorlan::CrashLog {

void Log(std::string_view line) {
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->Log(line);
    }
}

void SetCustomKey(std::string_view key, std::string_view value) {
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->SetCustomKey(key, value);
    }
}

void SetUserId(std::string_view userId) {
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->SetUserId(userId);
    }
}

} // namespace vusk::Vorlan::CrashLog
