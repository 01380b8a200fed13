#pragma once

#include "engine/scene/Component.h"

#include <string_view>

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
    /// Whether the tutorial of that name has run to its end. With no tutorial to hold a feature back, each counts as
    /// done, as the game areas count as unlocked.
    bool IsTutorialFinished(std::string_view /*id*/) const { return true; }
    /// Starts the first tutorial whose conditions hold.
    void Activate() {}
    /// Finishes every tutorial at once, and with them the locks that the first steps of play would have opened.
    void Skip(bool skipEventToo);
};

} // namespace vusk::game
