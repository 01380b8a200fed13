#pragma once

#include "engine/content/Type.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIState.h"

#include <string>

namespace vusk::game {

/// The whole screens of a run. Scene data stores them by number.
VUSK_ENUM(ScreenType, None = 0, Loading = 1, Game = 2);

/// The lowest canvas order that a popup accepts: behind the bars, or in front of them.
VUSK_ENUM(PopupSort, BehindUiFrame = 0, InfrontUiFrame = 50);

/// One popup or section: the scene that holds it and how it sits among the others.
struct PopupName {
    static void Describe(engine::Type<PopupName>& type);

    std::string name;
    PopupType type = PopupType::None;
    /// The bars that show while it is on top.
    UIState uiState = UIState::DontChange;
    PopupSort sorting = PopupSort::BehindUiFrame;
    /// It hides the dungeon completely, which then need not be drawn.
    bool isOpaque = false;
};

/// One whole screen and its scene.
struct ScreenName {
    static void Describe(engine::Type<ScreenName>& type);

    std::string name;
    ScreenType type = ScreenType::None;
};

} // namespace vusk::game
