/*
 * Registers the store address under "storeURL", on top of what the base class describes, so that
 * the content data can set it, and looks each alert text up by its key at every call, keeping no
 * copy.
 */
#include "game/gameserver/VuskForceUpgradeHandler.h"

#include "engine/content/Type.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {

void VuskForceUpgradeHandler::Describe(engine::Type<VuskForceUpgradeHandler>& type) {
    type.Base<ForceUpgradeHandler>().Field("storeURL", &VuskForceUpgradeHandler::m_storeURL);
}

std::string VuskForceUpgradeHandler::Title() const {
    return Vorlan::Localisation::Translate("FORCE_UPGRADE_TITLE");
}

std::string VuskForceUpgradeHandler::Body() const {
    return Vorlan::Localisation::Translate("FORCE_UPGRADE_BODY");
}

std::string VuskForceUpgradeHandler::Button() const {
    return Vorlan::Localisation::Translate("FORCE_UPGRADE_BUTTON");
}

} // namespace vusk::game
