/*
 * Turns the swipe controller's left and right events into single steps of the environment
 * transition animator. The handlers are added in OnStart and removed in OnDestroy. Each asks
 * CanShift first and Stepper second, and a swipe that fails either test is dropped, not queued.
 */
#include "game/dungeon/swipe/SwipeGesture.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/dungeon/swipe/SwipeController.h"
#include "game/ui/scroll/SproingyScrollRect.h"

namespace vusk::game {

namespace {

// Gives null both when there is no animator and while a transition runs, so one test in the caller
// covers both cases.
EnvironmentTransitionAnimator* Stepper() {
    const auto stepper = EnvironmentTransitionAnimator::Instance();
    return stepper && !stepper->IsTransitioning() ? stepper.Get() : nullptr;
}

} // namespace

void SwipeGesture::Describe(engine::Type<SwipeGesture>& type) {
    type.Field("scrollRect", &SwipeGesture::m_scrollRect);
}

void SwipeGesture::OnStart() {
    if (const auto swipes = SwipeController::Instance()) {
        swipes->ShiftLeft.Add(this, &SwipeGesture::ShiftLeft);
        swipes->ShiftRight.Add(this, &SwipeGesture::ShiftRight);
    }
}

void SwipeGesture::OnDestroy() {
    if (const auto swipes = SwipeController::Instance()) {
        swipes->ShiftLeft.Remove(this, &SwipeGesture::ShiftLeft);
        swipes->ShiftRight.Remove(this, &SwipeGesture::ShiftRight);
    }
}

// A missing CharacterManager counts as not being in defence setup, while a missing GameAreaManager
// or scroll rect refuses the shift. Each pointer is tested before the call made through it.
bool SwipeGesture::CanShift() const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return EnvironmentManager::IsInOwnDungeon() && !(characters && characters->InPvPDefenseSetup()) &&
           GetNode().IsActive() && m_scrollRect && m_scrollRect->Dragging() && areas &&
           areas->GetArea(GameAreas::LocationNavigation).IsAvailable();
}

void SwipeGesture::ShiftLeft() {
    if (CanShift()) {
        if (EnvironmentTransitionAnimator* stepper = Stepper()) {
            stepper->TransitionLeft();
        }
    }
}

void SwipeGesture::ShiftRight() {
    if (CanShift()) {
        if (EnvironmentTransitionAnimator* stepper = Stepper()) {
            stepper->TransitionRight();
        }
    }
}

} // namespace vusk::game
