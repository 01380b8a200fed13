/*
 * Adds the currency display and its watcher to the registry handed in, in a single call.
 */
#include "game/ui/currency/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/currency/CurrencyDisplay.h"
#include "game/ui/currency/WalletWatcher.h"

namespace vusk::game {

void RegisterCurrencyTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyDisplay, WalletWatcher>();
}

} // namespace vusk::game
