/*
 * Loads mixer groups from one shared document and works out how loud each is. A group's gain is
 * its own factor times that of its output, and so on down the chain.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/content/Content.h"
#include "engine/content/Type.h"

#include <cmath>

namespace vusk::engine {

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::LoadAsset(std::string_view name) {
    const ContentValue& groups = Content::Document("data/Mixer");
    const ContentValue* group = groups.Find(name);
    if (!group) {
        throw std::runtime_error("There is no mixer group called " + std::string(name));
    }
    // The order rules out a circle.
    if (const ContentValue* output = group->Find("output"); output && &groups.At(output->Text()) >= group) {
        output->Fail("A group must be listed after its output");
    }
    return std::make_shared<AudioMixerGroup>(ReadValue<AudioMixerGroup>(*group));
}

void AudioMixerGroup::Describe(Type<AudioMixerGroup>& type) {
    type.Field("output", &AudioMixerGroup::m_output).Field("decibels", &AudioMixerGroup::m_decibels);
}

float AudioMixerGroup::Gain() const {
    // For example, -20 decibels give 10^-1 = 0.1, while -80 gives exactly 0 instead of 0.0001.
    const float own = m_decibels > SILENCE ? std::pow(10.0f, m_decibels / 20) : 0;
    return m_output ? own * m_output->Gain() : own;
}

} // namespace vusk::engine
