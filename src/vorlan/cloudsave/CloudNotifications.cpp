/*
 * Binds the platform's by-name call to OnKeyValueChanged, which raises one event shared through
 * the engine's globals.
 */
#include "vorlan/cloudsave/CloudNotifications.h"

#include "engine/Global.h"
#include "engine/content/Type.h"

namespace vusk::Vorlan {

void CloudNotifications::Describe(engine::Type<CloudNotifications>& type) {
    // The string is the name callers use, so it must stay unchanged.
    type.Base<Component>().Action("OnKeyValueChanged", &CloudNotifications::OnKeyValueChanged);
}

Event<const std::string&>& CloudNotifications::OnKeyValueChangedEvent() {
    return engine::Global<Event<const std::string&>>();
}

} // namespace vusk::Vorlan
