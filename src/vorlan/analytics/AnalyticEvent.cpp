/*
 * Fills an event and hands it to the hub. Add returns the event even when it refuses a value, so a
 * chain of calls carries on.
 */
#include "vorlan/analytics/AnalyticEvent.h"

#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {

AnalyticEvent& AnalyticEvent::Add(std::string_view name, Attribute value) {
    // Refusing an empty text leaves an earlier value under the same name in place.
    if (const auto* text = std::get_if<std::string>(&value); text && text->empty()) {
        ZVKLog::Error("{0} value was null - Ignoring", name);
    } else {
        m_attributes.insert_or_assign(name, std::move(value));
    }
    return *this;
}

void AnalyticEvent::Send() const {
    Analytics::Send(*this);
}

} // namespace vusk::Vorlan
