/*
 * Lists the rarities in ascending order, which comparisons between them rely on.
 */
#pragma once

#include "base/Enum.h"

namespace vusk::game {

VUSK_ENUM(CurrencyGeneratorRarity, Bronze, Silver, Gold, Platinum);

} // namespace vusk::game
