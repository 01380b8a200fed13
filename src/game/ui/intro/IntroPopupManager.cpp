/*
 * Runs the configured start-up steps one by one as coroutines, first from OnGameStart and later
 * from OnApplicationPause when the app comes back. RunSequence is the core: it queues behind a
 * running sequence through m_state, then awaits the routine that RunAction picks for each step.
 * The steps look up their managers when they run and mostly end quietly when one is missing.
 * Initialise has to fill the list of steps before a sequence starts, and PostLoadProfile has to
 * set m_loaded before a return to the app counts.
 */
#include "game/ui/intro/IntroPopupManager.h"

#include "base/ScopeExit.h"
#include "engine/Time.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/welcomeback/WelcomeBackMessagePopup.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;

void IntroPopupManager::Describe(engine::Type<IntroPopupManager>& type) {
    type.Field("minimumSecondsBeforeWelcomeBackDisplay", &IntroPopupManager::m_minimumSecondsBeforeWelcomeBackDisplay)
        .Field("maximumSecondsBeforeLTODisplay", &IntroPopupManager::m_maximumSecondsBeforeLTODisplay)
        .Field("startupSequence", &IntroPopupManager::m_startupSequence);
}

void IntroPopupManager::Initialise() {
    m_initialized = false;
    m_startupActions.clear();
    for (const IntroPopupType step : m_startupSequence) {
        // Drops numbers that name no step, for which RunAction would throw: 4 is kept, 5 or -1 is
        // skipped. Order and repeats stay as configured.
        if (static_cast<int>(step) >= 0 && step <= IntroPopupType::DailyLogin) {
            m_startupActions.push_back(step);
        }
    }
    m_loaded = false;
}

void IntroPopupManager::OnGameStart() {
    StartRoutine(RunSequence());
}

void IntroPopupManager::OnApplicationPause(bool isPaused) {
    const auto profile = Profile::Instance();
    if (!profile || !profile->IsSavingEnabled()) {
        return;
    }
    ZVKLog::Debug("IntroPopupManager loaded: {0}, paused: {1}, state: {2}", m_loaded, isPaused, ToString(m_state));
    // Only a return to the app starts a sequence, and not while one is already waiting, so returns
    // in quick succession do not pile up. While one is running, the new one is started and queues
    // itself in RunSequence.
    if (m_loaded && !isPaused && m_state != State::Waiting) {
        StartRoutine(RunSequence());
    }
}

engine::Routine IntroPopupManager::RunSequence() {
    if (m_state != State::Idle) {
        // From here the state reads Waiting although the earlier sequence is still at work. That
        // one sets Idle when it ends, which is what this wait looks for.
        m_state = State::Waiting;
        co_await engine::Until([this] { return m_state == State::Idle; });
    }
    m_state = State::Running;
    // Runs on every way out, also when a step throws. Without it the state would stay Running and
    // a waiting sequence would never get its turn. The daily login is removed here even if its
    // step was passed over as not due.
    const ScopeExit end([this] {
        m_state = State::Idle;
        std::erase(m_startupActions, IntroPopupType::DailyLogin);
        ZVKLog::Debug("Finished running startup methods.");
    });
    // Walks a copy, since the loop is suspended while a step runs and a call to Initialise in that
    // time would clear the member and invalidate its iterators.
    for (const IntroPopupType action : std::vector(m_startupActions)) {
        if (action == IntroPopupType::DailyLogin && !IsDailyRewardDue()) {
            continue;
        }
        ZVKLog::Debug("Running startup method: {0}", ToString(action));
        co_await RunAction(action);
    }
    // Not reached when a step throws, unlike the clean-up above.
    m_initialized = true;
}

// Not a coroutine itself: it hands back the chosen step's routine, so an unknown step throws at
// the call, inside RunSequence.
engine::Routine IntroPopupManager::RunAction(IntroPopupType action) {
    switch (action) {
    case IntroPopupType::GameScene: return WaitForGameScene();
    case IntroPopupType::WelcomeBackMessage: return ShowAwayEarnings();
    case IntroPopupType::LimitedTimeOffer: return ShowLimitedTimeOffer();
    case IntroPopupType::Tutorial: return StartTutorial();
    case IntroPopupType::DailyLogin: return ShowDailyLogin();
    }
    throw std::invalid_argument("There is no startup method " + std::to_string(static_cast<int>(action)));
}

bool IntroPopupManager::IsDailyRewardDue() {
    const auto daily = ManagerCollection::Get<DailyLoginManager>();
    // A claim time of 1000 at 1005 gives max(0, -5) = 0 and is due; 1010 gives 5 and is not.
    // Without the manager nothing is due.
    return daily && std::max(0.0, daily->NextRewardClaimTimeStamp() - ZVKTime::UtcNowTimestamp()) <= 0;
}

engine::Routine IntroPopupManager::DefaultShowPopupAction(PopupType type) {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        co_await scenes->ShowAndWaitOnPopup(type);
    }
}

// Also until the loading screen has gone with the start-up scene, which the boot unloads only after the frame in which
// the game came up and once no load is under way: a popup opened sooner would lie over the loading screen.
engine::Routine IntroPopupManager::WaitForGameScene() {
    co_await engine::Until([] {
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        // A missing transition manager counts as being on the game screen; the start-up scene must
        // be gone in either case.
        return (!scenes || scenes->CurrentScreenType() == ScreenType::Game) && !engine::Scenes::Find(App::START_SCENE);
    });
}

engine::Routine IntroPopupManager::ShowAwayEarnings() {
    co_await engine::NextFrame();
    const auto profile = Profile::Instance();
    if (!profile) {
        co_return;
    }
    const Profile::AwayEarnings earnings = profile->LastAwayEarnings();
    // Both limits must be met: with the default of 300 seconds, an absence of 299 shows nothing
    // and one of 300 does, provided something was earned.
    if (earnings.earnings > 0 && earnings.timeAway >= m_minimumSecondsBeforeWelcomeBackDisplay) {
        ZVKLog::Debug("$$$ Displaying away earnings $$$");
        ZVKLog::Debug(earnings.ToString());
        co_await ShowWelcomeBack(earnings);
    }
}

// Takes the earnings by value, so the routine's frame holds its own copy while it is suspended.
engine::Routine IntroPopupManager::ShowWelcomeBack(Profile::AwayEarnings earnings) {
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if ((tutorial && tutorial->IsTutorialActive()) || !scenes) {
        co_return;
    }
    // A welcome back popup that is already the current one is not loaded again, only filled anew
    // below.
    if (scenes->CurrentPopupType() != PopupType::WelcomeBackMessage) {
        co_await scenes->LoadPopupAysnc(PopupType::WelcomeBackMessage);
    }
    // Wherever it lies: a view that came by itself in the same frame may lie over it, and the earnings that it shows
    // are the ones that its doubling pays.
    if (WelcomeBackMessagePopup* popup = scenes->GetStackedPopup<WelcomeBackMessagePopup>()) {
        popup->Populate(earnings);
        co_await popup->WaitForClose();
    }
}

engine::Routine IntroPopupManager::ShowLimitedTimeOffer() {
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    double elapsed = 0;
    // Gives an offer some time to arrive. As the limit itself still passes, frames of 0.5 seconds
    // and a limit of 3 make seven waits, ending at 3.5. Running out of time does not end the step;
    // the conditions below decide.
    while (offers && !offers->OfferPopupQueued() && elapsed <= m_maximumSecondsBeforeLTODisplay) {
        co_await engine::NextFrame();
        elapsed += engine::Time::Delta();
    }
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    // Checked after the wait, because a popup, section or raid may have begun during it. A missing
    // raid manager counts as no raid, while a missing area manager holds the offers back.
    if (offers && scenes && scenes->CurrentPopupOrSectionType() == PopupType::None && !(raids && raids->IsInRaid()) &&
        areas && areas->GetArea(GameAreas::IAPStore).IsAvailable()) {
        co_await offers->DisplayLimitedTimeOfferPopupsRoutine(LimitedTimeOfferManager::Origin::none);
    }
}

engine::Routine IntroPopupManager::StartTutorial() {
    if (const auto tutorial = ManagerCollection::Get<TutorialManager>()) {
        tutorial->Activate();
    }
    co_await engine::NextFrame();
}

engine::Routine IntroPopupManager::ShowDailyLogin() {
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    // With a tutorial active the popup is left out, and later sequences do not make up for it,
    // since the step is removed when this sequence ends.
    if (!tutorial || !tutorial->ActiveTutorial()) {
        co_await DefaultShowPopupAction(PopupType::Mission);
    }
}

} // namespace vusk::game
