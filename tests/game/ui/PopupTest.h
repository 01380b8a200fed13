/*
 * Sets up the popup stack for tests with a small tree of managers, scenes that hold little more
 * than a LoggingPopup, and a log of what happens. Hooks of the popups and events of the scene
 * manager go into the same global log, so a test can check their order against each other. A test
 * calls Create once its own scenes are written, opens views with Open, and reads the log with
 * TakeLog.
 */
#pragma once

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "game/RegisterTypes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/InputManager.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// What the popups and the manager's events said, in order.
struct HookLog {
    std::vector<std::string> lines;
};

// Hands over the lines and leaves the log empty, so each check sees only what was noted since the
// last call.
inline std::vector<std::string> TakeLog() {
    return std::exchange(engine::Global<HookLog>().lines, {});
}

/// A popup that writes down each hook that it hears, and may decline or throw.
class LoggingPopup final : public Popup {
public:
    // The field names are the keys that a scene file uses, as in "LoggingPopup: {throws: true}".
    // OnSceneRegainedFocus overrides nothing and is registered as an action under its name.
    static void Describe(engine::Type<LoggingPopup>& type) {
        type.Base<Popup>()
            .Field("takesBack", &LoggingPopup::m_takesBack)
            .Field("throws", &LoggingPopup::m_throws)
            .Action("OnSceneRegainedFocus", &LoggingPopup::OnSceneRegainedFocus);
    }

    void OnPopupLoaded() override { Note("loaded"); }
    void OnPopupFocused() override { Note("focused"); }
    void OnPopupUnfocused() override { Note("unfocused"); }
    // True tells the manager that the view dealt with the key itself; the line is written in
    // either case.
    bool BackPressed() override {
        Note("back");
        return m_takesBack;
    }
    void OnSceneRegainedFocus() { Note("regained"); }

private:
    void Note(const std::string& hook) {
        // The line goes in before the throw, so a hook that fails still shows in the log. It
        // starts with the scene's name, as in "A focused".
        engine::Global<HookLog>().lines.push_back(GetNode().GetScene().Name() + " " + hook);
        if (m_throws) {
            throw std::runtime_error("a hook that fails");
        }
    }

    bool m_takesBack = false;
    bool m_throws = false;
};

/// The popup stack with scenes of its own, without the rest of the game.
class PopupTest : public test::EngineTest, public IManagerCollection {
protected:
    PopupTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Types().Add<LoggingPopup>();
        // From here on ManagerCollection::Get looks managers up through GetManager below.
        ManagerCollection::SetCollection(*this);
        for (const char* name : {"A", "B", "C", "D", "Shop", "Hub"}) {
            Write(std::string("scenes/test/") + name + ".yaml", "Canvas: {}\nLoggingPopup: {}\n");
        }
        Write("scenes/test/Conflict.yaml", "Canvas: {}\nLoggingPopup: {}\n");
    }

    /// Records: A Prestige, B Mission, C Settings (keeps the bars), D NotEnoughGems (opaque), Conflict CloudConflict;
    /// sections Shop (a Store) and Hub.
    void Create(const std::string& extraPopups = "", const std::string& extraSections = "") {
        // The extra records follow the fixed ones within the same YAML lists, so each must be a
        // list item at the same depth, such as "        - {name: E, type: NotEnoughGold}".
        m_managers = &Spawn(R"(
children:
  Input: {InputManager: {}}
  Bars: {UserInterfaceManager: {}}
  Scenes:
    SceneTransitionManager:
      popups:
        - {name: A, type: Prestige, uiState: ShowOnlyTopBar}
        - {name: B, type: Mission, uiState: ShowNoBars}
        - {name: C, type: Settings, uiState: DontChange}
        - {name: D, type: NotEnoughGems, uiState: ShowOnlyTopBarWallet, isOpaque: true}
        - {name: Conflict, type: CloudConflict}
)" + extraPopups + R"(
      sections:
        - {name: Shop, type: Store, uiState: ShowTopCurrencyAndBottomBar}
        - {name: Hub, type: PvPHub, uiState: ShowOnlyBottomBar}
)" + extraSections);
        m_scenes = m_managers->GetComponentInChildren<SceneTransitionManager>();
        m_scenes->Initialise();
        for (Event<PopupType>* event : {&m_scenes->OnPopupShown, &m_scenes->OnPopupClosed, &m_scenes->OnSectionEntered,
                                        &m_scenes->OnSectionExited}) {
            // One handler serves four events, and comparing addresses picks the word for each. The
            // handler may keep the pointer after the loop, as it points to a string literal.
            const char* name = event == &m_scenes->OnPopupShown       ? "shown"
                               : event == &m_scenes->OnPopupClosed    ? "closed"
                               : event == &m_scenes->OnSectionEntered ? "entered"
                                                                      : "exited";
            event->Add(this, [name](PopupType type) {
                engine::Global<HookLog>().lines.push_back(std::string(name) + " " + ToString(type));
            });
        }
    }

    /// Asks for a view and gives the load the frames that it takes.
    SceneTransitionManager::ShowPopupResult Open(PopupType type) {
        // The result is taken before the frames run: Shown means that the request was accepted,
        // not that the load went well.
        const auto result = m_scenes->ShowPopup(type);
        Frames(2);
        return result;
    }

    static int Order(Popup* popup) { return popup->PopupCanvas()->SortingOrder(); }
    static InputManager& Input() { return *ManagerCollection::Get<InputManager>(); }
    static UIStateFlags Bars() { return ManagerCollection::Get<UserInterfaceManager>()->CurrentFlags(); }

    // The tree is dereferenced unchecked, so Create must have run before a manager is asked for.
    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(*m_managers, type); }

    engine::Node* m_managers = nullptr;
    SceneTransitionManager* m_scenes = nullptr;
};

} // namespace vusk::game
