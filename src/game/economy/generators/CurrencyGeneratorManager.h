#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Owns the locations, and turns time into gold.
// TODO(economy): the rooms.
class CurrencyGeneratorManager final : public SingletonInstance<CurrencyGeneratorManager> {
public:
    double LastAddTimeGain() const { return 0; }
};

} // namespace vusk::game
