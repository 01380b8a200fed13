#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class Tutorial;
class TutorialViewController;

/// Runs the tutorials that teach the game, one step after another.
class TutorialManager final : public engine::Component {
public:
    // TODO(tutorial): no tutorial runs yet.
    TutorialViewController* ViewController() const { return nullptr; }
    bool IsTutorialActive() const { return false; }
    /// The tutorial that runs, or none.
    const Tutorial* ActiveTutorial() const { return nullptr; }
    /// Starts the first tutorial whose conditions hold.
    void Activate() {}
};

} // namespace vusk::game
