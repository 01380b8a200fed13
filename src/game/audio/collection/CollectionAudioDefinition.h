#pragma once

#include "game/app/data/Database.h"
#include "game/audio/ClipList.h"
#include "game/audio/CollectionAudioKey.h"
#include "game/audio/SFXAudioKey.h"

#include <map>

namespace vusk::game {

/// The clips of one moment of a collectable, or the sound effect that it plays in their place.
struct CollectionClipGroup {
    static void Describe(engine::Type<CollectionClipGroup>& type);

    ClipList clips;
    MixerGroup mixer;
    /// Anything but None plays this key instead of the clips. A poke still needs a clip listed to count as a sound.
    SFXAudioKey redirectSoundKey = SFXAudioKey::None;
};

/// The moments of one collectable that have sounds. Content writes them out, or names a set of
/// data/audio/SoundSets, which many collectables share.
struct CollectionSoundSet {
    std::map<CollectionAudioKey, CollectionClipGroup> groups;
};

/// A row of the collection audio table: the voice of one monster, hero, trap or spell card, found by the identifier
/// of that one's definition.
class CollectionAudioDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<CollectionAudioDefinition>& type);

    std::string ID() const override { return m_characterID; }
    /// Null when it has nothing for this moment.
    const CollectionClipGroup* GetClipGroup(CollectionAudioKey key) const;

private:
    std::string m_characterID;
    CollectionSoundSet m_sounds;
};

using CollectionAudioDatabase = SerializableDatabase<CollectionAudioDefinition>;

} // namespace vusk::game

template <>
struct vusk::engine::Codec<vusk::game::CollectionSoundSet> {
    static void Read(game::CollectionSoundSet& set, const ContentValue& written, const ReadContext& context);
};
