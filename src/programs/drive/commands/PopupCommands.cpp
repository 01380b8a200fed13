/*
 * Opens popups by name and compares or prints the stack of those that are open, all through the
 * scene transition manager. Opening takes the name of a PopupType value, while the expected names
 * are compared with the strings that PopupStack gives.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

#include <ostream>
#include <sstream>

namespace vusk::drive {
namespace {

// Looked up afresh at each use, also inside the conditions of the waits, so a missing manager ends
// the command with a Failure.
game::SceneTransitionManager& Scenes() {
    const auto scenes = game::ManagerCollection::Get<game::SceneTransitionManager>();
    if (!scenes) {
        throw Failure("there are no scene transitions yet");
    }
    return *scenes;
}

/// Opens a view as the game's own code would, by a shorter way than the buttons or where none leads yet, and waits
/// until its scene has loaded.
void OpenPopup(const Call& call) {
    const auto type = ParseEnum<game::PopupType>(call.Word(0));
    if (!type) {
        throw Failure("there is no popup " + call.Word(0));
    }
    call.driver.WaitUntil([] { return !Scenes().IsLoadInProgress(); }, "the load before it");
    // A refusal has to end the command here: with no load under way, the wait below could pass as
    // if the popup had opened.
    if (Scenes().ShowPopup(*type) != game::SceneTransitionManager::ShowPopupResult::Shown) {
        throw Failure("the popup " + call.Word(0) + " was refused");
    }
    call.driver.WaitUntil([] { return !Scenes().IsLoadInProgress(); }, "the popup to load");
}

// The whole stack must match, in order and number: "A B" fails against "B A" or "A". Without
// names, the stack must be empty.
void ExpectPopups(const Call& call) {
    std::vector<std::string> expected;
    std::istringstream names(call.Has(0) ? call.Rest(0) : std::string());
    for (std::string name; names >> name;) {
        expected.push_back(name);
    }
    const std::vector<std::string> stack = Scenes().PopupStack();
    if (stack != expected) {
        std::string shown;
        for (const std::string& name : stack) {
            shown += " " + name;
        }
        throw Failure("the popups are" + (shown.empty() ? std::string(" none") : shown));
    }
}

void PrintPopups(const Call& call) {
    for (const std::string& name : Scenes().PopupStack()) {
        call.out << name << '\n';
    }
}

} // namespace

Commands PopupCommands() {
    return {
        {"open POPUPTYPE", OpenPopup},
        {"expect-popups [SCENE...]", ExpectPopups},
        {"popups", PrintPopups},
    };
}

} // namespace vusk::drive
