#include "game/economy/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/generators/views/MultiplierButton.h"
#include "game/economy/trophies/TrophyManager.h"

namespace vusk::game {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyGeneratorManager, TrophyManager, MultiplierButton>();
}

} // namespace vusk::game
