/*
 * Waits, frame by frame, for the load to reach one particular step, then sets the notice's
 * visibility from the restrictions in force.
 */
#include "game/ui/settings/ChinesePsa.h"

#include "engine/content/Type.h"
#include "game/app/App.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void ChinesePsa::Describe(engine::Type<ChinesePsa>& type) {
    type.Field("text", &ChinesePsa::m_text);
}

void ChinesePsa::OnUpdate() {
    if (m_isInitialised || App::CurrentLoadStep() != App::LoadStep::InitialisePlatformServices) {
        return;
    }
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    // A missing manager counts as no restriction: the text is hidden, and this is not tried again.
    UIExtensions::SetVisible(m_text, restrictions && restrictions->Restrictions().useChineseSplashScreen);
    m_isInitialised = true;
}

} // namespace vusk::game
