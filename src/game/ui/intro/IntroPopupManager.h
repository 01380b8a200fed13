#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"
#include "game/profile/Profile.h"
#include "game/ui/PopupType.h"

#include <vector>

namespace vusk::game {

/// Greets the player once the game is on screen, and again on every return to it: the welcome back with the gold
/// earned meanwhile, an offer that has come in, the start of a tutorial and the daily reward, one after another, each
/// once the one before has closed. The steps and their order are set on the manager's object.
///
/// Only one sequence runs at a time; one asked for meanwhile waits for it and then runs from the start. The daily
/// reward is offered in the first sequence only. Nothing of this is saved.
class IntroPopupManager final : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    VUSK_NESTED_ENUM(IntroPopupType, GameScene = 0, WelcomeBackMessage = 1, LimitedTimeOffer = 2, Tutorial = 3,
                     DailyLogin = 4);
    VUSK_NESTED_ENUM(State, Idle = 0, Running = 1, Waiting = 2);

    static void Describe(engine::Type<IntroPopupManager>& type);

    void Initialise() override;
    void Shutdown() override {}

    std::string Id() const override { return "IntroPopupManager"; }
    void SaveProfile() override {}
    void LoadProfile() override {}
    void PostLoadProfile() override { m_loaded = true; }

    /// Starts the first sequence. The game scene has loaded and the profile is in by then.
    void OnGameStart();

    /// True once a sequence has run to its end.
    bool Initialized() const { return m_initialized; }
    State CurrentState() const { return m_state; }

    /// A step that opens a popup and ends when it has closed.
    static engine::Routine DefaultShowPopupAction(PopupType type);

private:
    void OnApplicationPause(bool isPaused) override;

    engine::Routine RunSequence();
    engine::Routine RunAction(IntroPopupType action);
    static bool IsDailyRewardDue();

    engine::Routine WaitForGameScene();
    engine::Routine ShowAwayEarnings();
    engine::Routine ShowWelcomeBack(Profile::AwayEarnings earnings);
    engine::Routine ShowLimitedTimeOffer();
    engine::Routine StartTutorial();
    engine::Routine ShowDailyLogin();

    int m_minimumSecondsBeforeWelcomeBackDisplay = 300;
    float m_maximumSecondsBeforeLTODisplay = 3;
    std::vector<IntroPopupType> m_startupSequence;
    std::vector<IntroPopupType> m_startupActions;
    bool m_loaded = false;
    bool m_initialized = false;
    State m_state = State::Idle;
};

} // namespace vusk::game
