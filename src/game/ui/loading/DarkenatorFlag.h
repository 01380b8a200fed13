#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The reasons for which the whole screen is darkened: a purchase, an advert or a server request under way.
VUSK_ENUM(DarkenatorFlag, None = 0, AdvertisingManager = 1, PurchaseManager = 2, GenericServerRequest = 4);
VUSK_FLAGS(DarkenatorFlag);

} // namespace vusk::game
