/*
 * Shows and hides its own node as the transition manager raises its events around a section load.
 * OnStart subscribes and then hides the node, with or without a manager, and OnDestroy removes the
 * same two handlers so that the events no longer reach this component.
 */
#include "game/ui/SceneTransitionAnimator.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void SceneTransitionAnimator::OnStart() {
    if (const auto manager = ManagerCollection::Get<SceneTransitionManager>()) {
        manager->OnPreLoadSection.Add(this, &SceneTransitionAnimator::Show);
        manager->OnPostLoadSection.Add(this, &SceneTransitionAnimator::Hide);
    }
    Hide();
}

void SceneTransitionAnimator::OnDestroy() {
    if (const auto manager = ManagerCollection::Get<SceneTransitionManager>()) {
        manager->OnPreLoadSection.Remove(this, &SceneTransitionAnimator::Show);
        manager->OnPostLoadSection.Remove(this, &SceneTransitionAnimator::Hide);
    }
}

void SceneTransitionAnimator::Show() {
    GetNode().SetActive(true);
}

void SceneTransitionAnimator::Hide() {
    GetNode().SetActive(false);
}

} // namespace vusk::game
