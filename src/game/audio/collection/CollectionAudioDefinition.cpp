/*
 * Describes the rows of the collection audio table and looks up a moment's clip group in them. A
 * row's sounds are written either in place or as the name of a shared set, and the codec turns
 * both into the same map, so that GetClipGroup need not know which was used.
 */
#include "game/audio/collection/CollectionAudioDefinition.h"

#include "engine/content/Codec.h"
#include "engine/content/Content.h"

namespace vusk::game {

/// Where the shared sets are written.
constexpr std::string_view SOUND_SETS = "data/audio/SoundSets";

void CollectionClipGroup::Describe(engine::Type<CollectionClipGroup>& type) {
    type.Field("clips", &CollectionClipGroup::clips)
        .Field("mixer", &CollectionClipGroup::mixer)
        .Field("redirect", &CollectionClipGroup::redirectSoundKey);
}

void CollectionAudioDefinition::Describe(engine::Type<CollectionAudioDefinition>& type) {
    type.Field("id", &CollectionAudioDefinition::m_characterID).Field("sounds", &CollectionAudioDefinition::m_sounds);
}

// The pointer leads into this row's own map, so it must not outlive the row.
const CollectionClipGroup* CollectionAudioDefinition::GetClipGroup(CollectionAudioKey key) const {
    const auto group = m_sounds.groups.find(key);
    return group == m_sounds.groups.end() ? nullptr : &group->second;
}

} // namespace vusk::game

void vusk::engine::Codec<vusk::game::CollectionSoundSet>::Read(game::CollectionSoundSet& set,
                                                               const ContentValue& written,
                                                               const ReadContext& context) {
    using Groups = decltype(set.groups);
    // A scalar is taken as the name of a shared set, anything else as the groups themselves.
    if (!written.IsScalar()) {
        set.groups = ReadValue<Groups>(written, context);
        return;
    }
    const ContentValue* named = Content::Document(game::SOUND_SETS).Find(written.Text());
    if (!named) {
        written.Fail("There is no sound set " + written.Text() + " in " + std::string(game::SOUND_SETS));
    }
    set.groups = ReadValue<Groups>(*named, context);
}
