/*
 * Reports a singleton type found more than once in the open scenes, as one error line with the
 * objects' names joined by commas.
 */
#include "vorlan/core/Singleton.h"

#include "base/Format.h"

namespace vusk::Vorlan {

void detail::ReportMultipleInstances(const std::type_info& type, const std::vector<engine::Component*>& instances) {
    std::string names;
    for (const engine::Component* instance : instances) {
        names += (names.empty() ? "" : ", ") + instance->Name();
    }
    engine::LogError(Format("Multiple instances of {0} attached to {1} objects: ", engine::ShortTypeName(type), names));
}

} // namespace vusk::Vorlan
