/*
 * Reads a whole map from sound key to clip group out of one document, then answers lookups from
 * it.
 */
#include "game/audio/AudioDatabase.h"

#include "engine/content/Content.h"
#include "engine/content/Type.h"

namespace vusk::game {

void AudioClipGroup::Describe(engine::Type<AudioClipGroup>& type) {
    type.Field("clips", &AudioClipGroup::clips).Field("mixer", &AudioClipGroup::mixer);
}

std::shared_ptr<AudioDatabase> AudioDatabase::LoadAsset(std::string_view name) {
    auto database = std::make_shared<AudioDatabase>();
    database->m_audioClips = engine::ReadValue<decltype(m_audioClips)>(engine::Content::Document(name));
    return database;
}

const AudioClipGroup* AudioDatabase::Find(SFXAudioKey key) const {
    const auto group = m_audioClips.find(key);
    // None gives null even if the data has an entry for it, just like a key without one. The
    // pointer leads into the map, so it must not outlive the database.
    return key == SFXAudioKey::None || group == m_audioClips.end() ? nullptr : &group->second;
}

} // namespace vusk::game
