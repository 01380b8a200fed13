/*
 * Filters the game's analytics events for two outlets and gives the milestones the names those
 * outlets expect. Both outlets read an event's attributes through the same helpers and remember
 * unlocked locations with stored markers, under separate key prefixes, so a location reported to
 * one can still be reported to the other. The attribution side answers with a returned event and
 * shouldSend, while the social side logs directly.
 */
#include "game/analytics/ZVKAppsFlyerProcessor.h"

#include "base/Format.h"
#include "engine/Engine.h"
#include "game/app/App.h"
#include "platform/IAnalyticsServices.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <charconv>

namespace vusk::game {

using Vorlan::AnalyticEvent;
using Vorlan::KeyValueStorage;

namespace {

// Gives null both for a missing attribute and for one that holds something other than text, so
// callers need a single check. The text is not copied, so use the pointer only while the event
// lives.
const std::string* TextOf(const AnalyticEvent& event, std::string_view name) {
    const AnalyticEvent::Attribute* value = event.Attributes().Find(name);
    return value ? std::get_if<std::string>(value) : nullptr;
}

/// The unlocked location of a "Progress" event, when it is one.
std::optional<int> UnlockedEnvironment(const AnalyticEvent& event) {
    const std::string* type = TextOf(event, "ProgressionType");
    const std::string* achieved = TextOf(event, "ProgressAchieved");
    if (!type || *type != "Environments" || !achieved) {
        return std::nullopt;
    }
    int number = 0;
    const auto read = std::from_chars(achieved->data(), achieved->data() + achieved->size(), number);
    // The whole text has to be a number: "12" gives 12, while "12a" stops at the letter and gives
    // nothing. A number too large for int is refused as well, not wrapped.
    if (read.ec != std::errc() || read.ptr != achieved->data() + achieved->size()) {
        return std::nullopt;
    }
    return number;
}

/// Sets a once-only marker, and tells whether it was clear.
bool TakeMarker(const std::string& key) {
    if (KeyValueStorage::GetValue<bool>(key, false)) {
        return false;
    }
    KeyValueStorage::SetValue(key, true);
    // Flushed at once, because a marker lost with the process would let the same milestone go out
    // again in the next run.
    KeyValueStorage::Flush();
    return true;
}

} // namespace

// shouldSend starts false and only an accepting branch raises it, so an unknown name, or a
// milestone already marked, comes back unchanged and refused.
AnalyticEvent ZVKAppsFlyerProcessor::ProcessAppEvent(const AnalyticEvent& appEvent, bool& shouldSend) {
    shouldSend = false;
    const std::string& name = appEvent.Name();
    if (name == "Progress") {
        // The marker is taken last, so a malformed event uses none up. An unlock of "3" takes
        // vusk:af:ev:pr:3 and leaves as environment_unlock_3; a repeat finds the marker set and is
        // refused.
        if (const std::optional<int> environment = UnlockedEnvironment(appEvent);
            environment && TakeMarker(Format(ENVIRONMENT_MARKER, *environment))) {
            shouldSend = true;
            return AnalyticEvent(Format("environment_unlock_{0}", *environment));
        }
        return appEvent;
    }
    if (name == "LevelStart") {
        // An attack on another player is the one raid whose start says "PvP".
        if (const std::string* mode = TextOf(appEvent, "Mode"); mode && *mode == "PvP") {
            shouldSend = true;
            // A new event is built from the name alone, so the attributes of the level start are
            // not passed on.
            return AnalyticEvent("pvp_raid_start");
        }
        return appEvent;
    }
    if (name == "IVICompleted") {
        shouldSend = true;
        return AnalyticEvent("IVICompleted");
    }
    if (name == "nufcompleted" || name == "subscription_offer" || name == "FIRST_TIME_OFFER" ||
        name == "FIRST_TIME_OFFER_NUF") {
        shouldSend = true;
        return appEvent;
    }
    if (name == "app_opening" || name == "app_opening_after_pause") {
        // Both opening events share one permit, which App raises before it sends either. Clearing
        // it here lets each opening through once.
        if (App::ConsumableShouldSend()) {
            App::SetConsumableShouldSend(false);
            shouldSend = true;
        }
        return appEvent;
    }
    if (name == "funnel.nuf") {
        // The step's text serves as marker key and as event name, so each distinct step goes out
        // once under its own name.
        if (const std::string* step = TextOf(appEvent, "AdditionalInformation");
            step && TakeMarker(Format(NUF_MARKER, *step))) {
            shouldSend = true;
            return AnalyticEvent(*step);
        }
    }
    return appEvent;
}

void ZVKFBAnalyticsProvider::Send(const AnalyticEvent& appEvent) {
    // The service may be absent, so each call to it is guarded.
    auto* social = engine::FindService<platform::ISocialAppEvents>();
    if (appEvent.Name() == "Progress") {
        if (const std::optional<int> environment = UnlockedEnvironment(appEvent);
            environment && TakeMarker(Format(ENVIRONMENT_MARKER, *environment)) && social) {
            social->LogAppEvent(Format("environment_unlock_{0}", *environment));
        }
        return;
    }
    if (appEvent.Name() == "funnel.nuf") {
        if (const std::string* step = TextOf(appEvent, "AdditionalInformation");
            step && *step == c_finalNUFStep && social) {
            social->LogAppEvent("fb_mobile_tutorial_completion");
        }
    }
}

} // namespace vusk::game
