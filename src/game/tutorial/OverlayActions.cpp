// The steps that darken the screen, point at a target, narrow the taps and let the goblins speak.
#include "game/tutorial/TutorialStepKinds.h"

#include "engine/Time.h"
#include "engine/routine/Routine.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

namespace {

using tutorial::Make;
using tutorial::View;
using Vorlan::ZVKLog;

// Dims the screen around one or two targets. The step ends at once and the dimming outlasts it, so
// a script pairs it with TutorialHideDarkenatorAction.
class TutorialDarkenateAction final : public InstantTutorialAction {
public:
    TutorialDarkenateAction(std::string target, std::string target2)
        : m_targetID(std::move(target)), m_targetID2(std::move(target2)) {}

private:
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->Darkenate(m_targetID, m_targetID2);
        }
    }

    std::string m_targetID;
    std::string m_targetID2;
};

class TutorialHideDarkenatorAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->HideDarkenator();
        }
    }
};

/// Lets taps reach only the target. A target that is still being made (the dungeon's rooms at a start) is waited for a
/// little; one that never comes fails the step, which undoes the narrowing.
class TutorialOverrideInteractionAction final : public TutorialCoroutineAction {
public:
    explicit TutorialOverrideInteractionAction(std::string target) : m_targetID(std::move(target)) {}

private:
    // Looks for the target before waiting, so one that is already there costs no frame.
    engine::Routine PerformRoutine() override {
        double waited = 0;
        // The limit is inclusive and tested before each wait: were it 2 seconds with 0.5 counted
        // per frame, the loop would still wait at 2.0 and stop at 2.5.
        while (!TutorialTargets::FindTarget(m_targetID) && waited <= TutorialTargets::LONGEST_WAIT_SECONDS) {
            co_await engine::NextFrame();
            waited += TutorialTargets::WaitedThisFrame();
        }
        // Reached both when the target was found and when time ran out; in the second case this
        // call is what meets the missing target. The view is fetched only now, so no pointer to it
        // is held across the frames waited.
        if (TutorialViewController* view = View()) {
            view->OverrideInteraction(m_targetID);
        }
    }

    std::string m_targetID;
};

// Takes no target: it clears the overrides on the view as a whole, whichever step set them.
class TutorialRestoreInteractionAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->ResetOverrides();
        }
    }
};

class TutorialAllowBackButtonOverride final : public InstantTutorialAction {
public:
    explicit TutorialAllowBackButtonOverride(bool enabled) : m_isBackButtonEnabled(enabled) {}

private:
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->SetBackButtonOverride(m_isBackButtonEnabled);
        }
    }

    bool m_isBackButtonEnabled;
};

// Leaves the finger on screen when the step ends; HideFingerAction takes it away.
class FingerElementAction final : public InstantTutorialAction {
public:
    FingerElementAction(FingerDirection direction, std::string target)
        : m_direction(direction), m_targetID(std::move(target)) {}

private:
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->Finger(m_direction, m_targetID);
        }
    }

    FingerDirection m_direction;
    std::string m_targetID;
};

class HideFingerAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (TutorialViewController* view = View()) {
            view->HideFinger();
        }
    }
};

/// Says one line in the speech box and ends when the player has dismissed it.
class TutorialMessageAction final : public TutorialAction {
public:
    explicit TutorialMessageAction(TutorialSpeechData data) : m_speechData(std::move(data)) {}

    // Unlike the instant steps, this one stays open after Perform returns and finishes from
    // OnMessageHidden. The paths that show nothing must call Finished themselves, or the tutorial
    // would wait for a dismissal that never comes.
    void Perform() override {
        const auto factions = ManagerCollection::Get<FactionsManager>();
        const Faction faction = factions ? factions->GetFaction() : Faction::Null;
        // "Null" in the data addresses the line to everyone. Any other value has to equal the name
        // of the player's faction, which counts as Faction::Null when there is no factions
        // manager.
        if (m_speechData.Faction != "Null" && m_speechData.Faction != ToString(faction)) {
            ZVKLog::Debug("Skipped tutorial message due to faction mismatch");
            Finished();
            return;
        }
        const auto manager = ManagerCollection::Get<TutorialManager>();
        if (!manager || !manager->ViewController()) {
            Finished();
            return;
        }
        // The text is queued and the handler added before the popup is shown, so the popup has its
        // line to show and even an immediate dismissal is heard.
        manager->SpeechQueue().QueueText(m_speechData);
        TutorialEvents::OnTutorialDismissed().Add(this, &TutorialMessageAction::OnMessageHidden);
        manager->ViewController()->ShowPopup();
    }

    // The event outlives this action, so the handler has to go with it; otherwise a later
    // dismissal would call into an action that is finished or destroyed.
    void TidyUp() override { TutorialEvents::OnTutorialDismissed().RemoveAll(this); }

private:
    void OnMessageHidden() { Finished(); }

    TutorialSpeechData m_speechData;
};

} // namespace

// Turns a step type and its positional parameters into an action. A type that is not an overlay
// step gives null, which the caller has to check for.
std::unique_ptr<TutorialAction> MakeOverlayStep(TutorialActionTypes type, const TutorialParameters& p) {
    using T = TutorialActionTypes;
    switch (type) {
    case T::TutorialMessage:
        // The fourth parameter, the faction, is optional: with three parameters index 3 is never
        // read and "Null" is used, so the line is said to everyone.
        return Make<TutorialMessageAction>(
            TutorialSpeechData{p.Text(0), p.Text(1), p.Text(2), p.Count() > 3 ? p.Text(3) : std::string("Null")});
    // The second target is optional too; with a single parameter it is passed on as an empty
    // string.
    case T::Darkenate: return Make<TutorialDarkenateAction>(p.Text(0), p.Count() > 1 ? p.Text(1) : std::string());
    case T::HideDarkenator: return Make<TutorialHideDarkenatorAction>();
    case T::LimitInteraction: return Make<TutorialOverrideInteractionAction>(p.Text(0));
    case T::RestoreInteraction: return Make<TutorialRestoreInteractionAction>();
    // The direction comes first and the target second, so the target is at index 1 here and not at
    // 0 as in the steps above.
    case T::FingerElement: return Make<FingerElementAction>(p.Enum<FingerDirection>(0), p.Text(1));
    case T::HideFinger: return Make<HideFingerAction>();
    case T::EnableBackButtonOverride: return Make<TutorialAllowBackButtonOverride>(p.Boolean(0));
    default: return nullptr;
    }
}

} // namespace vusk::game
