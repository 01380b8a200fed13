#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// Gold, gems, what a prestige pays, raid keys, what a run has gathered towards its prestige, and event points.
VUSK_ENUM(Currency, SoftCurrency, PremiumCurrency, PrestigeCurrency, RaidKeyCurrency, PreTranscendCurrency,
          PVEPointsCurrency, NumCurrencies);

} // namespace vusk::game
