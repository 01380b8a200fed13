#include "game/ui/currency/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/currency/CurrencyDisplay.h"

namespace vusk::game {

void RegisterCurrencyTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyDisplay>();
}

} // namespace vusk::game
