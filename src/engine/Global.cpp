#include "engine/Global.h"

#include <vector>

namespace vusk::engine {
namespace {

std::vector<void (*)()>& Destructors() {
    static std::vector<void (*)()> s_destructors;
    return s_destructors;
}

} // namespace

void detail::RememberGlobal(void (*destroy)()) {
    Destructors().push_back(destroy);
}

void DestroyGlobals() {
    // A destructor may bring another global back to life, so the list can grow while it is emptied.
    while (!Destructors().empty()) {
        const auto destroy = Destructors().back();
        Destructors().pop_back();
        destroy();
    }
}

} // namespace vusk::engine
