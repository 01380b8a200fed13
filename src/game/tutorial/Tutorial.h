#pragma once

#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "game/tutorial/TutorialTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

struct TutorialData;

/// One step of a tutorial. It begins in Perform and says it is done by Finished; TidyUp lets go of what it holds
/// without finishing, when its tutorial drops it.
class TutorialAction : public Tracked {
public:
    virtual ~TutorialAction() = default;

    virtual void Perform() = 0;
    virtual void TidyUp() = 0;

    /// The one way a step ends: it tidies up and then tells its tutorial.
    void Finished();

    Event<> OnComplete;
};

/// A step that does its work and ends within Perform.
class InstantTutorialAction : public TutorialAction {
public:
    void Perform() final;
    void TidyUp() override {}

protected:
    virtual void PerformInstant() = 0;
};

/// A step that spans frames: its routine runs on the tutorial manager, so it carries on across scene loads, and the
/// step ends a frame or more after the routine has.
///
/// A step that its tutorial drops stops at once: its routines are cancelled and OnStopped lets go of what they held,
/// so that nothing goes on acting for a tutorial that is no longer running.
class TutorialCoroutineAction : public TutorialAction {
public:
    void Perform() final;
    void TidyUp() final;

protected:
    virtual engine::Routine PerformRoutine() = 0;
    /// Undoes what the routine set up and would have undone at its end. Runs when the step ends in any way.
    virtual void OnStopped() {}
    /// Starts another routine of this step, cancelled with it.
    engine::RoutineHandle StartSideRoutine(engine::Routine routine);

private:
    engine::Routine Run();

    engine::RoutineHandle m_run;
    std::vector<engine::RoutineHandle> m_sideRoutines;
    bool m_isFinishing = false;
};

/// Something that holds or not, asked afresh each time unless the kind keeps a memory of its own.
class TutorialCondition {
public:
    virtual ~TutorialCondition() = default;
    virtual bool IsConditionMet() = 0;
};

/// A named run of steps, with conditions that skip it unrun and conditions that let it start.
class Tutorial : public Tracked {
public:
    virtual ~Tutorial() = default;

    virtual std::string TutorialId() const = 0;
    /// Whether finishing stores the tutorial (Completed) or only ends it for now (FinishedForNow).
    virtual bool AutoSave() const = 0;

    /// Builds the conditions and steps, and the key under which the tutorial is stored.
    void Initialise();

    /// Idle, with at least one skip condition, all of them met.
    bool CheckSkipConditions();
    /// Idle, with all start conditions met; none counts as met.
    bool CheckStartConditions();

    void StartTutorial();
    /// Counts as finished from now on; a running tutorial still runs its steps.
    void MarkComplete();
    void MarkCompleteAndTidyUp();
    /// Finished until the next load, as a tutorial that is not saved is when it ends.
    void FinishForNow();
    /// Lets go of the current step without finishing it; the step's own end then reaches nobody.
    void TidyUp();
    void Reset() { m_currentState = TutorialStates::Idle; }

    const std::string& ProfileKey() const { return m_profileKey; }
    TutorialStates CurrentState() const { return m_currentState; }
    double FinishedTimestamp() const { return m_finishedTimestamp; }
    int CurrentActionIndex() const { return m_actionIndex; }
    TutorialAction* CurrentAction() const { return m_currentAction; }
    const std::vector<std::unique_ptr<TutorialAction>>& DEBUG_Actions() const { return m_actions; }

    /// Raised when the last step has finished.
    Event<> OnComplete;

protected:
    virtual void AddSkipConditions() = 0;
    virtual void AddConditions() = 0;
    virtual void AddActions() = 0;

    void AddSkipCondition(std::unique_ptr<TutorialCondition> condition);
    void AddCondition(std::unique_ptr<TutorialCondition> condition);
    void AddAction(std::unique_ptr<TutorialAction> action);

private:
    static bool AllMet(const std::vector<std::unique_ptr<TutorialCondition>>& conditions);
    void StartNextStep();
    void OnStepCompleted();
    void Complete();
    /// A step that threw: told to the crash reporter, let go, and passed over.
    void PassOverFailedStep(TutorialAction& step, const std::exception& failure);

    std::vector<std::unique_ptr<TutorialCondition>> m_skipConditions;
    std::vector<std::unique_ptr<TutorialCondition>> m_conditions;
    std::vector<std::unique_ptr<TutorialAction>> m_actions;
    TutorialStates m_currentState = TutorialStates::Idle;
    TutorialAction* m_currentAction = nullptr;
    std::string m_profileKey;
    int m_actionIndex = -1;
    double m_finishedTimestamp = 0;
};

/// A tutorial built from its record of the content.
class DataTutorial final : public Tutorial {
public:
    explicit DataTutorial(const TutorialData& data) : m_data(&data) {}

    std::string TutorialId() const override;
    bool AutoSave() const override;
    const TutorialData& Data() const { return *m_data; }

protected:
    void AddSkipConditions() override;
    void AddConditions() override;
    void AddActions() override;

private:
    const TutorialData* m_data;
};

/// Makes one tutorial per record, in order. The records must outlive the tutorials.
class TutorialFactory final {
public:
    static std::vector<std::unique_ptr<Tutorial>> CreateAll(const std::vector<TutorialData>& data);
    static std::unique_ptr<Tutorial> CreateTutorialFromData(const TutorialData& tutorialData);
};

} // namespace vusk::game
