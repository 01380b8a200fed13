/*
 * Decides what the hub shows and moves between its pages and tabs. Creation prepares the contents
 * and opens the main page, then Refresh picks the page that fits the connection, the ban and the
 * tournament. Events and the frame update lead back to Refresh, and OpenPage and OpenTab carry out
 * the change. The current page, tab and header are pointers into the lists of pages and tabs, so
 * those lists must not be resized or reordered while the hub lives. Reasons for the loading
 * overlay are bits of one shared mask.
 */
#include "game/pvp/PVPHubPopupNew.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/pvp/PVPResultsDisplayer.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPTabContent.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void PVPHubPopupNew::Page::Describe(engine::Type<Page>& type) {
    type.Field("type", &Page::Type).Field("content", &Page::Content);
}

void PVPHubPopupNew::Tab::Describe(engine::Type<Tab>& type) {
    type.Field("type", &Tab::Type)
        .Field("content", &Tab::Content)
        .Field("active", &Tab::Active)
        .Field("inactive", &Tab::Inactive);
}

void PVPHubPopupNew::Describe(engine::Type<PVPHubPopupNew>& type) {
    type.Base<Popup>()
        .Field("tabs", &PVPHubPopupNew::m_tabs)
        .Field("pages", &PVPHubPopupNew::m_pages)
        .Field("loadingDarkenator", &PVPHubPopupNew::m_loadingDarkenator)
        .Field("resultsDisplayer", &PVPHubPopupNew::m_resultsDisplayer)
        .Field("schoolRankTabForTutorial", &PVPHubPopupNew::m_schoolRankTabForTutorial)
        .Field("resetDuration", &PVPHubPopupNew::m_resetDuration)
        .Action("_TabPressed", &PVPHubPopupNew::_TabPressed);
}

void PVPHubPopupNew::OnCreate() {
    Popup::OnCreate();
    m_onlineServiceManager = ManagerCollection::Get<OnlineServiceManager>();
    m_inputManager = ManagerCollection::Get<InputManager>();
    m_soundManager = ManagerCollection::Get<SoundManager>();
    // The event hub skips the school steps, here and at the end of this method.
    if (!IsEventHubPopup()) {
        if (const auto standings = SchoolRankManager::Instance()) {
            standings->RegisterSchoolRankTabRef(m_schoolRankTabForTutorial.Get());
        }
    }
    if (PVPResultsDisplayer* results = ResultsDisplayer()) {
        results->Initialise(*this);
    }
    for (const Tab& tab : m_tabs) {
        if (PVPTabContent* content = tab.Content.Get()) {
            content->Initialise();
        }
    }
    // Opening the main page hides nothing here because no page is current yet, so the loop hides
    // the other pages itself. Refresh then replaces the main page if the connection, the ban or
    // the tournament calls for another.
    for (const Page& page : m_pages) {
        if (page.Type == PageType::Main) {
            OpenPage(PageType::Main);
        } else if (PVPTabContent* content = page.Content.Get()) {
            content->Hide();
        }
    }
    Refresh();
    if (!IsEventHubPopup()) {
        if (const auto factions = FactionsManager::Instance()) {
            factions->SubmitDungeonState();
        }
        StartRoutine(AskForSchool());
    }
    // The interval for reloading the scores counts from the end of creation.
    m_startTime = engine::Time::Now();
}

engine::Routine PVPHubPopupNew::AskForSchool() {
    // The tutorial that teaches raid keys offers the schools first; after it the hub offers them each time it opens
    // while the player belongs to none.
    const auto factions = FactionsManager::Instance();
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto tutorials = ManagerCollection::Get<TutorialManager>();
    // A missing tutorial manager does not hold the offer back; a missing faction or scene manager
    // does.
    if (!factions || !scenes || factions->GetFaction() != Faction::Null ||
        (tutorials && !tutorials->IsTutorialFinished("PVP_ABOUT_KEYS"))) {
        co_return;
    }
    co_await engine::Until([scenes] { return !scenes->IsLoadInProgress(); });
    // The wait can last many frames and the player may have joined a school meanwhile, so the
    // faction is read again before the popup shows.
    if (FactionsManager::Instance() && FactionsManager::Instance()->GetFaction() == Faction::Null) {
        scenes->ShowPopup(PopupType::FactionSelect);
    }
}

void PVPHubPopupNew::OnEnable() {
    FollowChanges(true);
}

void PVPHubPopupNew::OnDisable() {
    FollowChanges(false);
}

// Adds or removes the hub's handlers in one place. The flag makes a repeated call with the same
// value do nothing, so a handler is not added twice and run twice for one event.
void PVPHubPopupNew::FollowChanges(bool follow) {
    if (follow == m_isListening) {
        return;
    }
    m_isListening = follow;
    OnlineServiceManager* online = Online();
    OnlineServiceRefresher* refresher = online ? online->Refresher() : nullptr;
    if (follow) {
        if (online) {
            online->OnInternetStateChanged.Add(this, &PVPHubPopupNew::OnInternetStateChanged);
        }
        if (refresher) {
            refresher->RefreshComplete.Add(this, &PVPHubPopupNew::OnRefreshComplete);
        }
    } else {
        if (online) {
            online->OnInternetStateChanged.RemoveAll(this);
        }
        if (refresher) {
            refresher->RefreshComplete.RemoveAll(this);
        }
    }
    // This is a virtual call, so a derived hub can listen to its own event while the connection
    // and refresher handlers stay shared.
    ListenToEvent(follow);
}

void PVPHubPopupNew::ListenToEvent(bool listen) {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    if (!tournaments) {
        return;
    }
    if (listen) {
        tournaments->CurrentEventChanged.Add(this, &PVPHubPopupNew::OnEventChanged);
        tournaments->CurrentEventExpired.Add(this, &PVPHubPopupNew::OnEventExpiredOrLoaded);
        tournaments->CurrentEventFullyLoaded.Add(this, &PVPHubPopupNew::OnEventExpiredOrLoaded);
    } else {
        tournaments->CurrentEventChanged.RemoveAll(this);
        tournaments->CurrentEventExpired.RemoveAll(this);
        tournaments->CurrentEventFullyLoaded.RemoveAll(this);
    }
}

bool PVPHubPopupNew::HasEvent() const {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    return tournaments && tournaments->HasEvent();
}

std::int64_t PVPHubPopupNew::CurrentEventID() const {
    return LeaderboardEventManager::CurrentTournamentID();
}

bool PVPHubPopupNew::IsEventFullyLoaded() const {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    return tournaments && tournaments->HasLeaderboards();
}

bool PVPHubPopupNew::HasCurrentEventExpired() const {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    // With no manager the tournament counts as expired, which keeps Refresh from opening the main
    // page. With 1 second left it still runs; with 0 it has expired.
    return !tournaments || tournaments->RemainingSecondsInCurrentEvent() < 1;
}

bool PVPHubPopupNew::IsLoadingEventData() const {
    const OnlineServiceManager* online = Online();
    const OnlineServiceRefresher* refresher = online ? online->Refresher() : nullptr;
    return refresher && refresher->IsRefreshing();
}

void PVPHubPopupNew::OnInternetStateChanged(bool /*connected*/) {
    Refresh();
}

void PVPHubPopupNew::OnEventChanged() {
    // Remember the ID before choosing the page: OnRefreshComplete compares against it to tell
    // whether the tournament has changed since.
    m_currentEventID = CurrentEventID();
    Refresh();
}

void PVPHubPopupNew::OnEventExpiredOrLoaded() {
    Refresh();
}

void PVPHubPopupNew::OnRefreshComplete() {
    // When the main page already shows the same tournament, a finished refresh changes nothing, so
    // the open tab is not reloaded and the standings are not requested again. Until the first
    // OnEventChanged the remembered ID is -1, so a real tournament ID counts as a change.
    if (CurrentEventID() != m_currentEventID || CurrentPageType() != PageType::Main) {
        Refresh();
    }
}

void PVPHubPopupNew::OnUpdate() {
    const double now = engine::Time::Now();
    m_currentTimeInSeconds = now - m_startTime;
    // With the default of 300 seconds the scores are requested about every five minutes. The timer
    // restarts from now rather than from the missed deadline, so a pause of 1000 seconds leads to
    // one request and not three.
    if (m_currentTimeInSeconds > m_resetDuration) {
        m_startTime = now;
        if (const auto standings = SchoolRankManager::Instance()) {
            // The answer can arrive later, so the callback holds a reference and tests it before
            // touching the hub.
            standings->GetEventFactionScores([hub = engine::Ref<PVPHubPopupNew>(this)] {
                if (hub) {
                    hub->InitialiseSchoolRank();
                }
            });
        }
    }
    // A refresh that stops early says nothing, so the loading overlay would stay for good and hold back the picker:
    // once no refresh runs, the page is chosen again.
    if (IsDarkened(DarkenatorState::LoadingEvent) && !IsLoadingEventData()) {
        // Clear the flag before Refresh, which can return early on the offline or picker page
        // without touching it. A flag left set would bring this branch back every frame.
        Darkenate(false, DarkenatorState::LoadingEvent);
        Refresh();
    }
}

void PVPHubPopupNew::InitialiseSchoolRank() {
    if (const Tab* tab = GetTab(TabType::SchoolRank); tab && tab->Content) {
        tab->Content->Initialise();
    }
}

void PVPHubPopupNew::StartStandingsRoutines() {
    const auto standings = SchoolRankManager::Instance();
    if (!standings) {
        return;
    }
    const engine::Ref<PVPHubPopupNew> hub(this);
    // The scores are requested only from the callback, once the previous underdog is known. The
    // recommendation below does not wait for either.
    standings->IdentifyPreviousUnderdog([hub] {
        const auto manager = SchoolRankManager::Instance();
        if (hub && manager) {
            manager->GetEventFactionScores([hub] {
                if (hub) {
                    hub->InitialiseSchoolRank();
                }
            });
        }
    });
    standings->GetFactionRecommendation();
}

// Checks from the most to the least restrictive reason: connection, ban, loading, results,
// remaining time. The first that applies settles the page, so a new condition has to go in at the
// right rank.
void PVPHubPopupNew::Refresh() {
    const PageType current = CurrentPageType();
    // A player preparing an attack is not pulled out of it by a change in the background. The page
    // is chosen again after these steps, at the next event that calls Refresh.
    if (current == PageType::AttackerPicker || current == PageType::FactionToAttack) {
        return;
    }
    OnlineServiceManager* online = Online();
    if (!online || !online->IsInternetConnected(true)) {
        OpenPage(PageType::Offline);
        return;
    }
    if (online->IsBanned()) {
        OpenPage(PageType::Banned);
        return;
    }
    if (HasEvent()) {
        if (IsEventFullyLoaded()) {
            Darkenate(false, DarkenatorState::LoadingEvent);
        } else {
            // The page without a tournament stands beneath the overlay while the data loads. If no
            // refresh is running, the checks below go on with what is there, so a tournament with
            // 500 seconds left can still open the main page.
            OpenPage(PageType::NoEvent);
            if (IsLoadingEventData()) {
                Darkenate(true, DarkenatorState::LoadingEvent);
                return;
            }
            // No refresh is coming to finish the load, so nothing else would take the overlay away.
            Darkenate(false, DarkenatorState::LoadingEvent);
        }
        // Results come before the check for expiry, so those of a tournament that has already
        // ended are still shown. The current page stays as it is behind them.
        if (PVPResultsDisplayer* results = ResultsDisplayer(); results && results->HasResultsToDisplay()) {
            results->DisplayResults();
            return;
        }
        if (!HasCurrentEventExpired()) {
            StartStandingsRoutines();
            OpenPage(PageType::Main);
            return;
        }
    }
    OpenPage(PageType::NoEvent);
}

PVPTabContent* PVPHubPopupNew::PageContent(const Page* page) const {
    return page ? page->Content.Get() : nullptr;
}

void PVPHubPopupNew::HideCurrentPage() {
    if (!m_currentPage) {
        return;
    }
    // Tab contents are separate from the main page's content and must be hidden on their own. The
    // current tab stays remembered, which lets OpenPage return to it.
    if (m_currentPage->Type == PageType::Main && m_currentTab && m_currentTab->Content) {
        m_currentTab->Content->Hide();
    }
    // The main page's own content is the header row around the tabs, which goes with it.
    if (PVPTabContent* content = PageContent(m_currentPage)) {
        content->Hide();
    }
}

// Switches to the page of that type, or only reloads the open tab if the main page is already
// showing. Hiding comes before the switch because HideCurrentPage works on the page that is still
// current.
void PVPHubPopupNew::OpenPage(PageType pageType) {
    if (m_currentPage && m_currentPage->Type == pageType) {
        if (pageType == PageType::Main && m_currentTab && m_currentTab->Content) {
            m_currentTab->Content->RefreshTabContent();
        }
        return;
    }
    // The picker does not open while any reason darkens the hub, be it loading, results or the
    // sequence after a raid.
    if (pageType == PageType::AttackerPicker && m_darkenatorState != 0) {
        return;
    }
    const Page* page = GetPage(pageType);
    HideCurrentPage();
    // A type without an entry in the list leaves no current page, and CurrentPageType then answers
    // Invalid.
    m_currentPage = page;
    if (!page) {
        return;
    }
    if (pageType != PageType::Main) {
        if (PVPTabContent* content = PageContent(page)) {
            content->Show();
        }
        return;
    }
    if (PVPTabContent* content = PageContent(page)) {
        content->Show();
    }
    // Leaving the main page from PayGrades and coming back opens PayGrades again; the first
    // opening, with no tab remembered, falls back to Raiding.
    const TabType again = m_currentTab && m_currentTab->Type != TabType::None ? m_currentTab->Type : TabType::Raiding;
    // Opening the same tab again must show it, although it is still the current one.
    m_currentTab = nullptr;
    OpenTab(again);
}

void PVPHubPopupNew::OpenTab(TabType tabType) {
    if (m_currentTab) {
        // Pressing the header of the visible tab does nothing, so it neither reloads nor plays the
        // sound.
        if (m_currentTab->Type == tabType && m_currentTab->Content && m_currentTab->Content->IsVisible()) {
            return;
        }
        if (m_currentTab->Content) {
            m_currentTab->Content->Hide();
        }
    }
    // The header is tracked apart from the current tab because OpenPage clears the tab before
    // calling here. Without its own pointer the old header would keep its active look.
    if (m_currentHeaderTab) {
        UIExtensions::SetVisible(m_currentHeaderTab->Active, false);
        UIExtensions::SetVisible(m_currentHeaderTab->Inactive, true);
    }
    for (const Tab& tab : m_tabs) {
        if (tab.Type == tabType) {
            m_currentHeaderTab = &tab;
            UIExtensions::SetVisible(tab.Active, true);
            UIExtensions::SetVisible(tab.Inactive, false);
        }
    }
    m_currentTab = GetTab(tabType);
    // For a type that no tab has, the old content is already hidden and no tab is current, so
    // nothing is shown and no sound plays.
    if (!m_currentTab) {
        return;
    }
    if (PVPTabContent* content = m_currentTab->Content.Get()) {
        content->Show();
        content->RefreshTabContent();
    }
    if (m_soundManager) {
        m_soundManager->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

const PVPHubPopupNew::Page* PVPHubPopupNew::GetPage(PageType type) const {
    for (const Page& page : m_pages) {
        if (page.Type == type) {
            return &page;
        }
    }
    return nullptr;
}

const PVPHubPopupNew::Tab* PVPHubPopupNew::GetTab(TabType type) const {
    for (const Tab& tab : m_tabs) {
        if (tab.Type == type) {
            return &tab;
        }
    }
    return nullptr;
}

void PVPHubPopupNew::_TabPressed(int tabIndex) {
    // The index comes from the button's binding, not from the list, so it is checked against both
    // ends before use. It is then turned into a type, since OpenTab works by type and not by
    // place.
    if (tabIndex < 0 || tabIndex >= static_cast<int>(m_tabs.size())) {
        Vorlan::ZVKLog::Warning("Not enough tabs to load '{0}'", tabIndex);
        return;
    }
    OpenTab(m_tabs[static_cast<std::size_t>(tabIndex)].Type);
}

// Each reason owns one bit, so one can end without lifting the overlay for another. With results
// (1) and loading (8) set the mask is 9; clearing loading leaves 1 and the overlay stays.
void PVPHubPopupNew::Darkenate(bool show, DarkenatorState flag) {
    if (show) {
        m_darkenatorState |= static_cast<std::uint32_t>(flag);
    } else {
        m_darkenatorState &= ~static_cast<std::uint32_t>(flag);
    }
    UIExtensions::SetVisible(m_loadingDarkenator, m_darkenatorState != 0);
}

void PVPHubPopupNew::BlockInteraction(bool block) {
    if (!m_inputManager) {
        return;
    }
    // Blocking switches the input system off under the hub's own flag, so each block needs a
    // matching call with false to give input back.
    if (block) {
        m_inputManager->DisableSystem(InputBlockFlags::PVPHubProcessing);
    } else {
        m_inputManager->EnableSystem(InputBlockFlags::PVPHubProcessing);
    }
}

void PVPHubPopupNew::OnPopupFocused() {
    // The current tab stays remembered when another page replaces the main one, so its content is
    // reloaded here in that case too.
    if (m_currentTab && m_currentTab->Content) {
        m_currentTab->Content->RefreshTabContent();
    }
}

bool PVPHubPopupNew::BackPressed() {
    // Returning true means the hub has used the key; false leaves it to the caller. The attack
    // steps go back one at a time, from the faction choice to the picker and from there to the
    // main page.
    switch (CurrentPageType()) {
    case PageType::FactionToAttack: OpenPage(PageType::AttackerPicker); return true;
    case PageType::AttackerPicker:
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ToggleUI(UIState::ShowTopCurrencyAndBottomBar);
        }
        OpenPage(PageType::Main);
        return true;
    case PageType::Main:
        // Only these two tabs step back to Raiding. On the other tabs the key is not used here.
        if (const TabType tab = CurrentTabType(); tab == TabType::Leaderboard || tab == TabType::PayGrades) {
            OpenTab(TabType::Raiding);
            return true;
        }
        return false;
    default: return false;
    }
}

} // namespace vusk::game
