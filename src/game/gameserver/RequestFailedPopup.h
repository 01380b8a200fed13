#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class ZVKButton;

/// The one dialog through which the player tries a failed game-server call again. It stays for the whole run once
/// its scene is loaded, over every other screen; the routines that wait on calls show it, and read RetryConfirmed.
/// A press of Retry confirms the retry for every call that waits on it, and disables the button until it is reset.
class RequestFailedPopup final : public engine::Component {
public:
    static void Describe(engine::Type<RequestFailedPopup>& type);

    /// The popup of the run; null before its scene is loaded, and once it is gone with its game.
    static RequestFailedPopup* Instance() { return s_instance.Get(); }

    /// No retry confirmed, and Retry may be pressed.
    void Init();
    bool IsVisible() const;
    /// A popup that is not showing is reset first; one that is showing keeps its confirmation and its button.
    void Show();
    void Hide(bool playSound);

    void RetryClicked();
    void BackClicked();

    bool RetryConfirmed = false;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlaySound() const;

    engine::Ref<ZVKButton> m_retryButton;
    engine::Ref<engine::Node> m_canvas;

    // Weak, since a game can end without its popup hearing of it, and a later game in the same process, such as a
    // restarted one, must not reach the old popup.
    static engine::Ref<RequestFailedPopup> s_instance;
};

} // namespace vusk::game
