#pragma once

#include "game/ui/Popup.h"
#include "vorlan/localisation/LiteralTextCheck.h"

namespace vusk::game {

/// The way into the developers' menu. Nothing in the game opens it: the one who starts the program asks for it, and
/// then F12 opens and closes it over whatever is on screen.
class DebugMenu {
public:
    static constexpr const char* SCENE = "DebugMenu";

    /// From now on, for the rest of this run, F12 opens the menu.
    static void Arm();
    static bool IsArmed();

    /// Opens the menu, or closes it when it is open. Does nothing before the popups can be shown.
    static void Toggle();
    static bool IsOpen();
};

/// The developers' menu: pages of tabs that act on the game directly. It stands beside the popup stack rather than
/// on it, so that it can be opened over any popup and leaves the stack as it found it. Its words are English, for the
/// developers; no player sees them.
class DebugMenuPopup final : public Popup, public Vorlan::IKeepsItsOwnTexts {
public:
    static void Describe(engine::Type<DebugMenuPopup>& type);

    void Close() override;
    /// Shows the page of that index, and hides the others.
    void ShowTab(int index);

private:
    void OnCreate() override;

    std::vector<engine::Ref<engine::Node>> m_pages;
};

} // namespace vusk::game
