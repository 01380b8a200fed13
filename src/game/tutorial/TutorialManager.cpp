#include "game/tutorial/TutorialManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void TutorialManager::Skip(bool /*skipEventToo*/) {
    // TODO(tutorial): mark every tutorial complete (the event tutorials too when asked), mark the introductory PvP
    // bots as done, take the overlay away and store the tutorials; there are no tutorials yet to do it to.
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->UnlockAll();
    }
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        screens->CloseEverything();
    }
}

} // namespace vusk::game
