#pragma once

#include "base/Enum.h"
#include "engine/animation/IAnimationStateCompleteListener.h"
#include "engine/scene/Component.h"

#include <string>

namespace vusk::engine {
class Animator;
class Canvas;
} // namespace vusk::engine

namespace vusk::game {

/// The base of every popup and section: the component on the root of its scene.
///
/// SceneTransitionManager opens the scene and calls the hooks below; the view never unloads itself but asks the manager
/// through Close. With an animator, opening fires its open trigger and Close its close trigger, and the view is gone
/// once the close state reports its end (the AnimationStateComplete behaviour). Without one it closes at once.
/// A subclass that overrides OnCreate calls this one first.
class Popup : public engine::Component, public engine::IAnimationStateCompleteListener {
public:
    VUSK_NESTED_ENUM(State, Open = 0, Closing = 1, Closed = 2);

    static void Describe(engine::Type<Popup>& type);

    /// Once, after the scene has loaded and the view has been stacked. Sections do not hear it.
    virtual void OnPopupLoaded() {}
    /// The view has come to the top: after loading, and when the popup above it has gone.
    virtual void OnPopupFocused() {}
    /// Another popup has been stacked over this one.
    virtual void OnPopupUnfocused() {}
    /// True when the view has dealt with the back key itself. Otherwise the manager removes it, without animation.
    virtual bool BackPressed() { return false; }

    /// Starts closing the view, which must be the top popup or the open section; anything else is logged and ignored.
    /// A second call, while the close animation plays, finishes at once. Bound to buttons as the action "Close".
    virtual void Close();

    /// Finishes closing without animation, and has the manager take the view away as soon as it may, even from under
    /// a popup that has been stacked over it.
    void CloseNow();

    /// True when Close would be heard: the view is the top popup or the open section.
    bool CanClose() const;

    /// Ends once the view has closed or is gone. `co_await popup.WaitForClose()` needs no reference to be kept.
    engine::Routine WaitForClose();

    engine::Canvas* PopupCanvas() const;
    bool IsOpen() const { return m_currentState == State::Open; }
    State CurrentState() const { return m_currentState; }

    void OnAnimationComplete(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                             int layerIndex) override;

protected:
    void OnCreate() override;

private:
    static engine::Routine WaitUntilClosed(engine::Ref<Popup> popup, bool animated);

    engine::Ref<engine::Animator> m_popAnimator;
    std::string m_openTrigger = "Open";
    std::string m_closeTrigger = "Close";
    State m_currentState = State::Open;
    engine::Ref<engine::Canvas> m_canvas;
};

} // namespace vusk::game
