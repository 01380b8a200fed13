/*
 * Runs a tutorial as a chain of steps, each started by the end of the one before. A step ends
 * through Finished, which tidies it up and raises OnComplete; the tutorial listens for that, moves
 * its index on and performs the next step, until none is left and it completes. Steps that span
 * frames run as routines on the tutorial manager. A step that throws is reported and passed over,
 * so the chain carries on. Initialise must come before the start, since it fills the lists of
 * conditions and steps from the content.
 */
#include "game/tutorial/Tutorial.h"

#include "base/Format.h"
#include "engine/Time.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialViewController.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// Whatever a failed step meant to narrow must not stay narrowed for a step that never ran.
void UndoNarrowedInput() {
    // Either may be absent, and then there are no overrides to reset.
    if (const auto manager = ManagerCollection::Get<TutorialManager>()) {
        if (TutorialViewController* view = manager->ViewController()) {
            view->ResetOverrides();
        }
    }
}

} // namespace

// Tidying comes first because raising OnComplete can perform the next step before it returns, and
// that step must not find this one's hold still in place.
void TutorialAction::Finished() {
    TidyUp();
    OnComplete.Raise();
}

void InstantTutorialAction::Perform() {
    // If this throws, Finished is not reached; the exception goes up to Tutorial::StartNextStep,
    // which passes over the step.
    PerformInstant();
    Finished();
}

void TutorialCoroutineAction::Perform() {
    m_isFinishing = false;
    if (const auto manager = ManagerCollection::Get<TutorialManager>()) {
        m_run = manager->StartRoutine(Run());
    }
}

engine::RoutineHandle TutorialCoroutineAction::StartSideRoutine(engine::Routine routine) {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    if (!manager) {
        return {};
    }
    // Handles of routines that have ended are dropped here, so a long step that starts many does
    // not pile them up. The caller gets its own copy of the new handle, or an empty one without a
    // manager.
    std::erase_if(m_sideRoutines, [](const engine::RoutineHandle& handle) { return !handle.IsRunning(); });
    return m_sideRoutines.emplace_back(manager->StartRoutine(std::move(routine)));
}

engine::Routine TutorialCoroutineAction::Run() {
    const std::int64_t startFrame = engine::Time::Frame();
    try {
        co_await PerformRoutine();
    } catch (const std::exception& failure) {
        // A step that cannot do its work still ends, so that the tutorial's later steps (its unlocks above all) run.
        CrashlyticsCustomExceptionLogging::Report("TutorialStepFailed", failure);
        UndoNarrowedInput();
    }
    // The step never ends within its own Perform.
    if (engine::Time::Frame() == startFrame) {
        co_await engine::NextFrame();
    }
    // Tells TidyUp, called from Finished, that it is running inside this very routine and must not
    // stop it.
    m_isFinishing = true;
    Finished();
}

void TutorialCoroutineAction::TidyUp() {
    // The list is emptied before the first routine is stopped, so a second TidyUp finds nothing
    // left to stop.
    for (const engine::RoutineHandle& side : std::exchange(m_sideRoutines, {})) {
        side.Stop();
    }
    // The routine that is finishing runs on to its end by itself; one that is dropped is stopped where it waits.
    if (!std::exchange(m_isFinishing, false)) {
        std::exchange(m_run, {}).Stop();
    } else {
        m_run = {};
    }
    // Runs on both paths, and again if the step is tidied up twice, so an override must bear being
    // repeated.
    OnStopped();
}

// Calls virtual functions, so it cannot be done in the base constructor. Each call appends to the
// lists, so a second one would double the steps. An ID of "Intro" gives the key "NUF.Intro".
void Tutorial::Initialise() {
    AddSkipConditions();
    AddConditions();
    AddActions();
    m_profileKey = "NUF." + TutorialId();
}

void Tutorial::AddSkipCondition(std::unique_ptr<TutorialCondition> condition) {
    m_skipConditions.push_back(std::move(condition));
}

void Tutorial::AddCondition(std::unique_ptr<TutorialCondition> condition) {
    m_conditions.push_back(std::move(condition));
}

void Tutorial::AddAction(std::unique_ptr<TutorialAction> action) {
    m_actions.push_back(std::move(action));
}

// True for an empty list. It stops at the first unmet condition, so later ones are not asked in
// that pass, which matters to a condition that keeps a memory.
bool Tutorial::AllMet(const std::vector<std::unique_ptr<TutorialCondition>>& conditions) {
    for (const auto& condition : conditions) {
        if (!condition->IsConditionMet()) {
            return false;
        }
    }
    return true;
}

bool Tutorial::CheckSkipConditions() {
    // Without the test for an empty list, AllMet would be true and a tutorial with no skip
    // conditions would be skipped.
    return m_currentState == TutorialStates::Idle && !m_skipConditions.empty() && AllMet(m_skipConditions);
}

bool Tutorial::CheckStartConditions() {
    return m_currentState == TutorialStates::Idle && AllMet(m_conditions);
}

void Tutorial::StartTutorial() {
    // StartNextStep increments before it reads, so -1 makes step 0 the first.
    m_actionIndex = -1;
    m_currentState = TutorialStates::Running;
    StartNextStep();
}

// With instant steps the calls nest: each step's end calls back in here before its Perform
// returns. For three steps the index runs 0, 1, 2, and at 3 the tutorial completes.
void Tutorial::StartNextStep() {
    ++m_actionIndex;
    if (m_actionIndex >= static_cast<int>(m_actions.size())) {
        m_currentAction = nullptr;
        Complete();
        return;
    }
    TutorialAction& step = *m_actions[static_cast<std::size_t>(m_actionIndex)];
    // The current step and the listener are set before Perform, because an instant step finishes
    // inside it.
    m_currentAction = &step;
    step.OnComplete.Add(this, &Tutorial::OnStepCompleted);
    try {
        step.Perform();
    } catch (const std::exception& failure) {
        // A finished step has already moved m_currentAction to a later step, or to null at the
        // end, so a difference shows that the exception came from further down the chain.
        if (m_currentAction != &step) {
            // The step had finished; what failed came after it and has been dealt with where it failed.
            throw;
        }
        PassOverFailedStep(step, failure);
    }
}

void Tutorial::PassOverFailedStep(TutorialAction& step, const std::exception& failure) {
    CrashlyticsCustomExceptionLogging::Report(
        "TutorialStepFailed", Format("{0}, step {1}: {2}", TutorialId(), m_actionIndex, failure.what()));
    // Detached before tidying, so that nothing this step does from here on can advance the
    // tutorial a second time.
    step.OnComplete.Remove(this, &Tutorial::OnStepCompleted);
    // A failure while tidying is only reported, so that the next step is still reached.
    try {
        step.TidyUp();
    } catch (const std::exception& tidying) {
        CrashlyticsCustomExceptionLogging::Report("TutorialStepFailed", tidying);
    }
    UndoNarrowedInput();
    StartNextStep();
}

void Tutorial::OnStepCompleted() {
    if (m_currentAction) {
        // Detached at each end, so a step performed again after a Reset has one listener and
        // advances the tutorial once.
        m_currentAction->OnComplete.Remove(this, &Tutorial::OnStepCompleted);
    }
    StartNextStep();
}

void Tutorial::Complete() {
    // A tutorial marked complete while running keeps that state and its timestamp. Otherwise the
    // state is set before OnComplete is raised, so listeners see the final one.
    if (m_currentState != TutorialStates::Completed) {
        m_currentState = AutoSave() ? TutorialStates::Completed : TutorialStates::FinishedForNow;
        m_finishedTimestamp = ZVKTime::UtcNowTimestamp();
    }
    if (OnComplete.HasListeners()) {
        OnComplete.Raise();
    } else {
        ZVKLog::Warning("Tutorial Ended while nothing was listening: {0}", TutorialId());
    }
}

void Tutorial::MarkComplete() {
    // The timestamp records the first finish: going from FinishedForNow to Completed changes the
    // state but not the time.
    if (m_currentState != TutorialStates::FinishedForNow && m_currentState != TutorialStates::Completed) {
        m_finishedTimestamp = ZVKTime::UtcNowTimestamp();
    }
    m_currentState = TutorialStates::Completed;
}

void Tutorial::FinishForNow() {
    // A Completed tutorial is not brought back down to FinishedForNow.
    if (m_currentState != TutorialStates::FinishedForNow && m_currentState != TutorialStates::Completed) {
        m_finishedTimestamp = ZVKTime::UtcNowTimestamp();
        m_currentState = TutorialStates::FinishedForNow;
    }
}

void Tutorial::MarkCompleteAndTidyUp() {
    MarkComplete();
    if (m_currentAction) {
        // The step's TidyUp does not raise OnComplete, so the next step is not started.
        m_currentAction->TidyUp();
    }
}

void Tutorial::TidyUp() {
    if (TutorialAction* step = m_currentAction) {
        step->OnComplete.Remove(this, &Tutorial::OnStepCompleted);
        step->TidyUp();
    }
}

std::string DataTutorial::TutorialId() const {
    return m_data->TutorialID;
}

bool DataTutorial::AutoSave() const {
    return m_data->SaveWhenCompleted;
}

// A record that makes nothing (its kind is unknown, or its parameters do not read) is left out, after a report: the
// rest of the tutorial still runs, and its unlocks with it.
void DataTutorial::AddSkipConditions() {
    for (const TutorialConditionData& record : m_data->SkipConditions) {
        // The try is inside the loop, so a bad record costs only itself.
        try {
            if (auto condition = TutorialConditionFactory::CreateCondition(record)) {
                AddSkipCondition(std::move(condition));
            }
        } catch (const std::exception& failure) {
            CrashlyticsCustomExceptionLogging::Report("TutorialContent", TutorialId() + ": " + failure.what());
        }
    }
}

// A start condition left out no longer holds the tutorial back; if none remain, being Idle is
// enough to start.
void DataTutorial::AddConditions() {
    for (const TutorialConditionData& record : m_data->Conditions) {
        try {
            if (auto condition = TutorialConditionFactory::CreateCondition(record)) {
                AddCondition(std::move(condition));
            }
        } catch (const std::exception& failure) {
            CrashlyticsCustomExceptionLogging::Report("TutorialContent", TutorialId() + ": " + failure.what());
        }
    }
}

void DataTutorial::AddActions() {
    for (const TutorialActionData& record : m_data->Actions) {
        try {
            // Steps are numbered by what was made, not by record: if the second of three records
            // is left out, the third becomes step 1, and reports and CurrentActionIndex use that
            // number.
            if (auto action = TutorialActionFactory::CreateCondition(record)) {
                AddAction(std::move(action));
            }
        } catch (const std::exception& failure) {
            CrashlyticsCustomExceptionLogging::Report("TutorialContent", TutorialId() + ": " + failure.what());
        }
    }
}

// The tutorials come back without conditions or steps until Initialise is called on them. Each
// points at its element of data, so the vector must not be resized while they live.
std::vector<std::unique_ptr<Tutorial>> TutorialFactory::CreateAll(const std::vector<TutorialData>& data) {
    std::vector<std::unique_ptr<Tutorial>> tutorials;
    tutorials.reserve(data.size());
    for (const TutorialData& record : data) {
        tutorials.push_back(CreateTutorialFromData(record));
    }
    return tutorials;
}

std::unique_ptr<Tutorial> TutorialFactory::CreateTutorialFromData(const TutorialData& tutorialData) {
    return std::make_unique<DataTutorial>(tutorialData);
}

} // namespace vusk::game
