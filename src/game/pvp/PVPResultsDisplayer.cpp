#include "game/pvp/PVPResultsDisplayer.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/events/views/TopEmployeeEventResultPopup.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

/// The platform's name of the result's event, for the log; empty without one.
std::string EventName(const TopEmployeeResult& result) {
    return result.Event ? result.Event->TessixName : std::string();
}

} // namespace

void PVPResultsDisplayer::Initialise(PVPHubPopupNew& hub) {
    m_hub = &hub;
}

LeaderboardEventManagerBase* PVPResultsDisplayer::Manager() const {
    if (m_hub && m_hub->IsEventHubPopup()) {
        return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
    }
    return ManagerCollection::Get<LeaderboardEventManager>().Get();
}

bool PVPResultsDisplayer::HasResultsToDisplay() const {
    const LeaderboardEventManagerBase* manager = Manager();
    return !m_displaying && manager && manager->HasUndisplayedEventResults();
}

void PVPResultsDisplayer::DisplayResults() {
    if (!m_displaying) {
        StartRoutine(DisplayEventResults());
    }
}

engine::Routine PVPResultsDisplayer::DisplayEventResults() {
    m_displaying = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_displaying};
    LeaderboardEventManagerBase* manager = Manager();
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!manager || !screens) {
        co_return;
    }
    const bool special = m_hub && m_hub->IsEventHubPopup();
    while (true) {
        // A screen that the player opened over the hub comes first. A hub that finds results as it opens asks while
        // its own scene is still loading, and a popup asked for then is refused: the results wait for the hub to
        // stand as well. A player who leaves the hub meanwhile takes this walk away with it, and the results not
        // shown yet wait for the next visit.
        co_await engine::Until([screens] { return !screens->IsLoadInProgress() && !screens->IsPopupVisible(); });
        // The list is rebuilt by refreshes while a result shows, so each is looked for again.
        std::shared_ptr<TopEmployeeResult> result;
        for (const auto& pending : manager->PendingEventResults()) {
            if (pending->IsReady() && !pending->Displayed) {
                result = pending;
                break;
            }
        }
        if (!result) {
            break;
        }
        if (result->Event) {
            ZVKLog::Info("Displaying tournament results for event {0}", EventName(*result));
        } else {
            ZVKLog::Error("Displaying tournament results for event, but event data is missing from result!");
        }
        if (m_hub) {
            m_hub->Darkenate(true, PVPHubPopupNew::DarkenatorState::TournamentResults);
        }
        co_await screens->LoadPopupAysnc(special ? PopupType::EventTournamentResults : PopupType::PvPTournamentResults);
        // Not necessarily on top: a view that came by itself in the same frame, or during the wait for the schools'
        // standing below, may lie over the results, which are filled and waited for all the same.
        auto* popup = screens->GetStackedPopup<TopEmployeeEventResultPopup>();
        if (!popup) {
            // Not shown, so not claimed either: the result waits for a later visit.
            if (m_hub) {
                m_hub->Darkenate(false, PVPHubPopupNew::DarkenatorState::TournamentResults);
            }
            break;
        }
        if (special) {
            popup->Populate(result, true);
            if (const auto events = ManagerCollection::Get<PVEEventRaidManager>()) {
                events->ResetTotalPoints(true);
            }
        } else {
            auto fer = std::make_shared<SchoolRankManager::FactionEventResult>();
            if (const auto standings = SchoolRankManager::Instance(); standings && result->Event) {
                // The finished tournament's own result, not that of the one running now.
                co_await standings->IEGetFactionEventResult(result->Event->ID, fer);
            }
            co_await engine::NextFrame();
            if (auto* still = screens->GetStackedPopup<TopEmployeeEventResultPopup>()) {
                still->PopulateSchoolRank(result, *fer);
            }
        }
        result->Displayed = true;
        if (auto* open = screens->GetStackedPopup<TopEmployeeEventResultPopup>()) {
            co_await open->WaitForClose();
        }
        if (m_hub) {
            m_hub->Darkenate(false, PVPHubPopupNew::DarkenatorState::TournamentResults);
            m_hub->Darkenate(true, PVPHubPopupNew::DarkenatorState::TournamentResultsReward);
        }
        if (result->Event) {
            ZVKLog::Info("Claiming results for event {0}", EventName(*result));
        } else {
            ZVKLog::Error("Claiming results for event, but event data is missing from result!");
        }
        manager->ClaimLeaderboardReward(result);
        ZVKLog::Info("Waiting for chest open screen after event results for event {0}", EventName(*result));
        if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
            co_await engine::NextFrame();
            co_await engine::Until([flow] { return !flow->IsChestOpenSequenceInProgress(); });
        }
        if (m_hub) {
            m_hub->Darkenate(false, PVPHubPopupNew::DarkenatorState::TournamentResultsReward);
        }
        ZVKLog::Info("Finished results flow for event {0}", EventName(*result));
    }
    if (m_hub) {
        m_hub->Refresh();
    }
}

} // namespace vusk::game
