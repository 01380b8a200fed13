#pragma once

#include "engine/scene/Node.h"

#include <optional>

// A target is a node's path, or a tail of it in whole names. "Row/Buy#2" is the second of those that are shown.
namespace vusk::drive {

/// The active nodes that a target names, in the order of the tree, leaving out what a canvas has off screen.
std::vector<engine::Node*> FindShown(std::string_view target);

/// The one shown node that a target names. This and the rest throw Failure when there is none, or several.
engine::Node& FindOne(std::string_view target);

/// The one active node that a target names, whether it is on screen or beyond an edge of it.
engine::Node& FindAnywhere(std::string_view target);

/// The middle of a node in screen pixels from the bottom left, also when it lies beyond an edge of the screen. Empty
/// for a node that no camera sees.
std::optional<engine::Vec2> MiddleOf(const engine::Node& node);

/// Where a finger reaches the target. Of several nodes, just one must be within reach.
engine::Vec2 PointToTap(std::string_view target);

/// The texts shown on the target and below it.
std::vector<std::string> TextsOf(std::string_view target);

/// A target that names this node alone.
std::string TargetOf(const engine::Node& node);

} // namespace vusk::drive
