#include "game/tutorial/TutorialManager.h"

#include "engine/Global.h"
#include "engine/Time.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/RaidManager.h"
#include "game/tutorial/TutorialContentCheck.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/CrashLog.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

struct HeldBack {
    bool isHeldBack = false;
};

} // namespace

void TutorialManager::Describe(engine::Type<TutorialManager>& type) {
    type.Field("tutorialViewTemplate", &TutorialManager::m_tutorialViewTemplate)
        .Field("isEnabled", &TutorialManager::m_isEnabled);
}

TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

void TutorialManager::SetTutorialsHeldBack(bool heldBack) {
    engine::Global<HeldBack>().isHeldBack = heldBack;
}

bool TutorialManager::AreTutorialsHeldBack() {
    return engine::Global<HeldBack>().isHeldBack;
}

void TutorialManager::Initialise() {
    m_stats = std::make_unique<TutorialStats>();
    m_stats->Initialise();
    try {
        m_tutorialData = TutorialDataSO::Load();
    } catch (const std::exception& failure) {
        // The game is still played without its tutorials rather than not at all.
        CrashlyticsCustomExceptionLogging::Report("TutorialContent", failure);
        m_tutorialData = {};
    }
    Build();
}

void TutorialManager::Build() {
    m_tutorialsByKey.clear();
    // The funnel's steps are numbered across the content being built, from its first tutorial on.
    TutorialActionFactory::StartNumbering();
    m_allTutorials = TutorialFactory::CreateAll(m_tutorialData.AllTutorials);
    for (const auto& tutorial : m_allTutorials) {
        tutorial->Initialise();
        m_tutorialsByKey[tutorial->TutorialId()] = tutorial.get();
    }
}

void TutorialManager::UseTutorials(TutorialDataSO data) {
    if (m_activeTutorial) {
        RestoreAfterDroppedTutorial();
    }
    CleanUpActiveTutorial();
    m_allTutorials.clear();
    m_tutorialData = std::move(data);
    Build();
    LoadProfile();
}

void TutorialManager::CheckContent() const {
    const std::vector<std::string> problems =
        CheckTutorials(TutorialDataSO::Load(), TutorialContentNames::FromContent());
    if (!problems.empty()) {
        std::string text = "The tutorials have mistakes:";
        for (const std::string& problem : problems) {
            text += "\n  " + problem;
        }
        throw std::runtime_error(text);
    }
}

void TutorialManager::Shutdown() {
    CleanUpActiveTutorial();
    m_isShuttingDown = true;
    if (m_stats) {
        m_stats->Shutdown();
    }
}

void TutorialManager::Activate() {
    if (std::exchange(m_isActive, true)) {
        return;
    }
    m_viewController = std::make_unique<TutorialViewController>();
    if (m_tutorialViewTemplate) {
        // Under the manager, which lasts for the run, so the overlay outlives every scene.
        m_overlay = &engine::Instantiate(*m_tutorialViewTemplate, &GetNode());
    }
    // Held back, the load has opened them already, and a test may have closed one since.
    if (!AreTutorialsHeldBack()) {
        ReapplyUnlocks();
    }
}

namespace {

// A tutorial that leads into or through the raids' or the event's hub, which show their lessons only to an online
// game.
bool LeadsThroughAnOnlineHub(const TutorialData& tutorial) {
    using A = TutorialActionTypes;
    return std::ranges::any_of(tutorial.Actions, [](const TutorialActionData& step) {
        switch (static_cast<A>(step.ActionType)) {
        case A::WaitForPopup:
        case A::OpenPopup: {
            const int popup = step.Parameters.empty() ? 0 : std::atoi(step.Parameters[0].c_str());
            return popup == static_cast<int>(PopupType::PvPHub) || popup == static_cast<int>(PopupType::EventHub);
        }
        case A::WaitForPVPHubPage:
        case A::WaitForAssignedAttackers:
        case A::WaitForPVPDefenseOpen:
        case A::WaitForPVPDefenseSetup:
        case A::WaitForSchoolRankOpen:
        case A::WaitForEventHubPage:
        case A::WaitForEventHubTab:
        case A::WaitForAssignedAttackersEvent:
        case A::WaitForEventRewardsLadderOpenAction:
        case A::EventHubOpenPaginatedPopup: return true;
        default: return false;
        }
    });
}

} // namespace

// The features that finished tutorials opened are opened again, as far as the tutorials are finished in order. With
// the tutorials held back every one counts as finished, and the run begins as for a player who has been through the
// lessons up to the first that needs the online game: a test without a server has no hub to learn in, and one that
// reaches the online features opens them itself.
void TutorialManager::ReapplyUnlocks() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    if (!areas) {
        return;
    }
    for (std::size_t index = 0; index < m_allTutorials.size(); ++index) {
        const TutorialStates state = m_allTutorials[index]->CurrentState();
        const bool heldBack = AreTutorialsHeldBack() && state == TutorialStates::FinishedForNow;
        if (state != TutorialStates::Completed &&
            !(heldBack && !LeadsThroughAnOnlineHub(m_tutorialData.AllTutorials[index]))) {
            break;
        }
        for (const TutorialActionData& step : m_tutorialData.AllTutorials[index].Actions) {
            if (step.ActionType != static_cast<int>(TutorialActionTypes::UnlockGameArea) || step.Parameters.empty()) {
                continue;
            }
            try {
                const auto area = static_cast<GameAreas>(static_cast<std::int16_t>(std::stoi(step.Parameters[0])));
                areas->UnlockArea(area);
            } catch (const std::exception& failure) {
                CrashlyticsCustomExceptionLogging::Report("TutorialContent", failure);
            }
        }
    }
}

void TutorialManager::OnUpdate() {
    if (!m_isEnabled || !m_isActive || m_isShuttingDown) {
        return;
    }
    m_sessionPlaytimeSeconds += engine::Time::Delta();
    const std::size_t count = m_allTutorials.size();
    for (std::size_t index = 0; index < count && index < m_allTutorials.size(); ++index) {
        Tutorial& tutorial = *m_allTutorials[index];
        if (tutorial.CheckSkipConditions()) {
            tutorial.MarkCompleteAndTidyUp();
            ZVKLog::Debug("Tutorial Skipping: {0}", tutorial.TutorialId());
            Vorlan::CrashLog::SetCustomKey("TutorialSkipping", tutorial.TutorialId());
        } else if (!m_activeTutorial && tutorial.CheckStartConditions()) {
            m_activeTutorial = &tutorial;
            tutorial.OnComplete.Add(this, &TutorialManager::OnActiveTutorialEnded);
            ZVKLog::Debug("Tutorial Starting: {0}", tutorial.TutorialId());
            Vorlan::CrashLog::SetCustomKey("TutorialStarting", tutorial.TutorialId());
            tutorial.StartTutorial();
        }
    }
}

void TutorialManager::OnActiveTutorialEnded() {
    if (!m_activeTutorial) {
        return;
    }
    ZVKLog::Debug("Tutorial Ended: {0}", m_activeTutorial->TutorialId());
    Vorlan::CrashLog::SetCustomKey("TutorialEnded", m_activeTutorial->TutorialId());
    CleanUpActiveTutorial();
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void TutorialManager::CleanUpActiveTutorial() {
    if (Tutorial* active = std::exchange(m_activeTutorial, nullptr)) {
        active->TidyUp();
        active->OnComplete.Remove(this, &TutorialManager::OnActiveTutorialEnded);
    }
}

// A step may have paused the raids, hidden both bars or set the prestige screen to its first-time sequence, and meant
// to undo that itself later: a tutorial that is dropped before then must not leave the game so.
void TutorialManager::RestoreAfterDroppedTutorial() {
    if (m_viewController) {
        m_viewController->HidePopup();
        m_viewController->HideDarkenator();
        m_viewController->HideFinger();
        m_viewController->ResetOverrides();
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->SetPause(false);
    }
    PrestigeMenuScreen::NextPrestigeIsFirstNuf() = false;
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->SetUIState(scenes->CurrentPopupOrSectionType());
    }
}

void TutorialManager::SaveProfile() {
    for (const auto& tutorial : m_allTutorials) {
        if (tutorial->CurrentState() == TutorialStates::Completed) {
            Vorlan::KeyValueStorage::SetValue(tutorial->ProfileKey(), true);
        }
    }
}

void TutorialManager::LoadProfile() {
    if (m_activeTutorial) {
        RestoreAfterDroppedTutorial();
    }
    CleanUpActiveTutorial();
    for (const auto& tutorial : m_allTutorials) {
        if (Vorlan::KeyValueStorage::GetValue<bool>(tutorial->ProfileKey(), false)) {
            tutorial->MarkCompleteAndTidyUp();
        } else if (AreTutorialsHeldBack()) {
            // Finished, but only for this run: nothing of it is stored, and no unlock of it is applied.
            tutorial->Reset();
            tutorial->FinishForNow();
        } else {
            tutorial->Reset();
        }
    }
}

// A run whose tutorials are held back has the features open as soon as the profile is there, not only once the
// start-up's screens reach the tutorials.
void TutorialManager::PostLoadProfile() {
    if (AreTutorialsHeldBack()) {
        ReapplyUnlocks();
    }
}

std::string TutorialManager::ActiveTutorialID() const {
    if (!m_activeTutorial) {
        ZVKLog::Error("Tried to get ActiveTutorialID while no tutorial was active.");
        return {};
    }
    return m_activeTutorial->TutorialId();
}

Tutorial* TutorialManager::Find(std::string_view id) const {
    const auto found = m_tutorialsByKey.find(id);
    return found == m_tutorialsByKey.end() ? nullptr : found->second;
}

bool TutorialManager::IsTutorialFinished(std::string_view id) const {
    double timestamp = 0;
    return IsTutorialFinished(id, timestamp);
}

bool TutorialManager::IsTutorialFinished(std::string_view id, double& timestamp) const {
    const Tutorial* tutorial = Find(id);
    if (tutorial && (tutorial->CurrentState() == TutorialStates::Completed ||
                     tutorial->CurrentState() == TutorialStates::FinishedForNow)) {
        timestamp = tutorial->FinishedTimestamp();
        return true;
    }
    timestamp = -1;
    return false;
}

void TutorialManager::MarkAndSaveCompleted(std::string_view tutorialID) {
    if (Tutorial* tutorial = Find(tutorialID)) {
        tutorial->MarkComplete();
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(this);
        }
    }
}

void TutorialManager::Skip(bool skipEventToo) {
    for (const auto& tutorial : m_allTutorials) {
        if (skipEventToo || !tutorial->TutorialId().starts_with("EVENT_")) {
            tutorial->MarkCompleteAndTidyUp();
        }
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->UnlockAll();
    }
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        screens->CloseEverything();
    }
    if (const auto pvp = PVPAttackRaidManager::Instance()) {
        pvp->SkipBots();
    }
    RestoreAfterDroppedTutorial();
    CleanUpActiveTutorial();
    SaveProfile();
}

void TutorialManager::ResetTutorial(std::string_view tutorialID) {
    if (Tutorial* tutorial = DEBUGGetTutorial(tutorialID)) {
        tutorial->Reset();
    }
}

void TutorialManager::DebugResetAll() {
    for (const auto& tutorial : m_allTutorials) {
        tutorial->Reset();
    }
}

Tutorial* TutorialManager::DEBUGGetTutorial(std::string_view tutorialID) const {
    for (const auto& tutorial : m_allTutorials) {
        if (tutorial->TutorialId() == tutorialID) {
            return tutorial.get();
        }
    }
    return nullptr;
}

void TutorialManager::CallTutorialCodeCallbacks(std::string_view id) {
    if (tutorialCodeCallback.HasListeners()) {
        tutorialCodeCallback.Raise(id);
    }
}

} // namespace vusk::game
