/*
 * Returns VUSK_VERSION, which the build has to define as text.
 */
#include "desktop/Version.h"

namespace vusk::desktop {

std::string_view Version() {
    return VUSK_VERSION;
}

} // namespace vusk::desktop
