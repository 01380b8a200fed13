#pragma once

#include "base/Enum.h"
#include "game/ui/Popup.h"

namespace vusk::game {

class ZVKButton;

/// Asks how the game is going. A thumbs up leads to a screen that sends the player to rate the game, a thumbs down to
/// one that offers the support page, and switches the question off for good.
class RateGamePopup final : public Popup {
public:
    VUSK_NESTED_ENUM(State, HowsItGoing, RateGame, GiveFeedback);

    static void Describe(engine::Type<RateGamePopup>& type);

    void SetState(State state);
    State CurrentState() const { return m_popState; }

    void ThumbsUpOnClick();
    void ThumbsDownOnClick();
    /// Both need the player's account at the online platform, and do nothing without one.
    void RateThisGame();
    void ShowSupportPage();
    /// The back key presses the close button of whichever screen is up, and is always taken.
    bool BackPressed() override;

private:
    void OnPopupLoaded() override;
    static void SwitchOff();

    engine::Ref<engine::Node> m_howsItGoingScreen;
    engine::Ref<engine::Node> m_rateGameScreen;
    engine::Ref<engine::Node> m_giveFeedBackScreen;
    engine::Ref<ZVKButton> m_howItGoingScreenCloseButton;
    engine::Ref<ZVKButton> m_rateGameScreenCloseButton;
    engine::Ref<ZVKButton> m_giveFeedBackScreenCloseButton;
    State m_popState = State::HowsItGoing;
};

/// Asks the player to let the game send reminders. Yes registers the device for them and never asks again; no turns
/// them off on the device, and the question may come back.
class EnableNotificationsPopup final : public Popup {
public:
    static void Describe(engine::Type<EnableNotificationsPopup>& type);

    void OnYesClicked();
    void OnNoClicked();
    /// The back key presses the button that declines, and is always taken.
    bool BackPressed() override;

private:
    void OnPopupLoaded() override;

    engine::Ref<ZVKButton> m_backButton;
};

} // namespace vusk::game
