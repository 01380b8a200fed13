// The steps that tutorials are made of, and the factory that makes each from its record.
#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/navigation/EnvironmentUI.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/profile/Currency.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPHubRaidingTab.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/tutorial/FirstSessionActions.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialLookups.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/ZVKLog.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

using tutorial::EventRaids;
using tutorial::Manager;
using tutorial::Offers;

TutorialViewController* View() {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    return manager ? manager->ViewController() : nullptr;
}

SceneTransitionManager* Screens() {
    return Manager<SceneTransitionManager>();
}

PopupType CurrentScreen() {
    const SceneTransitionManager* screens = Screens();
    return screens ? screens->CurrentPopupOrSectionType() : PopupType::None;
}

template <class T>
T* CurrentPopup() {
    const SceneTransitionManager* screens = Screens();
    return screens ? screens->GetCurrentPopup<T>() : nullptr;
}

// --- Steps that need nothing beyond the bases ---

class StubTutorialAction final : public InstantTutorialAction {
    void PerformInstant() override {}
};

/// Asks for the right to send notifications, which a desktop has without asking.
class TutorialPushPermissionAction final : public TutorialAction {
public:
    void Perform() override { Finished(); }
    void TidyUp() override {}
};

class CoroutineAction final : public TutorialCoroutineAction {
public:
    explicit CoroutineAction(int type) : m_type(type) {}

private:
    engine::Routine PerformRoutine() override {
        if (m_type == 2) {
            co_await engine::NextFrame();
        } else if (m_type == 1) {
            co_await engine::EndOfFrame();
        }
    }

    int m_type;
};

class DebugLogAction final : public InstantTutorialAction {
public:
    explicit DebugLogAction(std::string message) : m_messageToLog(std::move(message)) {}

private:
    void PerformInstant() override { ZVKLog::Debug("{0}", m_messageToLog); }

    std::string m_messageToLog;
};

// --- The overlay ---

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
    engine::Routine PerformRoutine() override {
        double waited = 0;
        while (!TutorialTargets::FindTarget(m_targetID) && waited <= TutorialTargets::LONGEST_WAIT_SECONDS) {
            co_await engine::NextFrame();
            waited += TutorialTargets::WaitedThisFrame();
        }
        if (TutorialViewController* view = View()) {
            view->OverrideInteraction(m_targetID);
        }
    }

    std::string m_targetID;
};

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

    void Perform() override {
        const auto factions = ManagerCollection::Get<FactionsManager>();
        const Faction faction = factions ? factions->GetFaction() : Faction::Null;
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
        manager->SpeechQueue().QueueText(m_speechData);
        TutorialEvents::OnTutorialDismissed().Add(this, &TutorialMessageAction::OnMessageHidden);
        manager->ViewController()->ShowPopup();
    }

    void TidyUp() override { TutorialEvents::OnTutorialDismissed().RemoveAll(this); }

private:
    void OnMessageHidden() { Finished(); }

    TutorialSpeechData m_speechData;
};

// --- Waits for an event ---

/// Ends when a screen of the type is shown, or is on top when the step begins; for None when nothing is open.
class WaitForPopupAction final : public TutorialAction {
public:
    explicit WaitForPopupAction(PopupType type) : m_popupType(type) {}

    void Perform() override {
        if (SceneTransitionManager* screens = Screens()) {
            if (m_popupType != PopupType::None) {
                screens->OnPopupShown.Add(this, &WaitForPopupAction::OnShown);
                screens->OnSectionEntered.Add(this, &WaitForPopupAction::OnShown);
            } else {
                screens->OnPopupClosed.Add(this, &WaitForPopupAction::OnClosed);
                screens->OnSectionExited.Add(this, &WaitForPopupAction::OnClosed);
            }
        }
        if (CurrentScreen() == m_popupType) {
            Finished();
        }
    }

    void TidyUp() override {
        if (SceneTransitionManager* screens = Screens()) {
            for (EventBase* event :
                 std::initializer_list<EventBase*>{&screens->OnPopupShown, &screens->OnSectionEntered,
                                                   &screens->OnPopupClosed, &screens->OnSectionExited}) {
                event->RemoveAll(this);
            }
        }
    }

private:
    void OnShown(PopupType type) {
        if (type == m_popupType) {
            Finished();
        }
    }
    void OnClosed(PopupType /*type*/) {
        if (CurrentScreen() == m_popupType) {
            Finished();
        }
    }

    PopupType m_popupType;
};

class WaitForPopupCloseAction final : public TutorialAction {
public:
    explicit WaitForPopupCloseAction(PopupType type) : m_popupType(type) {}

    void Perform() override {
        if (SceneTransitionManager* screens = Screens()) {
            screens->OnPopupClosed.Add(this, &WaitForPopupCloseAction::OnClosed);
            screens->OnSectionExited.Add(this, &WaitForPopupCloseAction::OnClosed);
        }
    }
    void TidyUp() override {
        if (SceneTransitionManager* screens = Screens()) {
            screens->OnPopupClosed.RemoveAll(this);
            screens->OnSectionExited.RemoveAll(this);
        }
    }

private:
    void OnClosed(PopupType type) {
        if (type == m_popupType) {
            Finished();
        }
    }

    PopupType m_popupType;
};

/// Ends at the next raising of one event of a manager, or when a test on it holds.
template <class Owner, class... Args>
class WaitForEventAction final : public TutorialAction {
public:
    using EventOf = Event<Args...>& (*)(Owner&);
    using Test = bool (*)(Owner&);

    WaitForEventAction(EventOf event, Test test, bool testAtStart)
        : m_event(event), m_test(test), m_testAtStart(testAtStart) {}

    void Perform() override {
        Owner* owner = Manager<Owner>();
        if (!owner) {
            return;
        }
        m_owner = owner->Token();
        m_event(*owner).Add(this, [this](Args...) { Check(); });
        if (m_testAtStart) {
            Check();
        }
    }
    void TidyUp() override {
        if (Owner* owner = Manager<Owner>()) {
            m_event(*owner).RemoveAll(this);
        }
    }

private:
    void Check() {
        Owner* owner = Manager<Owner>();
        if (owner && (!m_test || m_test(*owner))) {
            Finished();
        }
    }

    EventOf m_event;
    Test m_test;
    bool m_testAtStart;
    LifeToken m_owner;
};

class WaitForEnvironmentAction final : public TutorialAction {
public:
    explicit WaitForEnvironmentAction(int index) : m_environmentIndex(index) {}

    void Perform() override {
        if (const auto environment = EnvironmentManager::Instance()) {
            environment->OnEnvironmentIndexChanged.Add(this, &WaitForEnvironmentAction::Check);
        }
        Check();
    }
    void TidyUp() override {
        if (const auto environment = EnvironmentManager::Instance()) {
            environment->OnEnvironmentIndexChanged.RemoveAll(this);
        }
    }

private:
    void Check() {
        if (EnvironmentManager::CurrentEnvironmentIndex() == m_environmentIndex) {
            Finished();
        }
    }

    int m_environmentIndex;
};

// --- Waits that look each frame ---

/// Ends once a test holds, looked at each frame.
class WaitUntilAction final : public TutorialCoroutineAction {
public:
    using Test = std::function<bool()>;

    WaitUntilAction(Test test, bool extraFrame) : m_test(std::move(test)), m_extraFrame(extraFrame) {}

private:
    engine::Routine PerformRoutine() override {
        co_await engine::Until(m_test);
        if (m_extraFrame) {
            co_await engine::NextFrame();
        }
    }

    Test m_test;
    bool m_extraFrame;
};

class WaitForSecondsAction final : public TutorialCoroutineAction {
public:
    explicit WaitForSecondsAction(float duration) : m_duration(duration) {}

private:
    engine::Routine PerformRoutine() override { co_await engine::Seconds(m_duration); }

    float m_duration;
};

class WaitForConditionAction final : public TutorialCoroutineAction {
public:
    explicit WaitForConditionAction(std::unique_ptr<TutorialCondition> condition) : m_condition(std::move(condition)) {}

private:
    engine::Routine PerformRoutine() override {
        // Without a condition (its kind is unknown) the wait has nothing to wait for.
        if (TutorialCondition* condition = m_condition.get()) {
            co_await engine::Until([condition] { return condition->IsConditionMet(); });
        }
    }

    std::unique_ptr<TutorialCondition> m_condition;
};

/// The hub of PvP or of the event, taken again each frame: a wait for one of its pages or tabs has to outlast a hub
/// that is closed and opened again, and must not read one that has gone.
template <class Hub>
Hub* HubOnTop() {
    return CurrentPopup<Hub>();
}

bool IsPvPHub() {
    PVPHubPopupNew* hub = CurrentPopup<PVPHubPopupNew>();
    return hub && !dynamic_cast<EventHubPopup*>(hub);
}

template <class Tab>
RaiderPicker* PickerOfRaidingTab(PVPHubPopupNew* hub) {
    const PVPHubPopupNew::Tab* tab = hub ? hub->GetTab(PVPHubPopupNew::TabType::Raiding) : nullptr;
    auto* content = tab ? dynamic_cast<Tab*>(tab->Content.Get()) : nullptr;
    return content ? content->GetRaiderPicker() : nullptr;
}

class ScrollMonsterCollectionAction final : public TutorialCoroutineAction {
public:
    explicit ScrollMonsterCollectionAction(std::string target) : m_targetId(std::move(target)) {}

private:
    // The collection is held weakly: it may close during the scroll, and then the step ends at once with input free.
    engine::Routine PerformRoutine() override {
        engine::Ref<MonsterCollectionPopup> collection;
        while (!(collection = CurrentPopup<MonsterCollectionPopup>())) {
            co_await engine::NextFrame();
        }
        TutorialVisualTarget* target = TutorialTargets::GetTarget(m_targetId);
        if (!target) {
            co_return;
        }
        collection->SetLerpTarget(target->GetNode().GetComponent<engine::RectTransform>());
        m_scroll = collection->StartRoutine(collection->PerformNUFLerp(0.5F));
        co_await engine::Until([this, collection] { return !collection || !m_scroll.IsRunning(); });
        OnStopped();
    }

    void OnStopped() override {
        std::exchange(m_scroll, {}).Stop();
        // The scroll keeps input off while it runs; a scroll cut short must not leave it off.
        if (const auto input = ManagerCollection::Get<InputManager>()) {
            input->EnableSystem(InputBlockFlags::MonsterCollectionAnim);
        }
    }

    std::string m_targetId;
    engine::RoutineHandle m_scroll;
};

// --- Game state ---

class UnlockGameAreaAction final : public InstantTutorialAction {
public:
    UnlockGameAreaAction(GameAreas area, int kind) : m_gameArea(area), m_kind(kind) {}

private:
    void PerformInstant() override {
        GameAreaManager* areas = Manager<GameAreaManager>();
        if (!areas) {
            return;
        }
        switch (m_kind) {
        case 0: areas->UnlockArea(m_gameArea); break;
        case 1: areas->LockArea(m_gameArea); break;
        case 2: areas->CTAArea(m_gameArea, true); break;
        default: areas->CTAArea(m_gameArea, false); break;
        }
    }

    GameAreas m_gameArea;
    int m_kind;
};

/// One call on one manager, with nothing to keep.
template <class Owner>
class CallAction final : public InstantTutorialAction {
public:
    using Call = std::function<void(Owner&)>;

    explicit CallAction(Call call) : m_call(std::move(call)) {}

private:
    void PerformInstant() override {
        if (Owner* owner = Manager<Owner>()) {
            m_call(*owner);
        }
    }

    Call m_call;
};

class OfferAction final : public InstantTutorialAction {
public:
    explicit OfferAction(std::function<void(LimitedTimeOfferManager&)> call) : m_call(std::move(call)) {}

private:
    void PerformInstant() override {
        if (LimitedTimeOfferManager* offers = Offers()) {
            m_call(*offers);
        }
    }

    std::function<void(LimitedTimeOfferManager&)> m_call;
};

class ForceNextRaidAction final : public InstantTutorialAction {
public:
    ForceNextRaidAction(int raidIndex, int environmentIndex, bool autoStart)
        : m_raidIndex(raidIndex), m_environmentIndex(environmentIndex), m_autoStart(autoStart) {}

private:
    void PerformInstant() override {
        const auto audits = AuditManager::Instance();
        if (!audits) {
            return;
        }
        audits->ForceSetNextAuditEnvironment(m_environmentIndex);
        audits->ForceSetAuditIndexForEnvironment(m_environmentIndex, m_raidIndex);
        if (m_autoStart) {
            audits->StartAudit();
        }
    }

    int m_raidIndex;
    int m_environmentIndex;
    bool m_autoStart;
};

class GiveChestRewardAction final : public InstantTutorialAction {
public:
    explicit GiveChestRewardAction(std::string chest) : m_chestID(std::move(chest)) {}

private:
    // The chest's row is only read: making the chest would throw away what it holds for the player.
    void PerformInstant() override {
        ChestManager* chests = Manager<ChestManager>();
        RewardManager* rewards = Manager<RewardManager>();
        const auto definition = chests ? chests->GetChestDefinition(m_chestID) : nullptr;
        if (!definition || !rewards) {
            ZVKLog::Warning("Chest doesn't exist! {0}", m_chestID);
            return;
        }
        if (const auto contents =
                rewards->CreateRewardContents(definition->RewardID(), MultiplierTypes::All, nullptr)) {
            rewards->ApplyRewardContents(*contents, EconomyTracking::Context::NUF);
        }
    }

    std::string m_chestID;
};

class SetMinimumCurrencyAction final : public InstantTutorialAction {
public:
    SetMinimumCurrencyAction(int currency, double amount) : m_currencyType(currency), m_minimumAmount(amount) {}

private:
    void PerformInstant() override {
        if (m_currencyType < 0 || m_currencyType > 5) {
            ZVKLog::Error("Can not get wallet for type {0}", ToString(static_cast<Currency>(m_currencyType)));
            return;
        }
        if (const auto profile = Profile::Instance()) {
            Wallet& wallet = profile->GetWallet(static_cast<Currency>(m_currencyType));
            if (m_minimumAmount > wallet.Value()) {
                wallet.Set(m_minimumAmount);
            }
        }
    }

    int m_currencyType;
    double m_minimumAmount;
};

class GiveMinimumCurrencyForNextRelic final : public InstantTutorialAction {
    void PerformInstant() override {
        ArtifactManager* relics = Manager<ArtifactManager>();
        const auto profile = Profile::Instance();
        if (!relics || !profile) {
            return;
        }
        Wallet& wallet = profile->GetWallet(Currency::PrestigeCurrency);
        const double price = relics->NextArtifactCost();
        if (wallet.Value() < price) {
            wallet.Set(price);
        }
    }
};

class ReviveAllCharactersAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (CharacterManager* characters = Manager<CharacterManager>()) {
            for (const auto& defender : characters->GetOwnedDefenders()) {
                defender->Revive();
            }
        }
    }
};

class ManualSaveAction final : public InstantTutorialAction {
public:
    explicit ManualSaveAction(std::string id) : m_tutorialId(std::move(id)) {}

private:
    void PerformInstant() override {
        if (TutorialManager* manager = Manager<TutorialManager>()) {
            manager->MarkAndSaveCompleted(m_tutorialId);
        }
    }

    std::string m_tutorialId;
};

template <class Do>
class EventRaidAction final : public InstantTutorialAction {
public:
    explicit EventRaidAction(Do action) : m_action(std::move(action)) {}

private:
    void PerformInstant() override {
        if (PVEEventRaidManager* events = EventRaids()) {
            m_action(*events);
        }
    }

    Do m_action;
};

template <class Do>
std::unique_ptr<TutorialAction> OnEventRaids(Do action) {
    return std::make_unique<EventRaidAction<Do>>(std::move(action));
}

// --- Screens ---

class OpenPopupAction final : public InstantTutorialAction {
public:
    explicit OpenPopupAction(PopupType type) : m_popupType(type) {}

private:
    void PerformInstant() override {
        if (SceneTransitionManager* screens = Screens()) {
            screens->ShowPopup(m_popupType);
        }
    }

    PopupType m_popupType;
};

class ClosePopupAction final : public InstantTutorialAction {
public:
    explicit ClosePopupAction(PopupType type) : m_popupType(type) {}

private:
    void PerformInstant() override {
        if (SceneTransitionManager* screens = Screens()) {
            screens->ClosePopupOrSection(m_popupType);
        }
    }

    PopupType m_popupType;
};

class ShowLimitedTimeOfferPopupAction final : public InstantTutorialAction {
    void PerformInstant() override {
        if (LimitedTimeOfferManager* offers = Offers()) {
            offers->StartRoutine(offers->DisplayLimitedTimeOfferPopupsRoutine(LimitedTimeOfferPopup::Origin::NUFpopup));
        }
    }
};

class OpenEventHubPaginatedPopupAction final : public InstantTutorialAction {
    void PerformInstant() override {
        EventHubPopup* hub = CurrentPopup<EventHubPopup>();
        const PVPHubPopupNew::Tab* tab = hub ? hub->GetTab(PVPHubPopupNew::TabType::Raiding) : nullptr;
        if (auto* raiding = tab ? dynamic_cast<EventHubRaidingTab*>(tab->Content.Get()) : nullptr) {
            raiding->TogglePaginatedPopup(true);
        }
    }
};

template <class Do>
class PrestigeScreenAction final : public InstantTutorialAction {
public:
    explicit PrestigeScreenAction(Do action) : m_action(std::move(action)) {}

private:
    void PerformInstant() override {
        if (PrestigeMenuScreen* screen = CurrentPopup<PrestigeMenuScreen>()) {
            m_action(*screen);
        }
    }

    Do m_action;
};

template <class Do>
std::unique_ptr<TutorialAction> OnPrestigeScreen(Do action) {
    return std::make_unique<PrestigeScreenAction<Do>>(std::move(action));
}

class ForceRefreshCanvasesAction final : public InstantTutorialAction {
    // The layouts settle before every frame is drawn, which is as soon as anything can see them.
    void PerformInstant() override {}
};

// --- Hooks, analytics and logs ---

class TriggerCodeFromTutorial final : public TutorialCoroutineAction {
public:
    explicit TriggerCodeFromTutorial(std::string id) : m_id(std::move(id)) {}

private:
    engine::Routine PerformRoutine() override {
        if (TutorialManager* manager = Manager<TutorialManager>()) {
            manager->CallTutorialCodeCallbacks(m_id);
        }
        co_await engine::NextFrame();
    }

    std::string m_id;
};

class TriggerEventAnalytics final : public TutorialCoroutineAction {
public:
    explicit TriggerEventAnalytics(std::string id) : m_id(std::move(id)) {}

private:
    engine::Routine PerformRoutine() override {
        if (!m_id.empty()) {
            Vorlan::Analytics::Send(Vorlan::Analytics::Event(m_id));
        }
        co_await engine::NextFrame();
    }

    std::string m_id;
};

class TrackProgressAction final : public InstantTutorialAction {
public:
    TrackProgressAction() : m_index(NextIndex()++) {}

    /// Numbered across all tutorials in the order in which they are built.
    static int& NextIndex() {
        static int next = 1;
        return next;
    }

private:
    void PerformInstant() override {
        const TutorialManager* manager = Manager<TutorialManager>();
        const Tutorial* active = manager ? manager->ActiveTutorial() : nullptr;
        if (!active || active->TutorialId() == "FIRST_TIME_OFFER") {
            return;
        }
        Tracking::SendFunnelEvent(FunnelData::FunnelType::NUF, m_index, 0, active->TutorialId(), -1);
    }

    int m_index;
};

template <class T, class... Args>
std::unique_ptr<TutorialAction> Make(Args&&... arguments) {
    return std::make_unique<T>(std::forward<Args>(arguments)...);
}

std::unique_ptr<TutorialAction> Until(std::function<bool()> test, bool extraFrame = false) {
    return std::make_unique<WaitUntilAction>(std::move(test), extraFrame);
}

} // namespace

std::unique_ptr<TutorialAction> TutorialActionFactory::CreateCondition(const TutorialActionData& data) {
    using T = TutorialActionTypes;
    const TutorialParameters p(data.Parameters, data.TypeText);
    switch (static_cast<T>(data.ActionType)) {
    case T::DebugLog: return Make<DebugLogAction>(p.Text(0));
    case T::TutorialMessage:
        return Make<TutorialMessageAction>(
            TutorialSpeechData{p.Text(0), p.Text(1), p.Text(2), p.Count() > 3 ? p.Text(3) : std::string("Null")});
    case T::RequestPushIOS: return Make<TutorialPushPermissionAction>();
    case T::UnlockGameArea: return Make<UnlockGameAreaAction>(p.Enum<GameAreas>(0), 0);
    case T::LockGameArea: return Make<UnlockGameAreaAction>(p.Enum<GameAreas>(0), 1);
    case T::CTAGameArea: return Make<UnlockGameAreaAction>(p.Enum<GameAreas>(0), 2);
    case T::ClearCTAGameArea: return Make<UnlockGameAreaAction>(p.Enum<GameAreas>(0), 3);
    case T::Darkenate: return Make<TutorialDarkenateAction>(p.Text(0), p.Count() > 1 ? p.Text(1) : std::string());
    case T::HideDarkenator: return Make<TutorialHideDarkenatorAction>();
    case T::WaitForPopup: return Make<WaitForPopupAction>(p.Enum<PopupType>(0));
    case T::AwardFreeSpin:
        return Make<CallAction<SuperChargerManager>>([](SuperChargerManager& wheel) { wheel.AwardFreeSpin(); });
    case T::WaitForSuperchargerSpin:
        return Make<WaitForEventAction<SuperChargerManager>>(
            [](SuperChargerManager& wheel) -> Event<>& { return wheel.OnMultiplierChanged; }, nullptr, false);
    case T::WaitForSuperchargerRolled:
        return Make<WaitForEventAction<SuperChargerManager>>(
            [](SuperChargerManager& wheel) -> Event<>& { return wheel.OnMultiplierRolled; }, nullptr, false);
    case T::WaitForPopupClosed: return Make<WaitForPopupCloseAction>(p.Enum<PopupType>(0));
    case T::ForceNextRaid: return Make<ForceNextRaidAction>(p.Integer(0), p.Integer(1), p.Boolean(2));
    case T::MarkAndSaveTutorial: return Make<ManualSaveAction>(p.Text(0));
    case T::OpenPopup: return Make<OpenPopupAction>(p.Enum<PopupType>(0));
    case T::NavigateDungeonTo: return MakeNavigateDungeonTo(p.Integer(0), p.Integer(1));
    case T::ForceNextFreeChest: {
        std::string chest = p.Text(0);
        return Make<CallAction<FreeChestManager>>([chest](FreeChestManager& free) {
            free.ForceNextFreeChest(chest);
            free.SetChestAvailable();
        });
    }
    case T::ForceNextIVISpinMultiplier: {
        const int multiplier = p.Integer(0);
        return Make<CallAction<SuperChargerManager>>(
            [multiplier](SuperChargerManager& wheel) { wheel.ForceNextMultiplierValue(multiplier); });
    }
    case T::NUFPrestigeStart: return MakeNUFPrestigeStart();
    case T::StartFirstTimeOffer:
        return Make<OfferAction>([](LimitedTimeOfferManager& offers) { offers.ActivateFirstTimeOffer(); });
    case T::ResetUpgradeCounter:
        return Make<CallAction<TutorialManager>>([](TutorialManager& manager) { manager.Stats().ResetCount(); });
    case T::WaitForSeconds: return Make<WaitForSecondsAction>(p.Single(0));
    case T::NUFPrestigePerform: return MakeNUFPrestigePerform();
    case T::ClosePopup: return Make<ClosePopupAction>(p.Enum<PopupType>(0));
    case T::ScrollMonsterCollection: return Make<ScrollMonsterCollectionAction>(p.Text(0));
    case T::WaitForMonsterSelectionAnimation:
        static_cast<void>(p.Boolean(0));
        return Until([] { return CurrentPopup<CollectableInfoPopup>() != nullptr; });
    case T::WaitForMonsterLevelUp:
        return Make<WaitForEventAction<CharacterManager, Defender&, int>>(
            [](CharacterManager& characters) -> Event<Defender&, int>& { return characters.OnDefenderPurchased; },
            nullptr, false);
    case T::WaitForPrestigeState: return MakeWaitForPrestigeState(p.Integer(0), p.Boolean(1));
    case T::LimitInteraction: return Make<TutorialOverrideInteractionAction>(p.Text(0));
    case T::RestoreInteraction: return Make<TutorialRestoreInteractionAction>();
    case T::WaitForDefenderPicker: {
        const auto state = p.Enum<DefenderSelection::DefenderState>(0);
        return Until([state] {
            EnvironmentUI* ui = EnvironmentManager::UI();
            return (ui ? ui->ActiveDefenderState() : DefenderSelection::DefenderState::Hidden) == state;
        });
    }
    case T::FingerElement: return Make<FingerElementAction>(p.Enum<FingerDirection>(0), p.Text(1));
    case T::HideFinger: return Make<HideFingerAction>();
    case T::WaitForCondition: {
        const std::vector<std::string> pieces = SplitConditionParameters(p.Text(1));
        // The inner kind may be named, as the other kinds are.
        const auto named = TutorialKindNumber(p.Text(0), false);
        const int kind = named ? *named : p.Integer(0);
        return Make<WaitForConditionAction>(TutorialConditionFactory::CreateCondition(kind, pieces));
    }
    case T::NUFForceRaidTapToWin: return MakeNUFForceRaidTapToWin(p.Integer(0), p.Integer(1), p.Single(2));
    case T::WaitForEnvironment: return Make<WaitForEnvironmentAction>(p.Integer(0));
    case T::HidePrestigeBack: return OnPrestigeScreen([](PrestigeMenuScreen& screen) { screen.HideBackButton(); });
    case T::WaitForRelics: {
        const int count = p.Integer(0);
        return Until([count] {
            const ArtifactManager* relics = Manager<ArtifactManager>();
            return relics && static_cast<int>(relics->OwnedArtifacts().size()) >= count;
        });
    }
    case T::WaitForPVPHubPage: {
        const auto page = p.Enum<PVPHubPopupNew::PageType>(0);
        return Until(
            [page] {
                const PVPHubPopupNew* hub = IsPvPHub() ? CurrentPopup<PVPHubPopupNew>() : nullptr;
                return hub && hub->CurrentPage() && hub->CurrentPageType() == page;
            },
            true);
    }
    case T::ReviveAllCharacters: return Make<ReviveAllCharactersAction>();
    case T::WaitForAssignedAttackers:
        return Until([] {
            RaiderPicker* picker =
                IsPvPHub() ? PickerOfRaidingTab<PVPHubRaidingTab>(CurrentPopup<PVPHubPopupNew>()) : nullptr;
            return picker && !picker->PickedRaiders().empty();
        });
    case T::Coroutine: return Make<CoroutineAction>(p.Integer(0));
    case T::TrackProgress: return Make<TrackProgressAction>();
    case T::ForceRefreshCanvases: return Make<ForceRefreshCanvasesAction>();
    case T::WaitForPrestige:
        return Make<WaitForEventAction<PrestigeManager>>(
            [](PrestigeManager& prestige) -> Event<>& { return prestige.OnPrestigeDataPass; }, nullptr, false);
    case T::WaitForNUFPrestigeFinish: return MakeWaitForNUFPrestigeFinish();
    case T::ForceCloudSave: return Make<StubTutorialAction>();
    case T::GiveChestReward: return Make<GiveChestRewardAction>(p.Text(0));
    case T::WaitForPVPDefenseOpen:
        return Until(
            [] {
                const auto ui = UserInterfaceManager::Instance();
                const auto* setup = ui ? ui->GetPVPDefenseSetupUI() : nullptr;
                return setup && setup->IsActiveAndEnabled();
            },
            true);
    case T::WaitForPVPDefenseSetup:
        return Make<WaitForEventAction<DefenseSetupManager, Defender*, int, int>>(
            [](DefenseSetupManager& setups) -> Event<Defender*, int, int>& { return setups.OnDefenderAssigned; },
            [](DefenseSetupManager& setups) {
                const DefenseSetup* setup = setups.GetCurrentDefenseSetup();
                return setup && setup->CharactersCount() > 0;
            },
            false);
    case T::ShowLimitedTimeOfferPopup: return Make<ShowLimitedTimeOfferPopupAction>();
    case T::SetMinimumCurrency: return Make<SetMinimumCurrencyAction>(p.Integer(0), p.Double(1));
    case T::GiveMinimumCurrencyForNextRelic: return Make<GiveMinimumCurrencyForNextRelic>();
    case T::CancelPrestige: return OnPrestigeScreen([](PrestigeMenuScreen& screen) { screen.CancelPrestige(); });
    case T::PostponeAudits:
        return Make<CallAction<RaidManager>>([](RaidManager& raids) { raids.PostponeActiveRaids(true); });
    case T::EnableBackButtonOverride: return Make<TutorialAllowBackButtonOverride>(p.Boolean(0));
    case T::WaitForSchoolRankOpen:
        return Until(
            [] {
                const auto ranks = SchoolRankManager::Instance();
                const engine::Node* tab = ranks ? ranks->SchoolRankTab() : nullptr;
                return tab && tab->IsActive();
            },
            true);
    case T::TriggerCodeFromTutorial: return Make<TriggerCodeFromTutorial>(p.Text(0));
    case T::TriggerEventAnalytics: return Make<TriggerEventAnalytics>(p.Text(0));
    case T::StartPetOffer: return Make<OfferAction>([](LimitedTimeOfferManager& offers) { offers.ActivatePetOffer(); });
    case T::WaitForEventHubPage: {
        const auto page = p.Enum<PVPHubPopupNew::PageType>(0);
        return Until(
            [page] {
                const EventHubPopup* hub = CurrentPopup<EventHubPopup>();
                return hub && hub->CurrentPage() && hub->CurrentPageType() == page;
            },
            true);
    }
    case T::WaitForEventHubTab: {
        const auto tab = p.Enum<PVPHubPopupNew::TabType>(0);
        return Until(
            [tab] {
                const EventHubPopup* hub = CurrentPopup<EventHubPopup>();
                return hub && hub->CurrentPage() && hub->CurrentPageType() == PVPHubPopupNew::PageType::Main &&
                       hub->CurrentTabType() == tab;
            },
            true);
    }
    case T::WaitForAssignedAttackersEvent:
        return Until([] {
            RaiderPicker* picker = PickerOfRaidingTab<EventHubRaidingTab>(CurrentPopup<EventHubPopup>());
            return picker && !picker->PickedRaiders().empty();
        });
    case T::NavigateEventDungeonTo: return MakeNavigateEventDungeonTo(p.Integer(0));
    case T::WaitForEventRewardsLadderOpenAction:
        return Until([] {
            // With no ladder tab to look at there is nothing to wait for.
            const EventHubPopup* hub = CurrentPopup<EventHubPopup>();
            const PVPHubPopupNew::Tab* tab = hub ? hub->GetTab(PVPHubPopupNew::TabType::PayGrades) : nullptr;
            return !tab || !tab->Content || tab->Content->IsVisible();
        });
    case T::WaitUntilEventDeadMastersCountIsAction: {
        const int value = p.Integer(0);
        return Until([value] {
            const PVEEventRaidManager* events = EventRaids();
            return events && static_cast<int>(events->DeadCharacterIDs().size()) <= value;
        });
    }
    case T::ForceRozoruradiSetup: {
        std::string setup = p.Text(0);
        return OnEventRaids([setup](PVEEventRaidManager& events) {
            ZVKLog::Warning("Happening");
            events.SetForcedSetupID(setup);
        });
    }
    case T::ToggleRaidPause: {
        const bool pausing = p.Boolean(0);
        return Make<CallAction<RaidManager>>([pausing](RaidManager& raids) { raids.SetPause(pausing); });
    }
    case T::EventFreeContinue:
        return OnEventRaids([](PVEEventRaidManager& events) { events.GiveFreeContinueCoupon(); });
    case T::EventFreeEntry: return OnEventRaids([](PVEEventRaidManager& events) { events.ResetTimestamp(); });
    case T::EventFreeReviveAll:
        return OnEventRaids([](PVEEventRaidManager& events) { events.GiveFreeReviveAllCoupon(); });
    case T::EventHubOpenPaginatedPopup: return Make<OpenEventHubPaginatedPopupAction>();
    case T::Comment: return Make<StubTutorialAction>();
    }
    ZVKLog::Error("Missing mapping for Tutorial Action Type: {0} in TutorialActionFactory", data.ActionType);
    return nullptr;
}

std::vector<std::string> SplitConditionParameters(std::string_view joined) {
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t bar = joined.find('|', from);
        pieces.emplace_back(joined.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) {
            return pieces;
        }
        from = bar + 1;
    }
}

const std::string& TutorialParameters::Text(std::size_t index) const {
    if (index >= m_parameters.size()) {
        Fail(index, "a parameter");
    }
    return m_parameters[index];
}

int TutorialParameters::Integer(std::size_t index) const {
    std::string_view text = Text(index);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        Fail(index, "a whole number");
    }
    return value;
}

double TutorialParameters::Double(std::size_t index) const {
    const std::string& text = Text(index);
    double value = 0;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value, std::chars_format::general);
    // Only finite numbers: "nan" and "inf" would make amounts and times that mean nothing.
    if (error != std::errc{} || end != text.data() + text.size() || begin == end || !std::isfinite(value)) {
        Fail(index, "a number");
    }
    return value;
}

float TutorialParameters::Single(std::size_t index) const {
    const double value = Double(index);
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        Fail(index, "a number");
    }
    return static_cast<float>(value);
}

bool TutorialParameters::Boolean(std::size_t index) const {
    std::string text = Text(index);
    for (char& letter : text) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    if (text == "true") {
        return true;
    }
    if (text != "false") {
        Fail(index, "True or False");
    }
    return false;
}

void TutorialParameters::Fail(std::size_t index, std::string_view expected) const {
    throw std::invalid_argument(Format("{0} needs {1} as its parameter {2}", m_kind, expected, index + 1));
}

} // namespace vusk::game
