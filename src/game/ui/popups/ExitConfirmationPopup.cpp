#include "game/ui/popups/ExitConfirmationPopup.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/ui/InputManager.h"

namespace vusk::game {
namespace {

/// Outlives the popup, so that the exit flow can read it after the popup has gone.
struct LastAnswer {
    ExitConfirmationPopup::Result result = ExitConfirmationPopup::Result::None;
};

} // namespace

void ExitConfirmationPopup::Describe(engine::Type<ExitConfirmationPopup>& type) {
    type.Base<Popup>()
        .Field("exitHitArea", &ExitConfirmationPopup::m_exitHitArea)
        .Field("confirmHitArea", &ExitConfirmationPopup::m_confirmHitArea)
        .Action("OnConfirm", &ExitConfirmationPopup::OnConfirm)
        .Action("OnCancel", &ExitConfirmationPopup::OnCancel);
}

ExitConfirmationPopup::Result ExitConfirmationPopup::PopupResult() {
    return engine::Global<LastAnswer>().result;
}

void ExitConfirmationPopup::OnStart() {
    engine::Global<LastAnswer>().result = Result::None;
    if (const auto input = ManagerCollection::Get<InputManager>()) {
        input->DisableSystem(InputBlockFlags::ExitConfirmation);
        input->ForceEnabled();
        m_holdsInput = true;
    }
    RegisterHitAreas();
}

/// A popup that comes up over the question, as the welcome back does for a player who left just as it was asked, is
/// drawn over it and takes the taps: the question's buttons alone would leave that popup's deaf, and themselves out of
/// reach under it. They are its only ones again once it is back on top.
void ExitConfirmationPopup::OnPopupUnfocused() {
    DeregisterHitAreas();
}

void ExitConfirmationPopup::OnPopupFocused() {
    if (!m_answered) {
        RegisterHitAreas();
    }
}

void ExitConfirmationPopup::OnEnable() {
    if (!std::exchange(m_knowsTutorial, true)) {
        for (TutorialViewReferences* tutorial : engine::Scenes::FindComponents<TutorialViewReferences>()) {
            for (engine::Canvas* canvas : tutorial->GetNode().GetComponentsInChildren<engine::Canvas>()) {
                if (canvas->IsEnabled()) {
                    canvas->SetEnabled(false);
                    m_canvases.emplace_back(canvas);
                }
            }
        }
    }
}

void ExitConfirmationPopup::OnDisable() {
    for (const engine::Ref<engine::Canvas>& canvas : m_canvases) {
        if (canvas) {
            canvas->SetEnabled(true);
        }
    }
}

/// The stack may take the popup away without asking it, when a section opens or the screen changes.
void ExitConfirmationPopup::OnDestroy() {
    ReleaseInput();
    DeregisterHitAreas();
}

void ExitConfirmationPopup::OnConfirm() {
    Answer(Result::Confirm);
}

void ExitConfirmationPopup::OnCancel() {
    Answer(Result::Cancel);
}

/// The first answer holds: a tap or a back press while the popup shrinks away changes nothing.
void ExitConfirmationPopup::Answer(Result result) {
    if (m_answered) {
        return;
    }
    m_answered = true;
    ReleaseInput();
    engine::Global<LastAnswer>().result = result;
    Close();
}

/// A popup can come up over the question while it asks, as a raid's summary does; the question lies over everything
/// all the same, so it is answered from under it and goes from under it. Left in the stack, it would come back to the
/// top answered, and deaf to the back key.
void ExitConfirmationPopup::Close() {
    DeregisterHitAreas();
    if (CanClose()) {
        Popup::Close();
    } else {
        CloseNow();
    }
}

bool ExitConfirmationPopup::BackPressed() {
    OnCancel();
    return true;
}

void ExitConfirmationPopup::ReleaseInput() {
    if (std::exchange(m_holdsInput, false)) {
        if (const auto input = ManagerCollection::Get<InputManager>()) {
            input->EnableSystem(InputBlockFlags::ExitConfirmation);
        }
    }
}

void ExitConfirmationPopup::RegisterHitAreas() {
    if (std::exchange(m_hitAreaRegistered, true)) {
        return;
    }
    HitAreaRegistry& registry = HitAreaRegistry::Instance();
    for (const engine::Ref<HitArea>& area : {m_exitHitArea, m_confirmHitArea}) {
        if (area) {
            registry.RegisterOverrideHitArea(*area);
        }
    }
}

void ExitConfirmationPopup::DeregisterHitAreas() {
    if (!std::exchange(m_hitAreaRegistered, false)) {
        return;
    }
    HitAreaRegistry& registry = HitAreaRegistry::Instance();
    for (const engine::Ref<HitArea>& area : {m_exitHitArea, m_confirmHitArea}) {
        if (area) {
            registry.DeregisterOverrideHitArea(*area);
        }
    }
}

} // namespace vusk::game
