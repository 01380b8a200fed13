/*
 * Adds the room generator, trophy and welcome-back classes to the registry that the caller passes
 * in. The energy, player level, prestige, star and supercharger classes are left to
 * RegisterProgressionTypes, which this function does not call.
 */
#include "game/economy/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/generators/views/MultiplierButton.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/economy/trophies/views/TrophyDescriptionText.h"
#include "game/economy/trophies/views/TrophyEarnedDisplay.h"
#include "game/economy/welcomeback/WelcomeBackMessagePopup.h"

namespace vusk::game {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Add<CurrencyGeneratorManager, TrophyManager, MultiplierButton>();
    types.Add<TrophyEarnedDisplay, TrophyDescriptionText>();
    types.Add<WelcomeBackMessagePopup>();
}

} // namespace vusk::game
