#include "game/economy/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"

namespace vusk::game {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyGeneratorManager>();
}

} // namespace vusk::game
