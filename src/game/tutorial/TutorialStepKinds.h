#pragma once

#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialLookups.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/SceneTransitionManager.h"

#include <memory>
#include <utility>

// The kinds of tutorial step come in families: what the overlay shows, what the tutorial waits for, what it does to
// raids, what it grants and unlocks, and which screens it opens or works on. Each family makes the steps of its own
// kinds from their parameters and nothing for any other kind, so that the factory asks them in turn.
namespace vusk::game {

class TutorialViewController;

std::unique_ptr<TutorialAction> MakeOverlayStep(TutorialActionTypes type, const TutorialParameters& parameters);
std::unique_ptr<TutorialAction> MakeWaitingStep(TutorialActionTypes type, const TutorialParameters& parameters);
std::unique_ptr<TutorialAction> MakeRaidStep(TutorialActionTypes type, const TutorialParameters& parameters);
std::unique_ptr<TutorialAction> MakeRewardStep(TutorialActionTypes type, const TutorialParameters& parameters);
std::unique_ptr<TutorialAction> MakeScreenStep(TutorialActionTypes type, const TutorialParameters& parameters);

namespace tutorial {

/// None before the tutorials have begun.
inline TutorialViewController* View() {
    const auto manager = ManagerCollection::Get<TutorialManager>();
    return manager ? manager->ViewController() : nullptr;
}

inline SceneTransitionManager* Screens() {
    return Manager<SceneTransitionManager>();
}

inline PopupType CurrentScreen() {
    const SceneTransitionManager* screens = Screens();
    return screens ? screens->CurrentPopupOrSectionType() : PopupType::None;
}

template <class T>
T* CurrentPopup() {
    const SceneTransitionManager* screens = Screens();
    return screens ? screens->GetCurrentPopup<T>() : nullptr;
}

template <class T, class... Args>
std::unique_ptr<TutorialAction> Make(Args&&... arguments) {
    return std::make_unique<T>(std::forward<Args>(arguments)...);
}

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

} // namespace tutorial
} // namespace vusk::game
