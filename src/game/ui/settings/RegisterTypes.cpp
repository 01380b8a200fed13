/*
 * Hands the component types of the settings screens to the engine's type registry in two lists.
 */
#include "game/ui/settings/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ui/settings/ChinesePsa.h"
#include "game/ui/settings/CreditsEntry.h"
#include "game/ui/settings/CreditsManager.h"
#include "game/ui/settings/CreditsPopup.h"
#include "game/ui/settings/LanguageSelectionPopup.h"
#include "game/ui/settings/LanguageToggle.h"
#include "game/ui/settings/PlayServicesMenu.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/settings/SettingsTab.h"

namespace vusk::game {

// The nested Tab of SettingsPopup is not listed here; it is described beside the popup whose
// `tabs` field holds it.
void RegisterSettingsTypes(engine::TypeRegistry& types) {
    types.Add<SettingsPopup, SettingsTab, LanguageSelectionPopup, LanguageToggle>();
    types.Add<CreditsManager, CreditsEntry, CreditsPopup, ChinesePsa, PlayServicesMenu>();
}

} // namespace vusk::game
