#pragma once

#include "game/ui/Popup.h"

#include <vector>

namespace vusk::engine {
class Canvas;
}

namespace vusk::game {

class HitArea;

/// Asks whether the player wants to leave the game. The exit flow reads the answer once the popup has closed.
///
/// While it is open its reason to block input stays recorded but input is forced on, only its two buttons take
/// touches while it is on top, and the tutorial's overlay is hidden. All of that is given back when it closes, however
/// it is taken away.
class ExitConfirmationPopup final : public Popup {
public:
    VUSK_NESTED_ENUM(Result, None = 0, Confirm = 1, Cancel = 2);

    static void Describe(engine::Type<ExitConfirmationPopup>& type);

    /// The answer to the latest question: None while one is open and unanswered.
    static Result PopupResult();

    void OnConfirm();
    void OnCancel();

    void Close() override;
    /// Answers no, unless an answer has been given.
    bool BackPressed() override;

private:
    void OnPopupFocused() override;
    void OnPopupUnfocused() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Answer(Result result);
    void ReleaseInput();
    void RegisterHitAreas();
    void DeregisterHitAreas();

    engine::Ref<HitArea> m_exitHitArea;
    engine::Ref<HitArea> m_confirmHitArea;
    bool m_hitAreaRegistered = false;
    bool m_holdsInput = false;
    bool m_answered = false;
    bool m_knowsTutorial = false;
    std::vector<engine::Ref<engine::Canvas>> m_canvases;
};

} // namespace vusk::game
