#pragma once

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

#include <cstdint>
#include <vector>

namespace vusk::game {

class InputManager;
class OnlineServiceManager;
class PVPResultsDisplayer;
class PVPTabContent;
class SoundManager;

/// The section from which the player attacks other dungeons and follows the current tournament, one page at a time.
/// The main page carries the tabs; the others cover being offline, banned or without a tournament, and the two steps of
/// preparing an attack. The hub chooses its page from the connection, the ban and the tournament, darkens itself while
/// the tournament loads or its results show, and keeps the standings of the schools fresh. The event hub derives from
/// it and follows the special event instead of the tournament.
class PVPHubPopupNew : public Popup {
public:
    VUSK_NESTED_ENUM(PageType, Invalid = 0, Main = 1, Offline = 2, AttackerPicker = 3, Banned = 4, NoEvent = 5,
                     ServerDown = 6, FactionToAttack = 7);
    VUSK_NESTED_ENUM(TabType, None = -1, Raiding = 0, Leaderboard = 1, PayGrades = 2, SchoolRank = 3, Ladder = 4);
    /// Why the overlay darkens the hub; it shows while any is set.
    VUSK_NESTED_ENUM(DarkenatorState, TournamentResults = 1, TournamentResultsReward = 2, PostRaidSequence = 4,
                     LoadingEvent = 8);

    struct Page {
        static void Describe(engine::Type<Page>& type);

        PageType Type = PageType::Invalid;
        engine::Ref<PVPTabContent> Content;
    };

    /// A tab: its content and the two looks of its header button.
    struct Tab {
        static void Describe(engine::Type<Tab>& type);

        TabType Type = TabType::None;
        engine::Ref<PVPTabContent> Content;
        engine::Ref<engine::Node> Active;
        engine::Ref<engine::Node> Inactive;
    };

    static void Describe(engine::Type<PVPHubPopupNew>& type);

    /// Null before the first page opens.
    const Page* CurrentPage() const { return m_currentPage; }
    const Tab* CurrentTab() const { return m_currentTab; }
    PageType CurrentPageType() const { return m_currentPage ? m_currentPage->Type : PageType::Invalid; }
    TabType CurrentTabType() const { return m_currentTab ? m_currentTab->Type : TabType::None; }

    void OpenPage(PageType pageType);
    void OpenTab(TabType tabType);
    /// Chooses the page from the connection, the ban and the tournament.
    virtual void Refresh();

    const Page* GetPage(PageType type) const;
    const Tab* GetTab(TabType type) const;
    /// Bound to the header buttons with their place in the list of tabs.
    void _TabPressed(int tabIndex);

    /// Sets or clears one reason for the overlay, which shows exactly while any reason is set.
    void Darkenate(bool show, DarkenatorState flag);
    bool IsDarkened(DarkenatorState flag) const { return (m_darkenatorState & static_cast<std::uint32_t>(flag)) != 0; }
    void BlockInteraction(bool block);

    /// Whether the tournament's leaderboards have arrived.
    virtual bool IsEventFullyLoaded() const;
    bool IsLoadingEventData() const;
    /// Under a second is left of the current tournament.
    virtual bool HasCurrentEventExpired() const;
    virtual bool IsEventHubPopup() const { return false; }

    void OnPopupFocused() override;
    bool BackPressed() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The tournament that this hub follows; the event hub answers for its special event.
    virtual bool HasEvent() const;
    virtual std::int64_t CurrentEventID() const;
    /// Follows or stops following the changes of that tournament.
    virtual void ListenToEvent(bool listen);

    /// Reactions of the hub to the changes that it follows.
    void OnInternetStateChanged(bool connected);
    void OnEventChanged();
    void OnEventExpiredOrLoaded();
    void OnRefreshComplete();

    /// Asks the standings for the previous underdog, then the scores, and the factions' recruitment.
    void StartStandingsRoutines();
    /// Has the school-rank tab read the standings again.
    void InitialiseSchoolRank();

    OnlineServiceManager* Online() const { return m_onlineServiceManager.Get(); }
    PVPResultsDisplayer* ResultsDisplayer() const { return m_resultsDisplayer.Get(); }

    std::int64_t m_currentEventID = -1;

private:
    void HideCurrentPage();
    PVPTabContent* PageContent(const Page* page) const;
    void FollowChanges(bool follow);
    /// Offers the schools to a player who belongs to none.
    engine::Routine AskForSchool();

    std::vector<Tab> m_tabs;
    std::vector<Page> m_pages;
    engine::Ref<engine::Node> m_loadingDarkenator;
    engine::Ref<PVPResultsDisplayer> m_resultsDisplayer;
    engine::Ref<engine::Node> m_schoolRankTabForTutorial;
    const Tab* m_currentHeaderTab = nullptr;
    const Tab* m_currentTab = nullptr;
    const Page* m_currentPage = nullptr;
    engine::Ref<OnlineServiceManager> m_onlineServiceManager;
    engine::Ref<InputManager> m_inputManager;
    engine::Ref<SoundManager> m_soundManager;
    std::uint32_t m_darkenatorState = 0;
    double m_startTime = 0;
    double m_currentTimeInSeconds = 0;
    float m_resetDuration = 300;
    bool m_isListening = false;
};

} // namespace vusk::game
