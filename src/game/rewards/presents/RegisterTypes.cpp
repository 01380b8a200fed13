/*
 * Hands the courier types to the engine's type registry in one call: the manager with its factory
 * and pool, then the couriers and their box event, then the popup, its menus and the spell
 * display.
 */
#include "game/rewards/presents/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/rewards/presents/BasePresent.h"
#include "game/rewards/presents/CourierPopup.h"
#include "game/rewards/presents/CourierSpellDisplay.h"
#include "game/rewards/presents/PresentFactory.h"
#include "game/rewards/presents/PresentManager.h"

namespace vusk::game {

void RegisterPresentTypes(engine::TypeRegistry& types) {
    types.Add<PresentManager, PresentFactory, PresentPool>();
    types.Add<CourierPresent, BasicCourierPresent, IVIPresent, CourierPresentBoxEvent>();
    types.Add<CourierPopup, CourierSpellMenu, CourierErrorMenu, CourierSpellDisplay>();
}

} // namespace vusk::game
