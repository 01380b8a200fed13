/*
 * Drives the special event's hub: which page it shows, the tab that starts assaults and the tab
 * that pays out the score ladder. The hub's Refresh picks a page from the connection, the event's
 * state and any waiting results. The raiding tab first starts a run with PVEStart, and the raider
 * picker's ready button later launches the assault through the online service. The ladder tab
 * draws its rungs from the run manager and claims the chests of those reached. The managers are
 * shared state that is looked up again where needed and may be absent, so the code checks for null
 * before using them.
 */
#include "game/events/views/EventHubPopup.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/device/IPreferences.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/LadderPopulator.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/PVPResultsDisplayer.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;
using Vorlan::ZVKLog;

namespace {

// Looks the manager up on each call and gives null when there is none, so callers test the pointer
// and do not store it in a member.
PVEEventRaidManager* Events() {
    return ManagerCollection::Get<PVEEventRaidManager>().Get();
}
SpecialLeaderboardEventManager* Special() {
    return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
}

// Null without a profile; callers treat that as a player who cannot pay.
Wallet* RaidKeys() {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(Currency::RaidKeyCurrency) : nullptr;
}

} // namespace

// The hub.

void EventHubPopup::Describe(engine::Type<EventHubPopup>& type) {
    type.Base<PVPHubPopupNew>();
}

void EventHubPopup::OnCreate() {
    PVPHubPopupNew::OnCreate();
    // One hub at a time: the PvP hub goes when the event's opens.
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        if (screens->CurrentPopupOrSectionType() == PopupType::PvPHub) {
            screens->ClosePopupOrSection(PopupType::PvPHub);
        }
    }
    if (SpecialLeaderboardEventManager* special = Special()) {
        // Opening the hub counts as having seen this event, which moves its badge on from New.
        special->BadgeNewEvent(true);
    }
    if (PVEEventRaidManager* events = Events()) {
        events->RefreshLadderRewardBadge();
    }
}

bool EventHubPopup::HasEvent() const {
    const SpecialLeaderboardEventManager* special = Special();
    return special && special->HasEvent();
}

// Gives NO_EVENT rather than failing when there is no event or no manager.
std::int64_t EventHubPopup::CurrentEventID() const {
    return SpecialLeaderboardEventManager::CurrentSpecialEventID();
}

bool EventHubPopup::IsEventFullyLoaded() const {
    const SpecialLeaderboardEventManager* special = Special();
    return special && special->HasLeaderboards();
}

// A missing manager counts as expired. One remaining second still counts as running; zero does
// not.
bool EventHubPopup::HasCurrentEventExpired() const {
    const SpecialLeaderboardEventManager* special = Special();
    return !special || special->RemainingSecondsInCurrentEvent() < 1;
}

// Calls with true and false must pair up: the handlers are bound to this popup and have to be gone
// before it is.
void EventHubPopup::ListenToEvent(bool listen) {
    SpecialLeaderboardEventManager* special = Special();
    if (!special) {
        return;
    }
    if (listen) {
        special->CurrentEventChanged.Add(this, &EventHubPopup::OnEventChanged);
        special->CurrentEventExpired.Add(this, &EventHubPopup::OnEventExpiredOrLoaded);
        // Expiry and the end of loading share one handler, since either can change the page to
        // show.
        special->CurrentEventFullyLoaded.Add(this, &EventHubPopup::OnEventExpiredOrLoaded);
    } else {
        special->CurrentEventChanged.RemoveAll(this);
        special->CurrentEventExpired.RemoveAll(this);
        special->CurrentEventFullyLoaded.RemoveAll(this);
    }
}

// Chooses the page by the first condition that holds, so the order matters: connection, ban,
// missing event, loading, waiting results, expiry, forfeited run, and the main page last.
void EventHubPopup::Refresh() {
    const PageType current = CurrentPageType();
    // The player is in the middle of a choice on these pages, and a refresh must not take the page
    // away.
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
    if (!HasEvent()) {
        OpenPage(PageType::NoEvent);
        return;
    }
    if (IsEventFullyLoaded()) {
        // Takes off the loading shade that an earlier refresh may have put on while the event was
        // still loading.
        Darkenate(false, DarkenatorState::LoadingEvent);
    } else {
        // The page without an event stands in for one that is not loaded. While data is on its way
        // the shade covers it and the method stops; otherwise the checks below go on and may open
        // another page.
        OpenPage(PageType::NoEvent);
        if (IsLoadingEventData()) {
            Darkenate(true, DarkenatorState::LoadingEvent);
            return;
        }
        Darkenate(false, DarkenatorState::LoadingEvent);
    }
    // Results come before the expiry check, since an event that has run out is just when they are
    // due.
    if (PVPResultsDisplayer* results = ResultsDisplayer(); results && results->HasResultsToDisplay()) {
        results->DisplayResults();
        return;
    }
    if (HasCurrentEventExpired()) {
        OpenPage(PageType::NoEvent);
        return;
    }
    PVEEventRaidManager* events = Events();
    // A forfeited run with no raid in progress is resumed without a tap, so that its rewards get
    // paid. The main page opens first, and the return skips the score check below.
    if (events && events->IsForfeited() && !events->IsRaiding()) {
        ZVKLog::Warning("Autoforfeited run. Getting rewards (if there's any)");
        OpenPage(PageType::Main);
        events->PVEStart(BotType::Easy);
        return;
    }
    if (events) {
        // Runs on refreshes that reach this point, so a score that is still waiting gets another
        // chance when the hub is shown.
        events->CheckForPendingScoreSubmits();
    }
    OpenPage(PageType::Main);
}

// The raiding tab.

void EventHubRaidingTab::Describe(engine::Type<EventHubRaidingTab>& type) {
    // Registers fields and button handlers under string names. Run-time state such as the launch
    // flag, the start routine and the current difficulty is left out.
    type.Base<RaidingTabBase>()
        .Field("attackerPicker", &EventHubRaidingTab::m_attackerPicker)
        .Field("difficultyLeftText", &EventHubRaidingTab::m_difficultyLeftText)
        .Field("difficultyMidText", &EventHubRaidingTab::m_difficultyMidText)
        .Field("difficultyRightText", &EventHubRaidingTab::m_difficultyRightText)
        .Field("difficultySelectAnimator", &EventHubRaidingTab::m_difficultySelectAnimator)
        .Field("assaultsRemainingText", &EventHubRaidingTab::m_assaultsRemainingText)
        .Field("assaultOngoingButton", &EventHubRaidingTab::m_assaultOngoingButton)
        .Field("assaultStartButton", &EventHubRaidingTab::m_assaultStartButton)
        .Field("freeAssaultCostObjects", &EventHubRaidingTab::m_freeAssaultCostObjects)
        .Field("lotusAssaultCostTexts", &EventHubRaidingTab::m_lotusAssaultCostTexts)
        .Field("freeTimer", &EventHubRaidingTab::m_freeTimer)
        .Field("freeTimerText", &EventHubRaidingTab::m_freeTimerText)
        .Field("normalDifficultyBG", &EventHubRaidingTab::m_normalDifficultyBG)
        .Field("hardDifficultyBG", &EventHubRaidingTab::m_hardDifficultyBG)
        .Field("lunaticDifficultyBG", &EventHubRaidingTab::m_lunaticDifficultyBG)
        .Field("paginatedPopupParent", &EventHubRaidingTab::m_paginatedPopupParent)
        .Field("paginatedPopupPrevBtn", &EventHubRaidingTab::m_paginatedPopupPrevBtn)
        .Field("paginatedPopupNextBtn", &EventHubRaidingTab::m_paginatedPopupNextBtn)
        .Field("paginatedPopupCloseBtn", &EventHubRaidingTab::m_paginatedPopupCloseBtn)
        .Field("paginatedPopupPages", &EventHubRaidingTab::m_paginatedPopupPages)
        .Field("chestDifficulty", &EventHubRaidingTab::m_chestDifficulty)
        .Field("displayedChest", &EventHubRaidingTab::m_displayedChest)
        .Field("plusPoints", &EventHubRaidingTab::m_plusPoints)
        .Action("StartRaidClicked", &EventHubRaidingTab::StartRaidClicked)
        .Action("RaiderPickerReadyClicked", &EventHubRaidingTab::RaiderPickerReadyClicked)
        .Action("DefenceButtonClicked", &EventHubRaidingTab::DefenceButtonClicked)
        .Action("CollectDefenseResultsClicked", &EventHubRaidingTab::CollectDefenseResultsClicked)
        .Action("DifficultyChange", &EventHubRaidingTab::DifficultyChange)
        .Action("TogglePaginatedPopup", &EventHubRaidingTab::TogglePaginatedPopup)
        .Action("PaginatedPopupNext", &EventHubRaidingTab::PaginatedPopupNext)
        .Action("PaginatedPopupPrev", &EventHubRaidingTab::PaginatedPopupPrev);
}

void EventHubRaidingTab::Initialise() {
    // The hub is kept because it runs the launch routine later, at a time when this tab is hidden.
    m_hub = GetComponentInParent<PVPHubPopupNew>(engine::Search::All);
    UpdateDifficultyLooks();
}

const LeaderboardEventManagerBase* EventHubRaidingTab::DefenceResultsManager() const {
    return Special();
}

// The enum and the shown names are one step apart: Easy reads as normal, Medium as hard and Hard
// as nightmare. Any other value gives an empty text.
std::string EventHubRaidingTab::DifficultyToLoc(BotType difficulty) {
    switch (difficulty) {
    case BotType::Easy: return Vorlan::Localisation::Translate("EVENT_MAINSCREEN_DIFFICULTY_NORMAL");
    case BotType::Medium: return Vorlan::Localisation::Translate("EVENT_MAINSCREEN_DIFFICULTY_HARD");
    case BotType::Hard: return Vorlan::Localisation::Translate("EVENT_MAINSCREEN_DIFFICULTY_NIGHTMARE");
    default: return "";
    }
}

bool EventHubRaidingTab::CanStartRaid() const {
    ZVKLog::Warning("CanStartRaid is always true. We rely on end of event flow already");
    return true;
}

void EventHubRaidingTab::RefreshTabContent() {
    ResetStartAnimation();
    RefreshRaidKeysSide();
}

void EventHubRaidingTab::ToggleVisiblity(bool visible) {
    PVPTabContent::ToggleVisiblity(visible);
    if (!visible) {
        return;
    }
    // The introduction shows once on this device, once the game lets the player see it.
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    // Without an area manager nothing holds the introduction back.
    const bool allowed = !areas || areas->GetArea(GameAreas::EventPaginatedPopup).IsAvailable();
    auto* preferences = engine::FindService<engine::IPreferences>();
    // With no pages set up the key is not written, so the introduction is not used up by a popup
    // that has nothing to show.
    if (allowed && preferences && !preferences->HasKey(SHOWN_PAGINATED_POPUP_KEY) && !m_paginatedPopupPages.empty()) {
        preferences->SetString(SHOWN_PAGINATED_POPUP_KEY, SHOWN_PAGINATED_POPUP_VALUE);
        TogglePaginatedPopup(true);
    }
}

// Polls the run manager every update instead of listening for changes, so price, timer and buttons
// follow it without events of their own.
void EventHubRaidingTab::OnUpdate() {
    RaidingTabBase::OnUpdate();
    const PVEEventRaidManager* events = Events();
    if (!events) {
        return;
    }
    // The manager's difficulty overrides the tab's own choice. The comparison keeps the
    // backgrounds and chest from being redone on every update.
    if (const auto* row = events->CurrentDifficultyValues(); row && row->difficulty != m_currentDifficulty) {
        m_currentDifficulty = row->difficulty;
        UpdateDifficultyLooks();
    }
    if (m_difficultyMidText) {
        m_difficultyMidText->SetText(DifficultyToLoc(m_currentDifficulty));
    }
    if (m_assaultsRemainingText) {
        SetVisible(m_assaultsRemainingText, events->HasRun());
        m_assaultsRemainingText->SetText(Vorlan::Localisation::TranslateWithParameter(
            "EVENT_MAINSCREEN_ASSAULTS_REMAINING",
            {std::to_string(events->AssaultsRemaining()), std::to_string(events->TotalAssaultsOwned())}));
    }
    const double price = events->DetermineCostToEntry();
    // A run left over from another event does not count as ongoing: with a run for event 7 while
    // event 8 is current, the start button shows.
    const bool ongoing =
        events->HasRun() && events->CurrentEventId() == SpecialLeaderboardEventManager::CurrentSpecialEventID();
    SetVisible(m_assaultOngoingButton, ongoing);
    SetVisible(m_assaultStartButton, !ongoing);
    if (m_assaultStartButton) {
        const Wallet* keys = RaidKeys();
        // The button stays usable when the keys do not suffice; it just loses its highlight, and a
        // tap then opens the popup about missing keys.
        m_assaultStartButton->SetState(keys && keys->CanAfford(price) ? ButtonStates::CTA : ButtonStates::Normal);
    }
    for (auto& free : m_freeAssaultCostObjects) {
        SetVisible(free, price == 0);
    }
    for (auto& text : m_lotusAssaultCostTexts) {
        if (text) {
            // The parent node is switched, so whatever sits beside the price text goes with it.
            SetVisible(text->GetNode().Parent(), price != 0);
            // The cast drops any fraction of the price.
            text->SetText(std::to_string(static_cast<long long>(price)));
        }
    }
    // The countdown to the next free entry has a meaning only while entry costs something.
    SetVisible(m_freeTimer, price != 0);
    if (m_freeTimerText && price != 0) {
        m_freeTimerText->SetText(TimeFormatter::TimeToString(events->DetermineTimeForFreeEntry().TotalSeconds()));
    }
}

// A run that has already begun may go on without the price being affordable. During a launch taps
// are ignored altogether.
void EventHubRaidingTab::StartRaidClicked() {
    const PVEEventRaidManager* events = Events();
    const Wallet* keys = RaidKeys();
    if (!events || m_launching) {
        return;
    }
    if ((keys && keys->CanAfford(events->DetermineCostToEntry())) || events->HasRun()) {
        // One start at a time: taps while it waits for the last fight's end, or for an answer, add nothing.
        if (!m_starting.IsRunning()) {
            // The handle is kept so that the check above can tell whether the previous start is
            // still waiting.
            m_starting = StartRoutine(StartRaid());
        }
    } else if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        screens->ShowPopup(PopupType::EventNotEnoughLotus);
    }
}

// Goes through its waits in order: the last raid must be free, then the player must accept the
// conflict, and only then are raids postponed and the run started. Leaving at either wait changes
// nothing in the raids.
engine::Routine EventHubRaidingTab::StartRaid() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    // The last assault's or attack's raid stays in use for a few frames after its popups have gone; the new run
    // starts once it is free, unless the tab has gone meanwhile.
    if (IsAttackRaidInUse()) {
        co_await engine::Until([] { return !IsAttackRaidInUse(); });
        // Frames have passed during the wait, and the player may have moved to another tab; a run
        // must not start from a tab that is out of sight.
        if (!GetNode().IsActive()) {
            co_return;
        }
    }
    // Only heroes in the player's own dungeon are worth the question.
    if (raids && raids->IsAuditRunning() && screens) {
        engine::Ref<Popup> loaded;
        co_await screens->LoadPopupAysnc(PopupType::PvPConflict, loaded);
        // Wherever the question lies, as on the tournament's raiding tab.
        const engine::Pin<PVPConflictPopup> conflict = dynamic_cast<PVPConflictPopup*>(loaded.Get());
        // If the popup could not be loaded or is of another type, the start is dropped rather than
        // taken as agreed.
        if (!conflict) {
            co_return;
        }
        co_await conflict->WaitForClose();
        // Closing the question without confirming counts as a refusal.
        if (!conflict->ContinueConfirmed()) {
            co_return;
        }
    }
    CanStartRaid();
    if (raids) {
        // Comes after the question, so a player who declines keeps the active raids as they were.
        raids->PostponeActiveRaids(true);
    }
    PVEEventRaidManager* events = Events();
    // The difficulty is read here, after the waits, so the value current at this moment is what
    // counts. The animation plays only if the manager accepts the start.
    if (events && events->PVEStart(m_currentDifficulty)) {
        PlayStartAnimation();
    }
}

void EventHubRaidingTab::RaiderPickerReadyClicked() {
    // The tab is hidden behind the picker's page by now, so the hub, which is shown, runs the launch.
    if (!m_launching && m_hub) {
        m_hub->StartRoutine(Launch());
    }
}

// Hands the picked raiders and spell cards to the online service and waits for its routine to end.
// Until then m_launching blocks both a new start and a second press of the ready button.
engine::Routine EventHubRaidingTab::Launch() {
    m_launching = true;
    // The destructor clears the flag on every way out, the early return below included; a flag
    // left set would block the tab for good.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_launching};
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    if (!online || !m_attackerPicker) {
        co_return;
    }
    engine::RoutineHandle assault =
        online->GoEventing(m_attackerPicker->PickedRaiders(), m_attackerPicker->PickedSpellCards());
    // The lambda may hold the handle by reference because the handle lives in this routine's frame
    // across the wait.
    co_await engine::Until([&assault] { return !assault.IsRunning(); });
    const PVEEventRaidManager* events = Events();
    // The end of the routine does not prove success, so the manager's state decides. If no raid
    // has begun the hub stays open for another try.
    if (events && events->CurrentState() == PVEEventRaidManager::State::Raiding && m_hub) {
        m_hub->CloseNow();
    }
}

void EventHubRaidingTab::DifficultyChange(bool isLeft) {
    const PVEEventRaidManager* events = Events();
    // A run keeps the difficulty it was started with, so the arrows do nothing until it is over.
    if (events && events->HasRun()) {
        return;
    }
    const BotType previous = m_currentDifficulty;
    // Steps one value and wraps at both ends: left from Easy gives Hard, right from Hard gives
    // Easy. This relies on Easy, Medium and Hard being consecutive and in that order.
    int next = static_cast<int>(m_currentDifficulty) + (isLeft ? -1 : 1);
    if (next < static_cast<int>(BotType::Easy)) {
        next = static_cast<int>(BotType::Hard);
    } else if (next > static_cast<int>(BotType::Hard)) {
        next = static_cast<int>(BotType::Easy);
    }
    m_currentDifficulty = static_cast<BotType>(next);
    if (m_difficultyLeftText) {
        // Both side labels get the old difficulty, so the one that slides away reads correctly in
        // either direction.
        m_difficultyLeftText->SetText(DifficultyToLoc(previous));
    }
    if (m_difficultyRightText) {
        m_difficultyRightText->SetText(DifficultyToLoc(previous));
    }
    if (m_difficultyMidText) {
        m_difficultyMidText->SetText(DifficultyToLoc(m_currentDifficulty));
    }
    // The new difficulty comes in from the side that the player turned away from.
    if (m_difficultySelectAnimator) {
        m_difficultySelectAnimator->SetTrigger(isLeft ? "Right" : "Left");
    }
    UpdateDifficultyLooks();
}

// Brings everything that depends on the difficulty in line with m_currentDifficulty. Call it after
// each change of that field; it can be called repeatedly without harm.
void EventHubRaidingTab::UpdateDifficultyLooks() {
    SetVisible(m_normalDifficultyBG, m_currentDifficulty == BotType::Easy);
    SetVisible(m_hardDifficultyBG, m_currentDifficulty == BotType::Medium);
    SetVisible(m_lunaticDifficultyBG, m_currentDifficulty == BotType::Hard);
    // The chest pictures are expected in the order Easy, Medium, Hard. A shorter list is allowed:
    // with two pictures, Hard has index 2 and leaves the displayed chest as it is.
    const int index = m_currentDifficulty == BotType::Hard ? 2 : m_currentDifficulty == BotType::Medium ? 1 : 0;
    if (m_displayedChest && index < static_cast<int>(m_chestDifficulty.size()) && m_chestDifficulty[index]) {
        m_displayedChest->SetSprite(m_chestDifficulty[index]->GetSprite());
        m_displayedChest->SetColor(m_chestDifficulty[index]->GetColor());
    }
    if (m_plusPoints) {
        // Easy has no bonus, so its text is emptied; otherwise the bonus of the previous choice
        // would stay on screen.
        m_plusPoints->SetText(
            m_currentDifficulty == BotType::Hard     ? Vorlan::Localisation::Translate("EVENT_PLUS_POINTS_HARD")
            : m_currentDifficulty == BotType::Medium ? Vorlan::Localisation::Translate("EVENT_PLUS_POINTS_MEDIUM")
                                                     : std::string());
    }
    if (m_difficultyMidText) {
        m_difficultyMidText->SetText(DifficultyToLoc(m_currentDifficulty));
    }
}

// Opening starts from the first page, whatever page was last read. Closing leaves the pages alone.
void EventHubRaidingTab::TogglePaginatedPopup(bool state) {
    SetVisible(m_paginatedPopupParent, state);
    if (state) {
        ShowPage(0);
    }
}

void EventHubRaidingTab::PaginatedPopupNext() {
    // Stops at the last page. Without pages this works out as -1, which ShowPage refuses.
    ShowPage(std::min(m_paginatedPopupCurrentPage + 1, static_cast<int>(m_paginatedPopupPages.size()) - 1));
}

void EventHubRaidingTab::PaginatedPopupPrev() {
    ShowPage(std::max(m_paginatedPopupCurrentPage - 1, 0));
}

// Shows exactly one page and fits the buttons to it. Of three pages, the first has just the next
// button, the second has both arrows, and the third has previous and close, so the close button
// appears once the reader reaches the end.
void EventHubRaidingTab::ShowPage(int page) {
    const int count = static_cast<int>(m_paginatedPopupPages.size());
    if (page < 0 || page >= count) {
        return;
    }
    // Set only after the range check, so the stored page remains a valid index for the next and
    // previous buttons.
    m_paginatedPopupCurrentPage = page;
    for (int i = 0; i < count; ++i) {
        SetVisible(m_paginatedPopupPages[i], i == page);
    }
    SetVisible(m_paginatedPopupPrevBtn, page != 0);
    SetVisible(m_paginatedPopupNextBtn, page != count - 1);
    SetVisible(m_paginatedPopupCloseBtn, page == count - 1);
}

// The ladder tab.

void EventHubLadderTab::Describe(engine::Type<EventHubLadderTab>& type) {
    type.Base<PVPTabContent>()
        .Field("rungContainer", &EventHubLadderTab::m_rungContainer)
        .Field("rungTemplate", &EventHubLadderTab::m_rungTemplate)
        .Field("nextRung", &EventHubLadderTab::m_nextRung)
        .Field("scoreText", &EventHubLadderTab::m_scoreText)
        .Field("progressBar", &EventHubLadderTab::m_progressBar)
        .Field("progressCounter", &EventHubLadderTab::m_progressCounter)
        .Action("Claim", &EventHubLadderTab::Claim);
}

// Can be called again at any time: it reuses the rungs already made, adds or removes the
// difference, and redraws them. ClaimRoutine calls it to show the claimed state.
void EventHubLadderTab::Populate() {
    PVEEventRaidManager* events = Events();
    if (!events || !m_rungTemplate || !m_rungContainer) {
        return;
    }
    const auto& ladder = events->Ladder();
    // The template is switched on just while copies are made from it and hidden again afterwards,
    // so that it does not stand in the list as an extra rung.
    m_rungTemplate->GetNode().SetActive(true);
    // With three rungs and a ladder of five, this adds Rung4 and Rung5. Names count from 1, while
    // the index passed to a rung counts from 0.
    while (m_rungs.size() < ladder.size()) {
        auto& made = engine::Instantiate(*m_rungTemplate, m_rungContainer.Get());
        made.GetNode().SetName("Rung" + std::to_string(m_rungs.size() + 1));
        m_rungs.emplace_back(&made);
    }
    while (m_rungs.size() > ladder.size()) {
        // A rung's node may already be gone; its entry is still removed, so the list ends up as
        // long as the ladder.
        if (m_rungs.back()) {
            m_rungs.back()->GetNode().Destroy();
        }
        m_rungs.pop_back();
    }
    m_rungTemplate->GetNode().SetActive(false);
    for (std::size_t i = 0; i < ladder.size(); ++i) {
        if (m_rungs[i]) {
            m_rungs[i]->Populate(ladder[i].get(), static_cast<int>(i));
        }
    }
    const int total = events->GetTotalPoints();
    if (m_scoreText) {
        m_scoreText->SetText(std::to_string(total));
    }
    events->RefreshLadderRewardBadge();
    if (m_nextRung) {
        // One call both draws the next step and returns how far the bar is filled, so the bar
        // stays unchanged when no next rung is set up.
        const float fill = m_nextRung->ShowNextStep(*events);
        if (m_progressBar) {
            m_progressBar->SetNormalisedValue(fill);
        }
    }
    if (m_progressCounter) {
        int reached = 0;
        for (const auto& row : ladder) {
            // Counts rungs reached, claimed or not: 250 points against rungs at 100, 200 and 400
            // show 2/3.
            reached += total >= row->RequiredPoints() ? 1 : 0;
        }
        m_progressCounter->SetText(std::to_string(reached) + "/" + std::to_string(ladder.size()));
    }
}

void EventHubLadderTab::Claim() {
    if (!m_claiming) {
        StartRoutine(ClaimRoutine());
    }
}

// Collects every rung that is reached and unclaimed, then presents the chests in one go and
// redraws the ladder.
engine::Routine EventHubLadderTab::ClaimRoutine() {
    m_claiming = true;
    // Clears the flag at any exit, so an early return does not leave the claim button dead.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_claiming};
    PVEEventRaidManager* events = Events();
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (!events || !chests) {
        co_return;
    }
    std::vector<std::shared_ptr<Chest>> claimed;
    const auto& ladder = events->Ladder();
    const int total = events->GetTotalPoints();
    for (int i = 0; i < static_cast<int>(ladder.size()); ++i) {
        // With 250 points, rungs at 100, 200 and 400 and the first already claimed, only the
        // second, index 1, goes on to be claimed.
        if (events->IsClaimed(i) || total < ladder[i]->RequiredPoints()) {
            continue;
        }
        auto chest = chests->MakeChest(ladder[i]->EventChestID());
        Tracking::RozoruradiMilestoneClaim(i);
        // The rung is marked before the chests are presented, so a claim made during or after that
        // wait skips it and does not pay twice.
        events->SetClaimed(true, i);
        if (chest) {
            claimed.push_back(std::move(chest));
        }
    }
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        // The list is moved into the flow and is not to be used here afterwards.
        co_await flow->ObtainMultipleChestRoutine(std::move(claimed),
                                                  EconomyTracking::Context::RozoruRadiAssault_Reward, nullptr, true);
    }
    // Runs after the chest flow has finished, and also refreshes the badge, which would otherwise
    // still announce the chests just taken.
    Populate();
}

} // namespace vusk::game
