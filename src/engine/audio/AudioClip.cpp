/*
 * Turns the name of a baked sound into a clip by way of an index that maps names to lengths in
 * seconds. Loading a clip therefore opens no sound file; ReadFile does that, anew on each call.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/Content.h"

namespace vusk::engine {
namespace {

constexpr const char* INDEX_FILE = "sound/clips.yaml";

struct ClipIndex {
    // Without an index file this is an empty map, so LoadAsset throws for every name.
    ContentValue lengths = ContentValue::Parse(Content::Baked().Read(INDEX_FILE).value_or("{}"), INDEX_FILE);
};

} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view name) {
    const ContentValue* length = Global<ClipIndex>().lengths.Find(name);
    if (!length) {
        throw std::runtime_error("There is no sound called " + std::string(name));
    }
    return std::make_shared<AudioClip>(std::string(name), static_cast<float>(length->AsNumber()));
}

std::string AudioClip::ReadFile() const {
    std::optional<std::string> bytes = Content::Baked().Read("sound/" + m_name + ".ogg");
    if (!bytes) {
        throw std::runtime_error("The file of the sound " + m_name + " is missing");
    }
    return std::move(*bytes);
}

} // namespace vusk::engine
