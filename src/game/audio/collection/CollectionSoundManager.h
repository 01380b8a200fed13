#pragma once

#include "engine/audio/AudioSource.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/audio/collection/CollectionAudioDefinition.h"

namespace vusk::game {

class AudioProducer;
class Character;
class ICollectable;
class SoundManager;
class SpellCard;
class Trap;

/// Plays the voices that monsters, heroes, traps and spell cards have of their own: a clip of the moment's group in
/// the collection audio table, or the sound effect that the group names instead. A monster or a trap is heard only
/// in the location that is shown. Each Play gives the source that plays, or null when nothing does.
class CollectionSoundManager final : public SingletonInstance<CollectionSoundManager>,
                                     public IInitialised,
                                     public IDataLoadable {
public:
    static void Describe(engine::Type<CollectionSoundManager>& type);

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    void CheckContent() const override;

    /// Through the caller's own sources when there is a caller, else through the sound manager's.
    engine::AudioSource* PlaySound(CollectionAudioKey key, const Character* character, AudioProducer* caller = nullptr,
                                   engine::AudioSource* source = nullptr);
    engine::AudioSource* PlaySound(CollectionAudioKey key, const Trap* trap, AudioProducer* caller = nullptr,
                                   engine::AudioSource* source = nullptr);
    /// A card is heard wherever it is cast.
    engine::AudioSource* PlaySound(CollectionAudioKey key, const SpellCard* card, AudioProducer* caller = nullptr,
                                   engine::AudioSource* source = nullptr);
    engine::AudioSource* PlaySound(CollectionAudioKey key, const std::string& collectionID,
                                   AudioProducer* caller = nullptr, engine::AudioSource* source = nullptr);

    /// For taps, which share one source with the other pokes of the game and are dropped while it plays, unless
    /// `canPlayMultiple`. A moment other than the poke itself sounds through the mixer of the poke.
    engine::AudioSource* PlayPokeSound(const Character* character, CollectionAudioKey pokeType, bool canPlayMultiple);
    /// With `fallbackToPoke`, a trap that has nothing for the moment is poked instead.
    engine::AudioSource* PlayPokeSound(const Trap* trap, CollectionAudioKey pokeType, bool canPlayMultiple,
                                       bool fallbackToPoke);
    /// A monster's or a trap's attack; anything else is silent.
    void PlayAttackSoundForCollectable(const ICollectable* collectable, bool playAsPoke);

    /// On a spatial source of the sound manager's unless one is given. Gives back the source, whether or not it plays.
    engine::AudioSource* Play3DSoundType(CollectionAudioKey key, const Character* character,
                                         engine::AudioSource* source = nullptr, bool overridePrevious = false,
                                         bool doLoop = false);

private:
    const CollectionClipGroup* Find(const std::string& id, CollectionAudioKey key) const;
    engine::AudioSource* PlayGroup(const CollectionClipGroup* group, AudioProducer* caller,
                                   engine::AudioSource* source);
    engine::AudioSource* PlayPoke(const std::string& id, CollectionAudioKey pokeType, bool canPlayMultiple);
    bool PokesAreBlocked() const;

    engine::Ref<engine::AudioSource> m_globalAudioSource;

    engine::Ref<SoundManager> m_soundManager;
    std::shared_ptr<const CollectionAudioDatabase> m_database;
};

} // namespace vusk::game
