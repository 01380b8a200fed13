#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"
#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

class ZVKButton;

/// Gives a button its sounds: by default a click as the finger lifts, and nothing as it goes down. It listens to the
/// button on its own node unless it is given one. On a node with no such button, such as a Clickable card or an
/// UberButton, it follows the finger on its node itself.
///
/// The switch that mutes the effects sets `alwaysPlay`: its click starts as the finger lifts, a moment before the
/// switch acts, and so would be dropped while the effects are still muted. Forced, it goes through the effects'
/// mixer all the same, which keeps it silent unless the switch turns them on.
class ButtonSoundTrigger : public engine::Component, public engine::IPressHandler {
public:
    static void Describe(engine::Type<ButtonSoundTrigger>& type);

    SFXAudioKey PressSound() const { return m_pressSound; }
    void SetPressSound(SFXAudioKey sound) { m_pressSound = sound; }
    SFXAudioKey ReleaseSound() const { return m_releaseSound; }
    void SetReleaseSound(SFXAudioKey sound) { m_releaseSound = sound; }

    void OnCreate() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    virtual void PlayButtonPressedSound();
    virtual void PlayButtonReleasedSound();

private:
    void Play(SFXAudioKey key) const;

    engine::Ref<ZVKButton> m_button;
    SFXAudioKey m_pressSound = SFXAudioKey::None;
    SFXAudioKey m_releaseSound = SFXAudioKey::UI_Button_Generic;
    bool m_alwaysPlay = false;
};

} // namespace vusk::game
