/*
 * Ties the F12 key to the developers' menu and shows one page of it at a time. Arming hooks a
 * single global listener to the end of the frame; a key press goes to Toggle, which has
 * SceneTransitionManager open or close the popup. Toggle does nothing until Arm has run.
 */
#include "game/debug/DebugMenu.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {
namespace {

/// Listens for the key at the end of every frame, once armed.
class DebugMenuKey : public Tracked {
public:
    void Arm() {
        // A second Arm must not add a second handler, or each key press would call Toggle twice.
        if (!m_armed) {
            m_armed = true;
            engine::Engine::Current().OnFrameEnded.Add(this, &DebugMenuKey::OnFrameEnded);
        }
    }
    bool IsArmed() const { return m_armed; }

private:
    void OnFrameEnded() {
        if (engine::Global<engine::Input>().WasKeyPressed(engine::Key::F12)) {
            DebugMenu::Toggle();
        }
    }

    bool m_armed = false;
};

} // namespace

void DebugMenu::Arm() {
    engine::Global<DebugMenuKey>().Arm();
}

bool DebugMenu::IsArmed() {
    return engine::Global<DebugMenuKey>().IsArmed();
}

bool DebugMenu::IsOpen() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    return scenes && scenes->GetDebugMenuPopup();
}

void DebugMenu::Toggle() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes || !IsArmed()) {
        return;
    }
    // Whether the menu is open is asked of the scene manager and not remembered here, so closing
    // it from the popup itself cannot put the key out of step.
    if (scenes->GetDebugMenuPopup()) {
        scenes->CloseDebugMenu();
    } else {
        scenes->ShowDebugMenu({.name = SCENE, .type = PopupType::Debug, .sorting = PopupSort::InfrontUiFrame});
    }
}

void DebugMenuPopup::Describe(engine::Type<DebugMenuPopup>& type) {
    type.Base<Popup>().Field("pages", &DebugMenuPopup::m_pages).Action("ShowTab", &DebugMenuPopup::ShowTab);
}

void DebugMenuPopup::OnCreate() {
    Popup::OnCreate();
    ShowTab(0);
}

void DebugMenuPopup::Close() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->CloseDebugMenu();
    }
}

// An index outside the list hides every page: with three pages, ShowTab(5) leaves none active.
void DebugMenuPopup::ShowTab(int index) {
    for (std::size_t page = 0; page < m_pages.size(); ++page) {
        if (m_pages[page]) {
            m_pages[page]->SetActive(static_cast<int>(page) == index);
        }
    }
}

} // namespace vusk::game
