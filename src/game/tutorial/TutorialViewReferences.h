#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Holds the views of the tutorial's overlay; the canvases below it make up the overlay.
class TutorialViewReferences final : public engine::Component {
    // TODO(tutorial): the overlay has no views yet.
};

} // namespace vusk::game
