/*
 * Finds a collectable's row in the audio table by its id, takes the clip group of the wanted
 * moment and plays it in one of three ways: as an ordinary sound through PlayGroup, as a tap
 * through PlayPoke, or on a spatial source through Play3DSoundType. In all three a redirect key on
 * the group goes before its clips. LoadData supplies the table, and until then lookups find
 * nothing; Initialise supplies the sound manager and must come before the first sound.
 */
#include "game/audio/collection/CollectionSoundManager.h"

#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioProducer.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/traps/Trap.h"

namespace vusk::game {

using engine::AudioSource;

namespace {

constexpr std::string_view TABLE = "Data/CollectionAudioDatabase";

} // namespace

void CollectionSoundManager::Describe(engine::Type<CollectionSoundManager>& type) {
    type.Field("globalAudioSource", &CollectionSoundManager::m_globalAudioSource);
}

void CollectionSoundManager::Initialise() {
    m_soundManager = ManagerCollection::Get<SoundManager>();
}

void CollectionSoundManager::LoadData(IDataLoader& loader) {
    loader.Load(TABLE, m_database);
}

// Loads the table into a local, so the check leaves m_database alone and does not depend on
// LoadData. It fails when there is no table at all; the rows are not looked into.
void CollectionSoundManager::CheckContent() const {
    const auto table = ResourceDataLoader().Load<CollectionAudioDatabase>(TABLE);
    if (!table) {
        throw std::runtime_error("The collectables have no sounds");
    }
}

// Null covers three cases alike: no table yet, no row with this id, or no group for this moment in
// the row.
const CollectionClipGroup* CollectionSoundManager::Find(const std::string& id, CollectionAudioKey key) const {
    const auto row = m_database ? m_database->GetDefinitionByStringId(id) : nullptr;
    return row ? row->GetClipGroup(key) : nullptr;
}

// The location is tested here because it takes the character itself. The overload by id, to which
// this one leads, has no location to ask about, so a caller with a bare id is heard whichever
// location is shown.
AudioSource* CollectionSoundManager::PlaySound(CollectionAudioKey key, const Character* character,
                                               AudioProducer* caller, AudioSource* source) {
    if (!character || !IsLocationAudible(character->EnvironmentIndex())) {
        return nullptr;
    }
    return PlaySound(key, character->Id(), caller, source);
}

AudioSource* CollectionSoundManager::PlaySound(CollectionAudioKey key, const Trap* trap, AudioProducer* caller,
                                               AudioSource* source) {
    if (!trap || !IsLocationAudible(trap->EnvironmentIndex())) {
        return nullptr;
    }
    return PlaySound(key, trap->Id(), caller, source);
}

AudioSource* CollectionSoundManager::PlaySound(CollectionAudioKey key, const SpellCard* card, AudioProducer* caller,
                                               AudioSource* source) {
    return card ? PlaySound(key, card->Id(), caller, source) : nullptr;
}

AudioSource* CollectionSoundManager::PlaySound(CollectionAudioKey key, const std::string& collectionID,
                                               AudioProducer* caller, AudioSource* source) {
    return PlayGroup(Find(collectionID, key), caller, source);
}

AudioSource* CollectionSoundManager::PlayGroup(const CollectionClipGroup* group, AudioProducer* caller,
                                               AudioSource* source) {
    if (!group) {
        return nullptr;
    }
    // A redirect bypasses both the caller and the group's own mixer: the sound manager plays the
    // key, and only the requested source is passed along.
    if (group->redirectSoundKey != SFXAudioKey::None) {
        return m_soundManager->PlaySoundType(group->redirectSoundKey, {.source = source});
    }
    const Clip clip = group->clips.GetRandomSound();
    if (caller) {
        return caller->PlaySound(clip, group->mixer, source);
    }
    return m_soundManager->PlaySound(clip, {.source = source, .mixer = group->mixer});
}

bool CollectionSoundManager::PokesAreBlocked() const {
    return m_globalAudioSource && m_globalAudioSource->IsPlaying();
}

AudioSource* CollectionSoundManager::PlayPokeSound(const Character* character, CollectionAudioKey pokeType,
                                                   bool canPlayMultiple) {
    return character ? PlayPoke(character->Id(), pokeType, canPlayMultiple) : nullptr;
}

AudioSource* CollectionSoundManager::PlayPokeSound(const Trap* trap, CollectionAudioKey pokeType, bool canPlayMultiple,
                                                   bool fallbackToPoke) {
    if (!trap) {
        return nullptr;
    }
    AudioSource* playing = PlayPoke(trap->Id(), pokeType, canPlayMultiple);
    // Null from PlayPoke can also mean that pokes are blocked, so the group is looked up again and
    // only a moment without clips falls back. A trap whose Attack clip is held back by a playing
    // sound thus stays silent, instead of trying its Poke.
    if (!playing && fallbackToPoke && pokeType != CollectionAudioKey::Poke) {
        const CollectionClipGroup* own = Find(trap->Id(), pokeType);
        if (!own || own->clips.IsEmpty()) {
            playing = PlayPoke(trap->Id(), CollectionAudioKey::Poke, canPlayMultiple);
        }
    }
    return playing;
}

AudioSource* CollectionSoundManager::PlayPoke(const std::string& id, CollectionAudioKey pokeType,
                                              bool canPlayMultiple) {
    const CollectionClipGroup* group = Find(id, pokeType);
    // A playing global source silences the tap even with canPlayMultiple, which is only handed to
    // the sound manager further down. The clips are tested before the redirect, so a group with a
    // redirect and no clips is silent here, though PlayGroup would play it.
    if (PokesAreBlocked() || !group || group->clips.IsEmpty()) {
        return nullptr;
    }
    if (group->redirectSoundKey != SFXAudioKey::None) {
        return m_soundManager->PlayPokeSound(group->redirectSoundKey, nullptr, canPlayMultiple);
    }
    // Whatever a tap sets off is as loud as the tap itself.
    const CollectionClipGroup* poke = pokeType == CollectionAudioKey::Poke ? group : Find(id, CollectionAudioKey::Poke);
    // An Attack tap, for example, takes its clip from the Attack group and its mixer from the Poke
    // group; with no Poke group it keeps the Attack group's mixer.
    return m_soundManager->PlayPokeSound(group->clips.GetRandomSound(), (poke ? poke : group)->mixer, canPlayMultiple);
}

// As a poke, an attack skips the location test that PlaySound makes. For a trap the last false
// also turns off the fallback, so one without an Attack clip does not sound its Poke in place of a
// strike.
void CollectionSoundManager::PlayAttackSoundForCollectable(const ICollectable* collectable, bool playAsPoke) {
    if (const auto* character = dynamic_cast<const Character*>(collectable)) {
        if (playAsPoke) {
            PlayPokeSound(character, CollectionAudioKey::Attack, false);
        } else {
            PlaySound(CollectionAudioKey::Attack, character);
        }
    } else if (const auto* trap = dynamic_cast<const Trap*>(collectable)) {
        if (playAsPoke) {
            PlayPokeSound(trap, CollectionAudioKey::Attack, false, false);
        } else {
            PlaySound(CollectionAudioKey::Attack, trap);
        }
    }
}

AudioSource* CollectionSoundManager::Play3DSoundType(CollectionAudioKey key, const Character* character,
                                                     AudioSource* source, bool overridePrevious, bool doLoop) {
    // None hands back the source as it came, null included, and takes no spatial source from the
    // sound manager.
    if (key == CollectionAudioKey::None) {
        return source;
    }
    source = source ? source : &m_soundManager->Get3DAudioSource();
    // Without a character or a group the result is null, even when a source was handed in.
    const CollectionClipGroup* group = character ? Find(character->Id(), key) : nullptr;
    if (!group) {
        return nullptr;
    }
    if (group->redirectSoundKey != SFXAudioKey::None) {
        m_soundManager->Play3DSoundType(group->redirectSoundKey,
                                        {.source = source, .overridePrevious = overridePrevious, .loop = doLoop});
    } else {
        m_soundManager->PlaySound(
            group->clips.GetRandomSound(),
            {.source = source, .mixer = group->mixer, .overridePrevious = overridePrevious, .loop = doLoop});
    }
    return source;
}

} // namespace vusk::game
