#pragma once

#include "base/Enum.h"

#include <string>

namespace vusk::game {

/// The application versions that game data names, such as the first and last version in which an offer runs.
VUSK_ENUM(Versions, ALL, VERSION_1_0, VERSION_1_1, VERSION_1_2, VERSION_1_2_2, VERSION_1_3, VERSION_1_4, VERSION_1_5,
          VERSION_1_5_1, VERSION_1_5_2, VERSION_1_6, VERSION_1_7, VERSION_1_8, VERSION_1_8_1, VERSION_1_9, VERSION_1_10,
          VERSION_1_11, VERSION_1_12, VERSION_1_13, VERSION_1_14, VERSION_1_15, VERSION_1_16, VERSION_1_17,
          VERSION_1_18);

namespace VersionsExtensions {

/// The version text that is compared with the running application's, "All" for ALL; "" for a value that is no member.
std::string ToDescriptionString(Versions val);

} // namespace VersionsExtensions

} // namespace vusk::game
