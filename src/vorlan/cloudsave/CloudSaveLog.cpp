/*
 * Stamps each line with the engine's unscaled time, and drops it silently when there is no crash
 * reporter service.
 */
#include "vorlan/cloudsave/CloudSaveLog.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/ICrashReporter.h"

namespace vusk::Vorlan {

void CloudSaveLog::Log(std::string_view tag) {
    if (auto* reporter = engine::FindService<platform::ICrashReporter>()) {
        reporter->Log(Format("[CLOUD]: {0:F4} - {1}", engine::Time::UnscaledNow(), tag));
    }
}

} // namespace vusk::Vorlan
