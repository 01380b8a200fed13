#include "engine/scene/Object.h"

#include "engine/Global.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Ref.h"

namespace vusk::engine {

void Object::Destroy() {
    if (!IsDestroyed() && !std::exchange(m_destroyPending, true)) {
        Global<Lifecycle>().QueueDestruction(*this);
    }
}

void detail::ThrowMissingReference(bool wasSet, const char* function) {
    // The signature ends in "[T = the class]", which names the class even where it is incomplete.
    std::string_view type = function;
    type = type.substr(type.find_last_of(": ") + 1);
    type.remove_suffix(1);
    throw MissingReference("The " + std::string(type) + (wasSet ? " has been destroyed" : " was never set"));
}

} // namespace vusk::engine
