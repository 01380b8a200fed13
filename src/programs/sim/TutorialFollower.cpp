/*
 * Decides, one call at a time, what a player led by a tutorial does next. Follow asks in a fixed
 * order whether speech is open, whether the lesson points at or permits a target, and what the
 * running step waits for; the first that applies settles the call. Taps on targets and changes of
 * screen are spaced out by the time of the last tap in Hands, while speech has its own clock.
 * Follow also has NoteStall time the step, and NoteRunning separately records each change of
 * tutorial.
 */
#include "programs/sim/TutorialFollower.h"

#include "base/Format.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "programs/sim/Hands.h"
#include "programs/sim/Spending.h"
#include "programs/sim/World.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace vusk::sim {

using namespace game;

namespace {

/// A step that leads the player for longer than this, with nothing else to do, has lost them.
constexpr double STALLED_STEP_SECONDS = 5 * 60;
/// The event's rules, which lie over its hub until read through, and over what a lesson points at there.
constexpr const char* RULES_BUTTONS[] = {"EventHub/Page/Main/Raiding/Intro/Card/Close",
                                         "EventHub/Page/Main/Raiding/Intro/Card/Next"};
/// What fills the defence against other bosses at a tap.
constexpr const char* DEFENCE_FILL_BUTTON = "DefenseSetupUI/Panel/Buttons/Fill";
/// The agreeing answer to the question whether the game may send reminders, which the back key would decline.
constexpr const char* REMINDERS_YES_BUTTON = "EnableNotifications/Panel/Buttons/Yes";

} // namespace

TutorialFollower::TutorialFollower(World& world, Report& report, Hands& hands, Spending& spending)
    : m_world(world), m_report(report), m_hands(hands), m_spending(spending) {}

bool TutorialFollower::Follow() {
    auto& tutorials = m_world.Get<TutorialManager>();
    TutorialViewController* overlay = tutorials.ViewController();
    const auto* tutorial = dynamic_cast<const DataTutorial*>(tutorials.ActiveTutorial());
    // Steps are read from the data of a DataTutorial, so a tutorial of another kind leaves the
    // player free, as no tutorial does.
    if (!overlay || !overlay->Views() || !tutorial) {
        return false;
    }
    const double now = m_world.Elapsed();
    NoteStall(*tutorial, now);
    if (const TutorialPopup* speech = overlay->Views()->Popup();
        speech && speech->IsActiveAndEnabled() && speech->Open()) {
        // The first look at open speech only starts the clock, and a later one taps it away.
        // Clearing the clock at the tap gives the next line its own reading time even if the box
        // stays open between them.
        if (!m_readingSince) {
            m_readingSince = now;
        } else if (now - *m_readingSince >= READING_SECONDS) {
            m_readingSince.reset();
            m_world.Tap("TutorialOverlay/Speech/Box");
        }
        return true;
    }
    // Speech that closed without a tap must not pass its half-spent reading time on to the next
    // box.
    m_readingSince.reset();
    std::string target = overlay->FingerTarget();
    if (target.empty() && !overlay->InteractionTargets().empty()) {
        target = overlay->InteractionTargets().front();
    }
    if (!target.empty()) {
        if (now - m_hands.lastTap >= TAP_SECONDS) {
            m_hands.lastTap = now;
            // Open rules lie over the target, so they are tapped first, Close before Next when
            // both are shown; the target gets its tap at a later call.
            const auto rules = std::ranges::find_if(
                RULES_BUTTONS, [](const char* button) { return !drive::FindShown(button).empty(); });
            if (rules != std::end(RULES_BUTTONS)) {
                m_world.Tap(*rules);
            } else if (const TutorialVisualTarget* shown = TutorialTargets::FindTarget(target)) {
                m_world.Tap(shown->GetNode());
            }
        }
        return true;
    }
    const int index = tutorial->CurrentActionIndex();
    if (index < 0 || index >= static_cast<int>(tutorial->Data().Actions.size())) {
        return false;
    }
    const TutorialActionData& step = tutorial->Data().Actions[static_cast<std::size_t>(index)];
    auto& screens = m_world.Get<SceneTransitionManager>();
    // The first parameter is the number of a popup, so "7" gives static_cast<PopupType>(7); a step
    // without parameters waits until no popup is open.
    const auto wanted = [&step] {
        return step.Parameters.empty() ? PopupType::None
                                       : static_cast<PopupType>(std::atoi(step.Parameters[0].c_str()));
    };
    switch (static_cast<TutorialActionTypes>(step.ActionType)) {
    case TutorialActionTypes::WaitForPopup:
        // Once the wanted screen is up nothing is pressed, and the tutorial is left to move on.
        // Until then there is at most one attempt every SCREEN_SECONDS.
        if (screens.CurrentPopupOrSectionType() != wanted() && now - m_hands.lastTap >= SCREEN_SECONDS &&
            m_world.TakesTouches()) {
            m_hands.lastTap = now;
            if (wanted() == PopupType::None) {
                m_world.Back();
            } else {
                screens.ShowPopup(wanted());
            }
        }
        return true;
    case TutorialActionTypes::WaitForPopupClosed:
        if (screens.CurrentPopupOrSectionType() != PopupType::None && now - m_hands.lastTap >= SCREEN_SECONDS &&
            m_world.TakesTouches()) {
            m_hands.lastTap = now;
            if (screens.CurrentPopupType() == PopupType::EnableNotifications &&
                !drive::FindShown(REMINDERS_YES_BUTTON).empty()) {
                m_world.Tap(REMINDERS_YES_BUTTON);
            } else {
                m_world.Back();
            }
        }
        return true;
    case TutorialActionTypes::WaitForRelics: m_spending.SpendOnRelics(); return true;
    case TutorialActionTypes::WaitForPVPDefenseSetup:
        // The defence's own button fills its rooms with the strongest monsters.
        if (now - m_hands.lastTap >= SCREEN_SECONDS && !drive::FindShown(DEFENCE_FILL_BUTTON).empty()) {
            m_hands.lastTap = now;
            m_world.Tap(DEFENCE_FILL_BUTTON);
        }
        return true;
    // The tutorial moves the screen by itself for a moment, or waits for it to play out: the player watches, and
    // presses nothing meanwhile, since the back key during a lesson asks whether to leave the game.
    case TutorialActionTypes::ScrollMonsterCollection:
    case TutorialActionTypes::WaitForPrestigeState:
    case TutorialActionTypes::WaitForNUFPrestigeFinish:
    case TutorialActionTypes::WaitForPVPHubPage:
    case TutorialActionTypes::WaitForEventHubPage:
    case TutorialActionTypes::WaitForEventHubTab:
    case TutorialActionTypes::NavigateDungeonTo:
    case TutorialActionTypes::NavigateEventDungeonTo:
    case TutorialActionTypes::WaitForSeconds: return true;
    // During any other kind of step the player is free to go on with its own play.
    default: return false;
    }
}

// A step is known by its tutorial's id and its index, and a change in either starts the time
// afresh. A step first seen at second 100 is reported at the first call after second 400. Only the
// first stall is kept, since a filled entry is not overwritten.
void TutorialFollower::NoteStall(const Tutorial& tutorial, double now) {
    auto step = std::pair(tutorial.TutorialId(), tutorial.CurrentActionIndex());
    if (step != m_ledBy) {
        m_ledBy = std::move(step);
        m_ledSince = now;
    } else if (now - m_ledSince > STALLED_STEP_SECONDS && m_report.tutorialStall.empty()) {
        const auto* data = dynamic_cast<const DataTutorial*>(&tutorial);
        // The index counts from 0 and the report from 1, so index 4 reads as step 5; an index
        // outside the actions gives "?" as the kind of step.
        const int index = m_ledBy.second;
        const bool known = data && index >= 0 && index < static_cast<int>(data->Data().Actions.size());
        m_report.tutorialStall =
            Format("{0} held the player at its step {1} ({2}) from {3}", m_ledBy.first, index + 1,
                   known ? data->Data().Actions[static_cast<std::size_t>(index)].TypeText : std::string("?"),
                   Duration(m_ledSince));
    }
}

void TutorialFollower::NoteRunning() {
    const Tutorial* active = m_world.Get<TutorialManager>().ActiveTutorial();
    // An empty id stands for no tutorial and is remembered too, so a tutorial that ends and is
    // later seen leading again is noted a second time.
    if (std::string id = active ? active->TutorialId() : std::string(); id != m_tutorialRunning) {
        if (!id.empty()) {
            m_report.Note(m_world.Elapsed(), "tutorial " + id);
            m_report.tutorialsFollowed.push_back(id);
        }
        m_tutorialRunning = std::move(id);
    }
}

} // namespace vusk::sim
