/*
 * Builds a screen from its template, lists the given records on it and destroys it on close, on
 * sign-out or on the back key. `Open` is the way in: it creates the node, stores the sign-out
 * callback and fills the texts once, so later changes to the records do not show.
 */
#include "game/social/GameServicesScreen.h"

#include "base/Format.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void GameServicesScreen::Describe(engine::Type<GameServicesScreen>& type) {
    type.Base<engine::Component>()
        .Field("title", &GameServicesScreen::m_title)
        .Field("lines", &GameServicesScreen::m_lines)
        .Action("Close", &GameServicesScreen::Close)
        .Action("SignOut", &GameServicesScreen::SignOut);
}

void GameServicesScreen::Open(const std::string& titleKey, const std::map<std::string, double>& records,
                              std::function<void()> signOut) {
    engine::Node& node = engine::Instantiate(engine::LoadTemplate(TEMPLATE), nullptr);
    // A scene load would otherwise take the screen down with the old scene.
    engine::Scenes::KeepAcrossLoads(node);
    // The template must carry this component on its root node, as the pointer is used directly.
    GameServicesScreen* screen = node.GetComponent<GameServicesScreen>();
    screen->m_signOut = std::move(signOut);
    screen->Fill(titleKey, records);
}

void GameServicesScreen::Fill(const std::string& titleKey, const std::map<std::string, double>& records) {
    if (m_title) {
        m_title->SetText(Vorlan::Localisation::Translate(titleKey));
    }
    std::string lines;
    for (const auto& [id, best] : records) {
        // Rounded down, so 99.7 percent reads 99 and not a finished 100. The map's order sorts the
        // lines by id.
        lines += Format("{0}: {1:N0}\n", id, std::floor(best));
    }
    if (lines.empty()) {
        lines = Vorlan::Localisation::Translate("GAME_SERVICES_NOTHING_YET");
    }
    if (m_lines) {
        m_lines->SetText(lines);
    }
}

void GameServicesScreen::OnUpdate() {
    if (engine::Global<engine::Input>().WasBackPressed()) {
        Close();
    }
}

void GameServicesScreen::Close() {
    GetNode().Destroy();
}

// The callback runs first, while the screen still exists; without one, the button just closes the
// screen.
void GameServicesScreen::SignOut() {
    if (m_signOut) {
        m_signOut();
    }
    Close();
}

} // namespace vusk::game
