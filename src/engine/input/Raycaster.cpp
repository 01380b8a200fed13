/*
 * Keeps the event system's list of raycasters in step with which of them are enabled.
 */
#include "engine/input/Raycaster.h"

#include "engine/Global.h"
#include "engine/input/EventSystem.h"

namespace vusk::engine {

void Raycaster::OnEnable() {
    Global<EventSystem>().m_raycasters.push_back(this);
}

void Raycaster::OnDisable() {
    std::erase(Global<EventSystem>().m_raycasters, this);
}

} // namespace vusk::engine
