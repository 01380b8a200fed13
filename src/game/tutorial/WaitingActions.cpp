// The steps that wait: for a screen, an event of the game, a condition or a hub's page, looked at each frame.
#include "game/tutorial/TutorialStepKinds.h"

#include "engine/routine/Routine.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/views/CollectableInfoPopup.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/navigation/EnvironmentUI.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/hub/PVPHubRaidingTab.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

namespace {

using tutorial::CurrentPopup;
using tutorial::CurrentScreen;
using tutorial::EventRaids;
using tutorial::Make;
using tutorial::Manager;
using tutorial::Screens;

// --- Waits for an event ---

/// Ends when a screen of the type is shown, or is on top when the step begins; for None when nothing is open.
class WaitForPopupAction final : public TutorialAction {
public:
    explicit WaitForPopupAction(PopupType type) : m_popupType(type) {}

    // Subscribes before looking at the current screen. For a real type the opening events can
    // bring the awaited screen; for None only a closing can leave nothing open, so the closing
    // events are listened to instead.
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
        // A screen already up need not raise another event, so it is caught here; without this
        // check the step would wait for it to be opened a second time.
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
    // Heard only when waiting for None, so the closed screen's type does not matter, only the
    // screen that is current now. With two popups stacked, closing the upper one leaves the lower
    // one current and the wait goes on.
    void OnClosed(PopupType /*type*/) {
        if (CurrentScreen() == m_popupType) {
            Finished();
        }
    }

    PopupType m_popupType;
};

// Ends when a popup or section of the type closes, whatever else is still open. The start is not
// looked at: if no such screen is up, the step waits until one has been opened and closed again.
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

    // The event is picked by a plain function, so the template is not tied to one manager or
    // signature. A null test lets any raising through; testAtStart also checks when the step
    // begins, for a state that may hold already.
    WaitForEventAction(EventOf event, Test test, bool testAtStart)
        : m_event(event), m_test(test), m_testAtStart(testAtStart) {}

    void Perform() override {
        Owner* owner = Manager<Owner>();
        if (!owner) {
            return;
        }
        m_owner = owner->Token();
        // The event's arguments are dropped, since Check asks the manager for its state. The
        // handler is registered under this, which is what TidyUp removes it by.
        m_event(*owner).Add(this, [this](Args...) { Check(); });
        if (m_testAtStart) {
            Check();
        }
    }
    void TidyUp() override {
        // The manager is looked up again instead of being kept as a pointer, so one that has gone
        // by now is skipped.
        if (Owner* owner = Manager<Owner>()) {
            m_event(*owner).RemoveAll(this);
        }
    }

private:
    // A raising for which the test fails changes nothing: the subscription stays and the next
    // raising is tested afresh.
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

// Ends when the current environment, at the start or after a change, is exactly the one with the
// given index. Waiting for 3 with 2 current, a change to 4 does not end it; a later change to 3
// does.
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
        // Lets one more frame pass after the test has held, before the step ends. The test is not
        // asked again after it.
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
            // The lambda borrows a plain pointer while m_condition keeps ownership, so the
            // condition lives as long as the action.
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

// EventHubPopup derives from PVPHubPopupNew, so the base type alone does not tell the two hubs
// apart. Without the second cast a wait for a PvP page could end on the same page of the event's
// hub.
bool IsPvPHub() {
    PVPHubPopupNew* hub = CurrentPopup<PVPHubPopupNew>();
    return hub && !dynamic_cast<EventHubPopup*>(hub);
}

// Follows hub, raiding tab, content and picker, and gives null as soon as a link is missing, so
// callers may pass a null hub. Tab names the content class expected there: content of another
// class also gives null.
template <class Tab>
RaiderPicker* PickerOfRaidingTab(PVPHubPopupNew* hub) {
    const PVPHubPopupNew::Tab* tab = hub ? hub->GetTab(PVPHubPopupNew::TabType::Raiding) : nullptr;
    auto* content = tab ? dynamic_cast<Tab*>(tab->Content.Get()) : nullptr;
    return content ? content->GetRaiderPicker() : nullptr;
}

std::unique_ptr<TutorialAction> Until(std::function<bool()> test, bool extraFrame = false) {
    return std::make_unique<WaitUntilAction>(std::move(test), extraFrame);
}

} // namespace

// Parameters are read by position here, while the step is built, and captured by value; managers
// and screens are looked up inside the tests, at each look, because they may come and go while the
// step waits. A kind not listed here gives null.
std::unique_ptr<TutorialAction> MakeWaitingStep(TutorialActionTypes type, const TutorialParameters& p) {
    using T = TutorialActionTypes;
    switch (type) {
    case T::WaitForPopup: return Make<WaitForPopupAction>(p.Enum<PopupType>(0));
    case T::WaitForSuperchargerSpin:
        // With a null test and no look at the start, the next raising ends the step; a change from
        // before it began does not count.
        return Make<WaitForEventAction<SuperChargerManager>>(
            [](SuperChargerManager& wheel) -> Event<>& { return wheel.OnMultiplierChanged; }, nullptr, false);
    case T::WaitForSuperchargerRolled:
        return Make<WaitForEventAction<SuperChargerManager>>(
            [](SuperChargerManager& wheel) -> Event<>& { return wheel.OnMultiplierRolled; }, nullptr, false);
    case T::WaitForPopupClosed: return Make<WaitForPopupCloseAction>(p.Enum<PopupType>(0));
    case T::WaitForSeconds: return Make<WaitForSecondsAction>(p.Single(0));
    case T::WaitForMonsterSelectionAnimation:
        static_cast<void>(p.Boolean(0));
        return Until([] { return CurrentPopup<CollectableInfoPopup>() != nullptr; });
    case T::WaitForMonsterLevelUp:
        // The defender and the number are ignored, so a purchase of whichever defender ends the
        // step.
        return Make<WaitForEventAction<CharacterManager, Defender&, int>>(
            [](CharacterManager& characters) -> Event<Defender&, int>& { return characters.OnDefenderPurchased; },
            nullptr, false);
    case T::WaitForDefenderPicker: {
        const auto state = p.Enum<DefenderSelection::DefenderState>(0);
        return Until([state] {
            EnvironmentUI* ui = EnvironmentManager::UI();
            // Without an interface the picker counts as hidden: a wait for Hidden ends then, and a
            // wait for another state goes on.
            return (ui ? ui->ActiveDefenderState() : DefenderSelection::DefenderState::Hidden) == state;
        });
    }
    case T::WaitForCondition: {
        const std::vector<std::string> pieces = SplitConditionParameters(p.Text(1));
        // The inner kind may be named, as the other kinds are.
        const auto named = TutorialKindNumber(p.Text(0), false);
        // When TutorialKindNumber gives nothing for the text, the same parameter is read as a
        // number.
        const int kind = named ? *named : p.Integer(0);
        return Make<WaitForConditionAction>(TutorialConditionFactory::CreateCondition(kind, pieces));
    }
    case T::WaitForEnvironment: return Make<WaitForEnvironmentAction>(p.Integer(0));
    case T::WaitForRelics: {
        const int count = p.Integer(0);
        return Until([count] {
            const ArtifactManager* relics = Manager<ArtifactManager>();
            // A count of 3 is met by 3 or 5 owned. The cast keeps both sides signed, as a negative
            // count compared with an unsigned size would turn into a huge number.
            return relics && static_cast<int>(relics->OwnedArtifacts().size()) >= count;
        });
    }
    case T::WaitForPVPHubPage: {
        const auto page = p.Enum<PVPHubPopupNew::PageType>(0);
        return Until(
            [page] {
                const PVPHubPopupNew* hub = IsPvPHub() ? CurrentPopup<PVPHubPopupNew>() : nullptr;
                // CurrentPage() is checked first, so a hub with no page yet keeps the step waiting
                // whatever page type it reports.
                return hub && hub->CurrentPage() && hub->CurrentPageType() == page;
            },
            true);
    }
    case T::WaitForAssignedAttackers:
        return Until([] {
            RaiderPicker* picker =
                IsPvPHub() ? PickerOfRaidingTab<PVPHubRaidingTab>(CurrentPopup<PVPHubPopupNew>()) : nullptr;
            return picker && !picker->PickedRaiders().empty();
        });
    case T::WaitForPrestige:
        return Make<WaitForEventAction<PrestigeManager>>(
            [](PrestigeManager& prestige) -> Event<>& { return prestige.OnPrestigeDataPass; }, nullptr, false);
    case T::WaitForPVPDefenseOpen:
        return Until(
            [] {
                const auto ui = UserInterfaceManager::Instance();
                const auto* setup = ui ? ui->GetPVPDefenseSetupUI() : nullptr;
                // Finding the setup interface is not enough: it must also be active and enabled.
                return setup && setup->IsActiveAndEnabled();
            },
            true);
    case T::WaitForPVPDefenseSetup:
        return Make<WaitForEventAction<DefenseSetupManager, Defender*, int, int>>(
            [](DefenseSetupManager& setups) -> Event<Defender*, int, int>& { return setups.OnDefenderAssigned; },
            [](DefenseSetupManager& setups) {
                // Asked after each assignment, so one that leaves the current setup empty does not
                // end the step. A setup already filled at the start still needs a further
                // assignment, as the test is not run then.
                const DefenseSetup* setup = setups.GetCurrentDefenseSetup();
                return setup && setup->CharactersCount() > 0;
            },
            false);
    case T::WaitForSchoolRankOpen:
        return Until(
            [] {
                const auto ranks = SchoolRankManager::Instance();
                const engine::Node* tab = ranks ? ranks->SchoolRankTab() : nullptr;
                return tab && tab->IsActive();
            },
            true);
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
                // The tab counts only while the hub is on its Main page; on another page the wait
                // goes on even if the tab type matches.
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
    case T::WaitForEventRewardsLadderOpenAction:
        return Until([] {
            // With no ladder tab to look at there is nothing to wait for.
            const EventHubPopup* hub = CurrentPopup<EventHubPopup>();
            const PVPHubPopupNew::Tab* tab = hub ? hub->GetTab(PVPHubPopupNew::TabType::PayGrades) : nullptr;
            // A missing hub ends the wait too, unlike in the other hub waits, so the hub has to be
            // the current popup by the first look.
            if (!tab || !tab->Content) {
                Vorlan::ZVKLog::Warning("ladderTab is null! skipping");
                return true;
            }
            return tab->Content->IsVisible();
        });
    case T::WaitUntilEventDeadMastersCountIsAction: {
        const int value = p.Integer(0);
        return Until([value] {
            const PVEEventRaidManager* events = EventRaids();
            // With a value of 2 the step ends at 2, 1 or 0 dead characters. A missing manager
            // keeps it waiting rather than counting as none.
            return events && static_cast<int>(events->DeadCharacterIDs().size()) <= value;
        });
    }
    default: return nullptr;
    }
}

} // namespace vusk::game
