// The steps that open and close screens and work on the one that is open: the collection's scroll, the prestige screen,
// the offers' popups and the event hub's pages of rules.
#include "game/tutorial/TutorialStepKinds.h"

#include "engine/Global.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/routine/Routine.h"
#include "game/collectables/monsters/MonsterCollectionPopup.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/events/views/EventHubPopup.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/InputManager.h"

namespace vusk::game {

namespace {

using tutorial::CurrentPopup;
using tutorial::Make;
using tutorial::Offers;
using tutorial::Screens;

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

/// Lays out now what waits to be laid out, so that the steps that follow in the same frame measure the screen as it
/// will be drawn.
class ForceRefreshCanvasesAction final : public InstantTutorialAction {
    void PerformInstant() override { engine::Global<engine::CanvasSystem>().Update(); }
};

} // namespace

std::unique_ptr<TutorialAction> MakeScreenStep(TutorialActionTypes type, const TutorialParameters& p) {
    using T = TutorialActionTypes;
    switch (type) {
    case T::OpenPopup: return Make<OpenPopupAction>(p.Enum<PopupType>(0));
    case T::ClosePopup: return Make<ClosePopupAction>(p.Enum<PopupType>(0));
    case T::ScrollMonsterCollection: return Make<ScrollMonsterCollectionAction>(p.Text(0));
    case T::HidePrestigeBack: return OnPrestigeScreen([](PrestigeMenuScreen& screen) { screen.HideBackButton(); });
    case T::ForceRefreshCanvases: return Make<ForceRefreshCanvasesAction>();
    case T::ShowLimitedTimeOfferPopup: return Make<ShowLimitedTimeOfferPopupAction>();
    case T::CancelPrestige: return OnPrestigeScreen([](PrestigeMenuScreen& screen) { screen.CancelPrestige(); });
    case T::EventHubOpenPaginatedPopup: return Make<OpenEventHubPaginatedPopupAction>();
    default: return nullptr;
    }
}

} // namespace vusk::game
