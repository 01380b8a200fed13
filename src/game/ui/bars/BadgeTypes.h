#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The marks that a button can carry: an exclamation mark, "new", or a count. The misspelling is kept, since game
/// areas and stored tables name it.
VUSK_ENUM(BadgeTypes, None = 0, Exclaimation = 1, New = 2, Count = 3);

} // namespace vusk::game
