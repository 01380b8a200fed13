#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::game {

class TutorialViewController;

// TODO(tutorial): the tutorial content and the tutorials built from it; until they exist there are none.
struct TutorialConditionData {
    int ConditionType = 0;
    std::vector<std::string> Parameters;
};
struct TutorialActionData {
    int ActionType = 0;
    std::vector<std::string> Parameters;
};
struct TutorialData {
    std::string TutorialID;
    std::vector<TutorialConditionData> SkipConditions;
    std::vector<TutorialConditionData> Conditions;
    std::vector<TutorialActionData> Actions;
};
struct TutorialDataSO {
    std::vector<TutorialData> AllTutorials;
};
class TutorialAction {
public:
    virtual ~TutorialAction() = default;
    virtual void Perform() = 0;
    virtual void TidyUp() = 0;
};
class Tutorial {
public:
    virtual ~Tutorial() = default;
    virtual std::string TutorialId() const = 0;
    const std::vector<std::unique_ptr<TutorialAction>>& DEBUG_Actions() const { return m_actions; }

private:
    std::vector<std::unique_ptr<TutorialAction>> m_actions;
};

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

    // TODO(tutorial): the content, and the developers' hold on the tutorials, with no tutorials to act on yet.
    const TutorialDataSO& TutorialData() const { return m_tutorialData; }
    void MarkAndSaveCompleted(std::string_view /*tutorialID*/) {}
    void ResetTutorial(std::string_view /*tutorialID*/) {}
    void DebugResetAll() {}
    Tutorial* DEBUGGetTutorial(std::string_view /*tutorialID*/) const { return nullptr; }

private:
    TutorialDataSO m_tutorialData;
};

} // namespace vusk::game
