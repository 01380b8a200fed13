#include "vorlan/core/Application.h"

#include "engine/content/Type.h"

namespace vusk::Vorlan {

void Application::Describe(engine::Type<Application>& type) {
    type.Base<Component>();
}

} // namespace vusk::Vorlan
