/*
 * Keeps one retry dialog alive across scene loads and records the player's answer in
 * RetryConfirmed. Show resets that answer only when the dialog was hidden, Retry sets it and
 * leaves the dialog open, and Back clears it and closes. Callers watch the flag and the
 * visibility; nothing here sends a request.
 */
#include "game/gameserver/RequestFailedPopup.h"

#include "engine/content/Type.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

engine::Ref<RequestFailedPopup> RequestFailedPopup::s_instance;

void RequestFailedPopup::Describe(engine::Type<RequestFailedPopup>& type) {
    type.Base<engine::Component>()
        .Field("retryButton", &RequestFailedPopup::m_retryButton)
        .Field("canvas", &RequestFailedPopup::m_canvas)
        .Action("RetryClicked", &RequestFailedPopup::RetryClicked)
        .Action("BackClicked", &RequestFailedPopup::BackClicked);
}

void RequestFailedPopup::OnCreate() {
    // A second popup is only reported; it still takes over as the instance.
    if (s_instance && s_instance.Get() != this) {
        Vorlan::ZVKLog::Error("A second instance of RequestFailedPopup was created.");
    }
    s_instance = this;
    engine::Scenes::KeepAcrossLoads(GetNode());
    Hide(false);
}

void RequestFailedPopup::OnDestroy() {
    // If a newer popup has taken over, the destruction of the older one must not clear it.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
}

void RequestFailedPopup::Init() {
    RetryConfirmed = false;
    if (auto* retry = m_retryButton.Get()) {
        retry->SetState(ButtonStates::Normal);
    }
}

bool RequestFailedPopup::IsVisible() const {
    return m_canvas && m_canvas->IsActive();
}

void RequestFailedPopup::Show() {
    // Tested before the canvas is activated; afterwards the popup would count as visible and an
    // old confirmation would survive.
    if (!IsVisible()) {
        Init();
    }
    PlaySound();
    if (auto* canvas = m_canvas.Get()) {
        canvas->SetActive(true);
    }
}

void RequestFailedPopup::Hide(bool playSound) {
    if (playSound) {
        PlaySound();
    }
    if (auto* canvas = m_canvas.Get()) {
        canvas->SetActive(false);
    }
}

void RequestFailedPopup::RetryClicked() {
    RetryConfirmed = true;
    if (auto* retry = m_retryButton.Get()) {
        retry->SetState(ButtonStates::Disabled);
    }
}

void RequestFailedPopup::BackClicked() {
    // Cleared before hiding, so a Retry pressed earlier does not outlast Back.
    RetryConfirmed = false;
    Hide(true);
}

void RequestFailedPopup::PlaySound() const {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Generic_PopupOpen);
    }
}

} // namespace vusk::game
