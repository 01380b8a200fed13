#pragma once

#include "game/dungeon/EnvironmentContext.h"

namespace vusk::game {

class CurrencyGenerator;

/// Buying room levels with gold.
namespace CurrencyGeneratorExtensions {

/// One tap on a room's buy button at the dungeon's multi-buy stage: pays, then adds the levels. Without the gold it
/// does nothing. It leaves the order of rooms to the button, which is disabled while CanPurchase is false.
void Multibuy(CurrencyGenerator& room);
void Multibuy(CurrencyGenerator& room, const EnvironmentContext& context);

} // namespace CurrencyGeneratorExtensions

} // namespace vusk::game
