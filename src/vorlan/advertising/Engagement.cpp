/*
 * Keeps the count in one global Counter and mirrors it to the preferences; Restore has to run
 * before Add, which counts on from memory.
 */
#include "vorlan/advertising/Engagement.h"

#include "base/DateTime.h"
#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/device/IClock.h"
#include "engine/device/IPreferences.h"

namespace vusk::Vorlan {
namespace {

constexpr std::string_view COUNT_KEY = "Ecount";
constexpr std::string_view DATE_KEY = "Edate";

struct Counter {
    int count = 0;
};

std::string Today() {
    const DateTime now = DateTime::FromUnixSeconds(engine::Service<engine::IClock>().UnixSeconds()).ToLocalTime();
    return now.ToString("d");
}

} // namespace

int Engagement::Restore() {
    auto& preferences = engine::Service<engine::IPreferences>();
    int& count = engine::Global<Counter>().count;
    if (preferences.GetString(DATE_KEY) == Today()) {
        count = preferences.GetInt(COUNT_KEY, 0);
    } else {
        // The stored date is left as it is, so until the next Add a further Restore comes here
        // again and yields 0 once more.
        count = 0;
        preferences.SetInt(COUNT_KEY, 0);
    }
    return count;
}

int Engagement::Count() {
    return engine::Global<Counter>().count;
}

void Engagement::Add() {
    auto& preferences = engine::Service<engine::IPreferences>();
    int& count = engine::Global<Counter>().count;
    // After a restored 3 this stores 4; the date beside it lets Restore accept the count today.
    preferences.SetInt(COUNT_KEY, ++count);
    preferences.SetString(DATE_KEY, Today());
}

} // namespace vusk::Vorlan
