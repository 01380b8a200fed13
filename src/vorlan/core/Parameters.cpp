/*
 * Counts sessions in the key-value store and hands out the device's parameters. The constructor
 * counts the start and then listens for resumes, so the count depends on the instance having been
 * made.
 */
#include "vorlan/core/Parameters.h"

#include "engine/Engine.h"
#include "vorlan/core/Application.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::Vorlan {
namespace {

constexpr std::string_view SESSION_COUNT_KEY = "param:sc";

void CountSession() {
    KeyValueStorage::SetValue(SESSION_COUNT_KEY, KeyValueStorage::GetValue<int>(SESSION_COUNT_KEY) + 1);
}

} // namespace

Parameters& Parameters::Instance() {
    return engine::Global<Parameters>();
}

Parameters::Parameters() {
    CountSession();
    Application::ApplicationPaused().Add(this, [](bool paused) {
        if (!paused) {
            CountSession();
        }
    });
}

const platform::DeviceParameters& Parameters::Device() {
    // Static because a reference to it is returned.
    static const platform::DeviceParameters PLACEHOLDERS;
    const auto* device = engine::FindService<platform::IDeviceInfo>();
    return device ? device->Parameters() : PLACEHOLDERS;
}

int Parameters::SessionCount() {
    // Called for its effect: the first use counts this start, so a stored 4 reads as 5.
    Instance();
    return KeyValueStorage::GetValue<int>(SESSION_COUNT_KEY);
}

void Parameters::SetSessionCount(int count) {
    // Without this, a later first use would add 1 to the count set here.
    Instance();
    KeyValueStorage::SetValue(SESSION_COUNT_KEY, count);
}

} // namespace vusk::Vorlan
