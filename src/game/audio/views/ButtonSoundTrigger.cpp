/*
 * Turns a press and a release into sound requests, taken either from a button's events or from the
 * node's own pointer events. OnCreate settles which, by whether it finds a button.
 */
#include "game/audio/views/ButtonSoundTrigger.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

void ButtonSoundTrigger::Describe(engine::Type<ButtonSoundTrigger>& type) {
    type.Field("button", &ButtonSoundTrigger::m_button)
        .Field("pressSound", &ButtonSoundTrigger::m_pressSound)
        .Field("releaseSound", &ButtonSoundTrigger::m_releaseSound)
        .Field("alwaysPlay", &ButtonSoundTrigger::m_alwaysPlay);
}

void ButtonSoundTrigger::OnCreate() {
    if (!m_button) {
        m_button = GetComponent<ZVKButton>();
    }
    if (m_button) {
        // The lambdas go through the virtual methods, so an override in a derived class is heard
        // here as well.
        m_button->OnButtonPressed.Add(this, [this] { PlayButtonPressedSound(); });
        m_button->OnButtonReleased.Add(this, [this] { PlayButtonReleasedSound(); });
    }
}

void ButtonSoundTrigger::OnPointerDown(const engine::PointerEvent&) {
    // With a button the pointer is ignored, as one press would otherwise sound twice.
    if (!m_button) {
        PlayButtonPressedSound();
    }
}

void ButtonSoundTrigger::OnPointerUp(const engine::PointerEvent&) {
    if (!m_button) {
        PlayButtonReleasedSound();
    }
}

void ButtonSoundTrigger::PlayButtonPressedSound() {
    Play(m_pressSound);
}

void ButtonSoundTrigger::PlayButtonReleasedSound() {
    Play(m_releaseSound);
}

void ButtonSoundTrigger::Play(SFXAudioKey key) const {
    // Without a SoundManager the request is dropped silently.
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key, {.alwaysPlay = m_alwaysPlay});
    }
}

} // namespace vusk::game
