#pragma once

#include "engine/animation/AnimatorController.h"

namespace vusk::engine {

/// Reads a controller as docs/animation.md describes it. A bare clip becomes one state called `clipName`.
/// Throws ContentError.
std::shared_ptr<AnimatorController> ReadController(const ContentValue& written, std::string_view clipName);

} // namespace vusk::engine
