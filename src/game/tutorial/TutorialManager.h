#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class TutorialViewController;

/// Runs the tutorials that teach the game, one step after another.
class TutorialManager final : public engine::Component {
public:
    // TODO(tutorial): no tutorial runs yet.
    TutorialViewController* ViewController() const { return nullptr; }
    bool IsTutorialActive() const { return false; }
};

} // namespace vusk::game
