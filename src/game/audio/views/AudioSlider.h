#pragma once

#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/Toggle.h"
#include "game/audio/VolumeControl.h"

namespace vusk::game {

/// Binds a slider and a mute toggle to one volume channel. It listens to both by itself.
class AudioSlider final : public engine::Component {
public:
    static void Describe(engine::Type<AudioSlider>& type);

    void OnCreate() override;
    void CheckContent() const override;

private:
    VolumeControl& Control() const;
    void OnSliderChanged(float value);
    void OnAudioMuteToggle(bool muted);
    void ShowMuted(bool muted);

    engine::Ref<engine::Slider> m_volumeSlider;
    engine::Ref<engine::Toggle> m_muteToggle; ///< On means muted.
    engine::Ref<engine::Node> m_muteIcon;     ///< Optional.
    VolumeControl::Channel m_audioType = VolumeControl::Channel::Music;
};

} // namespace vusk::game
