#pragma once

#include <string_view>

namespace vusk::desktop {

/// The version of this build, such as "1.2.0".
std::string_view Version();

} // namespace vusk::desktop
