#include "programs/sim/EventRuns.h"

#include "programs/sim/Attacks.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/pvp/views/SendPortraits.h"
#include "game/raids/RaidManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "programs/drive/Targets.h"
#include "programs/sim/Hands.h"
#include "programs/sim/World.h"

#include <algorithm>

namespace vusk::sim {

using namespace game;

namespace {

/// The bottom bar's buttons that open the event's hub and go back to the dungeon.
constexpr const char* EVENTS_BUTTON = "BottomBar/Content/Buttons/Events";
constexpr const char* DUNGEON_BUTTON = "BottomBar/Content/Buttons/Dungeon";
/// The lesson that shows the event's hub: until it has, the player leaves the event alone.
constexpr const char* EVENT_LESSON = "EVENT_UNLOCK";
/// How often the player opens the hub while nothing else would bring it there: an event has ended, and its results
/// come in only as the game asks the server again.
constexpr double RESULTS_LOOK_SECONDS = 60;
/// The least time between two visits to the hub, so that a hub that shows nothing to do is not opened every frame.
constexpr double OPEN_SECONDS = 60;
/// A run is not begun in an event's last minutes: its assaults would outlast the event.
constexpr int LAST_MINUTES_SECONDS = 10 * 60;
/// How long the hub is given to show its page once opened.
constexpr double HUB_SETTLE_SECONDS = 3;
/// An errand in the hub that has not ended by then, in played time, has gone wrong.
constexpr double ERRAND_PATIENCE_SECONDS = 20 * 60;

constexpr const char* MAIN_PAGE = "EventHub/Page/Main";
constexpr const char* RAIDING_TAB = "EventHub/Page/Main/Tabs/Tabs/Raiding";
constexpr const char* LADDER_TAB = "EventHub/Page/Main/Tabs/Tabs/Ladder";
constexpr const char* START_ONGOING = "EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/Ongoing";
constexpr const char* START_NEW = "EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/New";
constexpr const char* PICKER = "EventHub/Page/AttackerPicker/Picker";
constexpr const char* PICKER_FILL = "EventHub/Page/AttackerPicker/Picker/Party/Tools/Fill";
constexpr const char* PICKER_CONTINUE = "EventHub/Page/AttackerPicker/Continue";
constexpr const char* MATCHUP_GO = "PVEMatchmaking/Panel/Buttons/Go";
constexpr const char* RESULTS_CONTINUE = "EventResults/Panel/Buttons/Continue";
constexpr const char* RESULTS_END = "EventResults/Panel/Buttons/End";
constexpr const char* RAIDER_BUTTONS[] = {"RaidUI/Bottom/Raiders/R1", "RaidUI/Bottom/Raiders/R2",
                                          "RaidUI/Bottom/Raiders/R3", "RaidUI/Bottom/Raiders/R4",
                                          "RaidUI/Bottom/Raiders/R5"};
/// What the player taps through once shown, in this order: an ended event's results and their claim, the run's chests
/// at its end, a refused purchase of more assaults (never asked for, but declined if shown), the rules' pages.
constexpr const char* THROUGH_BUTTONS[] = {
    "EventTournamentResults/Panel/Buttons/Claim",     "EventTournamentResults/Panel/Buttons/Continue",
    "EventChestSummary/Panel/Stage/Summary/Continue", "EventChestSummary/Panel/Choose/All",
    "EventNotEnoughLotus/Panel/Buttons/No",           "EventNotEnoughGems/Panel/Buttons/Ok",
    "EventHub/Page/Main/Raiding/Intro/Card/Close",    "EventHub/Page/Main/Raiding/Intro/Card/Next"};
/// The screens of the event, which the player leads through itself; any other is put away as every screen is.
constexpr PopupType EVENT_SCREENS[] = {PopupType::EventHub,
                                       PopupType::EventResults,
                                       PopupType::EventChestSummary,
                                       PopupType::EventNotEnoughGems,
                                       PopupType::EventPurchaseAssault,
                                       PopupType::EventEndEntry,
                                       PopupType::EventNotEnoughLotus,
                                       PopupType::PVEMatchmaking,
                                       PopupType::EventTournamentResults,
                                       PopupType::EventRevive,
                                       PopupType::EventChestInfo};

bool Shown(const char* target) {
    return !drive::FindShown(target).empty();
}

/// Shown but greyed out: such a button takes the tap and does nothing.
bool Greyed(const char* target) {
    const auto nodes = drive::FindShown(target);
    const auto* button = nodes.empty() ? nullptr : nodes.front()->GetComponent<ZVKButton>();
    return button && button->CurrentState() == ButtonStates::Disabled;
}

} // namespace

EventRuns::EventRuns(World& world, Report& report, Hands& hands) : m_world(world), m_report(report), m_hands(hands) {}

void EventRuns::Consider() {
    auto* online = m_world.Find<OnlineServiceManager>();
    const auto* areas = m_world.Find<GameAreaManager>();
    const auto* events = m_world.Find<PVEEventRaidManager>();
    const auto* special = m_world.Find<SpecialLeaderboardEventManager>();
    if (m_inHub || !online || !areas || !events || !special || !online->IsDedicatedServerConnected() ||
        !areas->GetArea(GameAreas::EventHub).IsAvailable() ||
        events->CurrentState() != PVEEventRaidManager::State::Nothing || m_world.Get<RaidManager>().IsInRaid() ||
        !m_world.Get<TutorialManager>().IsTutorialFinished(EVENT_LESSON) || !FactionsManager::Instance() ||
        FactionsManager::Instance()->GetFaction() == Faction::Null || !special->HasEvent()) {
        return;
    }
    const double now = m_world.Elapsed();
    const bool ended = special->RemainingSecondsInCurrentEvent() <= 0 || special->HasUndisplayedEventResults();
    const bool look = ended && now - m_lastLookAtResults >= RESULTS_LOOK_SECONDS;
    if (!look && (now - m_lastOpen < OPEN_SECONDS || (!CanPlay() && !CanClaimLadder()))) {
        return;
    }
    if (look) {
        m_lastLookAtResults = now;
    }
    if (m_world.Tap(EVENTS_BUTTON)) {
        m_inHub = true;
        m_claimTaps = 0;
        m_lastRefusal.clear();
        m_lastOpen = now;
        m_lastLead = now;
        m_ledSeconds = 0;
        m_hands.lastTap = now;
    }
}

bool EventRuns::LeadOn() {
    if (!m_inHub) {
        return false;
    }
    const auto& events = m_world.Get<PVEEventRaidManager>();
    const double now = m_world.Elapsed();
    // Time away from the game stands still for the errand.
    m_ledSeconds += std::min(now - m_lastLead, 1.0);
    m_lastLead = now;
    if (events.HasRun() && !m_hadRun) {
        ++m_report.eventRuns;
        m_assaultsNoted = 0;
    }
    m_hadRun = events.HasRun();
    NoteAssault();
    if (m_ledSeconds > ERRAND_PATIENCE_SECONDS) {
        const PVEEventRun* run = events.CurrentRun();
        // What the player had before it, so that a screen that offers nothing to tap can be told from a player that
        // did not see what it offered.
        std::string shown;
        for (const char* button : {RESULTS_CONTINUE, RESULTS_END, MATCHUP_GO, PICKER_CONTINUE, MAIN_PAGE}) {
            if (Shown(button)) {
                shown += Format("{0}{1}{2}", shown.empty() ? "" : ", ", button, Greyed(button) ? " (greyed)" : "");
            }
        }
        m_report.errors.push_back(Format(
            "an errand in the event's hub from {0} did not end: screen {1}, run state {2}, {3} assaults left{4}; "
            "touches {5}, shown: {6}; views {7}; the errand's last tap refused: {8}",
            Duration(m_lastOpen), static_cast<int>(m_world.Get<SceneTransitionManager>().CurrentPopupOrSectionType()),
            static_cast<int>(events.CurrentState()), events.AssaultsRemaining(),
            run ? Format(", decision pending {0}, waiting for results {1}, event {2} of {3}", run->isPendingDecision,
                         run->isWaitingForResults, run->eventId,
                         m_world.Get<SpecialLeaderboardEventManager>().CurrentEventID())
                : std::string(),
            m_world.TakesTouches() ? "taken" : "refused", shown.empty() ? "none of its buttons" : shown,
            Join(m_world.Get<SceneTransitionManager>().PopupStack(), ", "),
            m_lastRefusal.empty() ? "none" : m_lastRefusal));
        m_inHub = false;
        return false;
    }
    const PopupType screen = m_world.Get<SceneTransitionManager>().CurrentPopupOrSectionType();
    if (screen != PopupType::None && std::ranges::find(EVENT_SCREENS, screen) == std::end(EVENT_SCREENS)) {
        // Another screen over the event's (a chest's cards, the gold of an absence that came in the middle of an
        // assault): the player puts it away as it does every screen.
        return false;
    }
    if (events.CurrentState() == PVEEventRaidManager::State::Raiding) {
        SendRaiders();
        return true;
    }
    if (screen == PopupType::None) {
        if (events.IsRaiding()) {
            // On the way into the event's dungeon or out of it.
            return true;
        }
        if (now - m_lastOpen > HUB_SETTLE_SECONDS) {
            // Back in the dungeon: the errand is over.
            m_inHub = false;
            return false;
        }
        return true;
    }
    if (now - m_hands.lastTap >= SCREEN_SECONDS && m_world.TakesTouches() && !TapNext() &&
        now - m_lastOpen > HUB_SETTLE_SECONDS) {
        Leave();
    }
    return true;
}

bool EventRuns::TapNext() {
    const auto& events = m_world.Get<PVEEventRaidManager>();
    const auto tap = [&](const char* target) {
        if (!m_world.Tap(target)) {
            m_lastRefusal = m_world.LastTapRefusal();
            return false;
        }
        m_lastRefusal.clear();
        m_hands.lastTap = m_world.Elapsed();
        return true;
    };
    for (const char* button : THROUGH_BUTTONS) {
        if (Shown(button)) {
            return tap(button);
        }
    }
    if (Shown(RESULTS_END)) {
        // The run's own assaults go on at no cost; another would cost raid keys, so the run ends there. So does a run
        // whose event ended while it waited for its decision: its next assault is greyed out.
        return tap(events.AssaultsRemaining() > 0 && Shown(RESULTS_CONTINUE) && !Greyed(RESULTS_CONTINUE)
                       ? RESULTS_CONTINUE
                       : RESULTS_END);
    }
    if (Shown(MATCHUP_GO)) {
        return tap(MATCHUP_GO);
    }
    if (Shown(PICKER_CONTINUE)) {
        if (!m_filled) {
            m_filled = true;
            return tap(PICKER_FILL);
        }
        const auto pickers = drive::FindShown(PICKER);
        auto* picker = pickers.empty() ? nullptr : pickers.front()->GetComponent<RaiderPicker>();
        if (picker && !picker->PickedRaiders().empty()) {
            m_filled = false;
            return tap(PICKER_CONTINUE);
        }
        // Nobody stands to go: the picker is left for the hub.
        m_filled = false;
        m_world.Back();
        m_hands.lastTap = m_world.Elapsed();
        return true;
    }
    m_filled = false;
    if (!Shown(MAIN_PAGE)) {
        // The hub shows no event (yet): nothing to tap.
        return false;
    }
    if (CanPlay()) {
        if (Shown(START_ONGOING)) {
            return tap(START_ONGOING);
        }
        if (Shown(START_NEW)) {
            return tap(START_NEW);
        }
        return tap(RAIDING_TAB);
    }
    if (CanClaimLadder()) {
        const auto& ladder = events.Ladder();
        for (std::size_t step = 0; step < ladder.size(); ++step) {
            const std::string button = Format("Rung{0}/Button", step + 1);
            if (!drive::FindShown(button).empty() && m_world.Tap(button)) {
                m_hands.lastTap = m_world.Elapsed();
                m_claimTaps = 0;
                return true;
            }
        }
        // The ladder's tab, once or twice; a claim button that does not show is left for another visit.
        if (m_claimTaps < 2) {
            ++m_claimTaps;
            return tap(LADDER_TAB);
        }
        if (m_claimTaps++ == 2) {
            m_report.Note(m_world.Elapsed(),
                          Format("the event's ladder showed no claim button at {0} points", events.GetTotalPoints()));
        }
    }
    return false;
}

void EventRuns::Leave() {
    m_hands.lastTap = m_world.Elapsed();
    if (!m_world.Tap(DUNGEON_BUTTON)) {
        m_world.Back();
    }
}

void EventRuns::SendRaiders() {
    const double now = m_world.Elapsed();
    if (now - m_hands.lastTap < SCREEN_SECONDS || !m_world.TakesTouches()) {
        return;
    }
    for (const char* button : RAIDER_BUTTONS) {
        for (const engine::Node* node : drive::FindShown(button)) {
            const auto* portrait = node->GetComponent<PVPMonsterPortrait>();
            if (portrait && !portrait->HasBeenTriggered() && portrait->SendCooldownRemainingSeconds() <= 0 &&
                m_world.Tap(*node)) {
                m_hands.lastTap = now;
                return;
            }
        }
    }
}

void EventRuns::NoteAssault() {
    const auto& events = m_world.Get<PVEEventRaidManager>();
    const PVEEventRun* run = events.CurrentRun();
    if (!run) {
        return;
    }
    while (m_assaultsNoted < run->assaults.size()) {
        const int score = run->assaults[m_assaultsNoted++];
        ++m_report.eventAssaults;
        m_report.eventPoints += score;
        m_report.firstEventAssault = m_report.firstEventAssault.value_or(m_world.Elapsed());
    }
}

bool EventRuns::CanPlay() const {
    const auto& events = m_world.Get<PVEEventRaidManager>();
    const auto& special = m_world.Get<SpecialLeaderboardEventManager>();
    if (!special.HasEvent() || special.RemainingSecondsInCurrentEvent() <= LAST_MINUTES_SECONDS) {
        return false;
    }
    if (const PVEEventRun* run = events.CurrentRun(); run && (run->isPendingDecision || events.IsForfeited())) {
        // The hub takes up what an earlier visit left open.
        return true;
    }
    if (!events.HasRun() && events.DetermineCostToEntry() > 0) {
        return false;
    }
    if (events.HasRun() && events.AssaultsRemaining() <= 0) {
        return false;
    }
    const auto& fallen = events.DeadCharacterIDs();
    const auto owned = m_world.Get<CharacterManager>().GetOwnedDefenders();
    return std::ranges::any_of(owned, [&](const auto& monster) {
        return std::ranges::find(fallen, monster->Definition().ID()) == fallen.end();
    });
}

bool EventRuns::CanClaimLadder() const {
    const auto& events = m_world.Get<PVEEventRaidManager>();
    const auto& ladder = events.Ladder();
    for (std::size_t step = 0; step < ladder.size(); ++step) {
        if (!events.IsClaimed(static_cast<int>(step)) && events.GetTotalPoints() >= ladder[step]->RequiredPoints()) {
            return true;
        }
    }
    return false;
}

void EventRuns::NoteEventEnds() {
    NoteEnds(m_world.Find<SpecialLeaderboardEventManager>(), "event", m_report.eventEnds, m_report, m_world.Elapsed());
}

} // namespace vusk::sim
