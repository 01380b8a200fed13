#pragma once

#include "engine/scene/Node.h"

#include <optional>
#include <string>
#include <vector>

// What a player could see and touch, for tests and scripted play. These walk every scene, so they are not for the game.
namespace vusk::engine {

struct ScreenItem {
    Node* node = nullptr;
    Rect area; ///< In screen pixels from the bottom left.
    std::string text;
};

/// The part of a node's rectangle that the screen and its masks leave. Empty when nothing is left, or when the node is
/// inactive, has no rectangle or is not on an enabled canvas.
std::optional<Rect> ScreenRectOf(const Node& node);

/// A position at which a tap would reach this node, something below it, or the button that it is part of.
std::optional<Vec2> TapPointOf(const Node& node);

/// The texts that are on screen and not faded out, covered or not, in the order of the tree.
std::vector<ScreenItem> VisibleTexts();

/// The nodes that take clicks or presses, are not disabled and are not wholly covered, each with the first text in it.
std::vector<ScreenItem> Tappables();

/// The nodes that take clicks or presses, are not disabled and have some area on screen, covered or not. Far cheaper
/// than Tappables, which looks for a point that reaches each of them: ask TapPointOf of those that matter.
std::vector<Node*> TapCandidates();

} // namespace vusk::engine
