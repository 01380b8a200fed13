/*
 * Checks which clip a character, trap or spell card plays for a given moment, and when it stays
 * silent. The fixture writes its own sound table, boots the real audio managers, then starts the
 * two voice managers and loads the table. Tests either ask those managers directly or go through
 * the controller on a raid unit. What was really played is read from the voices heard in the next
 * frame.
 */
#include "game/audio/AudioTest.h"

#include "game/app/data/DataLoaders.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/audio/collection/RaidCharacterSoundController.h"
#include "game/audio/collection/RaidTrapSoundController.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidTrap.h"

namespace vusk::game {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;
using enum CollectionAudioKey;

/// The location shown is the first.
constexpr int HERE = 0;
// Differs from the location that the fixture shows, so units placed here must be silent.
constexpr int ELSEWHERE = 1;

class CollectionSoundTest : public AudioTest {
protected:
    CollectionSoundTest() {
        // One row for each kind of entry: clips with and without a mixer, a redirect beside a
        // clip, a redirect alone, and a set of sounds given by name. It is written before the
        // tables are loaded below.
        Write("data/audio/CollectionAudioDatabase.yaml", R"(
            - id: hero
              sounds:
                Attack: {clips: [fight/hit-heavy], mixer: DungeonMaster}
                Poke: {clips: [voice/hey], mixer: Music}
                Hit: {clips: [fight/hit-sharp], redirect: AttackHit_Arrow}
                Death: {clips: [fight/defeat]}
            - {id: shy, sounds: {Poke: {redirect: Generic_GoblinPoke}}}
            - {id: crank, sounds: {Poke: {clips: [fight/trap-crank]}}}
            - {id: borrowed, sounds: trap-slam}
            - {id: card, sounds: {Attack: {clips: [spell/stun]}}})");
        // The voices are heard in the location that the dungeon shows.
        engine::Node::Create("Dungeon").AddComponent<EnvironmentManager>().ChangeEnvironment(0, false);
        // The voices play through the sound manager, so the audio managers and their settings come
        // first.
        Boot();
        for (const char* name : {"managers/CollectionSoundManager", "managers/CharacterSoundManager"}) {
            auto& manager = *engine::Instantiate(engine::LoadTemplate(name), &m_managers).GetComponent<IInitialised>();
            // Started by hand, as the loop in Create that initialises managers has already run.
            manager.Initialise();
        }
        ResourceDataLoader tables;
        Voices().LoadData(tables);
    }

    /// A unit of a raid, with its voice from the template of that kind.
    template <class Controller, class View, class Model>
    Controller& Unit(std::shared_ptr<Model> model) {
        // The view's type alone decides which template is spawned and which form of Initialise is
        // called.
        constexpr bool trap = std::is_same_v<View, RaidTrap>;
        engine::Node& node = Spawn(trap ? "{from: audio/RaidTrap}" : "{from: audio/RaidCharacter}");
        View& view = node.AddComponent<View>();
        if constexpr (trap) {
            view.Initialise(std::move(model), nullptr);
        } else {
            view.Initialise(std::move(model));
        }
        auto& controller = *node.GetComponent<Controller>();
        // Comes after the view has received its model, since the controller is set up from that
        // view.
        controller.Initialize(view);
        return controller;
    }

    static CollectionSoundManager& Voices() { return *CollectionSoundManager::Instance(); }

    Character m_hero{"hero", HERE};
    Trap m_crank{"crank", HERE, TrapVisualDefinition::Voiced(SFXAudioKey::RaidCoinLoss, SFXAudioKey::RaidPVPKey)};
};

TEST_F(CollectionSoundTest, AMomentPlaysItsClipsOrTheKeyThatItRedirectsTo) {
    // The output shows that the mixer named in the row is applied.
    EXPECT_THAT(Voices().PlaySound(Attack, &m_hero)->Output(),
                engine::LoadAsset<engine::AudioMixerGroup>("DungeonMaster"));
    // The row gives both a clip and a redirect, and the redirect wins: hit-arrow is heard, not
    // hit-sharp.
    Voices().PlaySound(Hit, &m_hero);
    // An id alone is enough; no model is needed.
    Voices().PlaySound(Attack, "card");
    EXPECT_THAT(Heard(), ElementsAre("fight/hit-heavy", "fight/hit-arrow", "spell/stun"));

    const auto card = SpellCard::Named("card");
    const Character stranger("stranger", HERE);
    EXPECT_TRUE(Voices().PlaySound(Attack, card.get()));
    // The hero's row has no Special, and the stranger below has no row at all. Both give null
    // instead of a sound.
    EXPECT_FALSE(Voices().PlaySound(Special, &m_hero));
    EXPECT_FALSE(Voices().PlaySound(Attack, &stranger));
    // The cast picks the overload for characters, as a bare nullptr would fit several.
    EXPECT_FALSE(Voices().PlaySound(Attack, static_cast<const Character*>(nullptr)));
}

TEST_F(CollectionSoundTest, NothingIsHeardFromAnotherLocation) {
    // The same id as the audible hero, so only the location can be the reason for the silence.
    const Character away("hero", ELSEWHERE);
    const Trap trap("borrowed", ELSEWHERE);
    EXPECT_FALSE(Voices().PlaySound(Attack, &away));
    EXPECT_FALSE(Voices().PlaySound(Attack, &trap));
    auto& voice = Unit<RaidCharacterSoundController, RaidAttacker>(std::make_shared<Character>("hero", ELSEWHERE));
    EXPECT_FALSE(voice.PlayAttackSound());
    EXPECT_FALSE(voice.PlayDeathSound());
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(CollectionSoundTest, ARaidersMomentsPlayOnItsOwnVoices) {
    auto& voice = Unit<RaidCharacterSoundController, RaidAttacker>(std::make_shared<Character>("hero", HERE));
    // The source sits on the unit's own node, not on a shared one.
    EXPECT_EQ(&voice.PlayAttackSound()->GetNode(), &voice.GetNode());
    EXPECT_EQ(&voice.PlayDeathSound()->GetNode(), &voice.GetNode());
    EXPECT_FALSE(voice.PlayFootStepSound());
    EXPECT_THAT(Heard(), ElementsAre("fight/hit-heavy", "fight/defeat"));
}

TEST_F(CollectionSoundTest, ARaidTrapIsHeardOnlyWhenItStrikesOrIsTapped) {
    auto& voice = Unit<RaidTrapSoundController, RaidTrap>(std::make_shared<Trap>("borrowed", HERE));
    // Pointers to members of the base class still call the trap's own versions, so one loop covers
    // the four moments that a trap leaves silent.
    for (const auto moment :
         {&ACharacterSoundController::PlayHitSound, &ACharacterSoundController::PlayDeathSound,
          &ACharacterSoundController::PlayEnterSound, &ACharacterSoundController::PlaySpecialSound}) {
        EXPECT_FALSE((voice.*moment)(nullptr));
    }
    EXPECT_TRUE(voice.PlayAttackSound());
    EXPECT_TRUE(voice.PlayPokeSound());
    EXPECT_THAT(Heard(), ElementsAre("fight/trap-slam", "fight/trap-slam"));
}

TEST_F(CollectionSoundTest, APokeNeedsAClipAndSharesTheOnePokeSource) {
    const Character shy("shy", HERE);
    // This row has a redirect but no clip, and a redirect does not count for a poke.
    EXPECT_FALSE(Voices().PlayPokeSound(&shy, Poke, false));

    // The trap's own key comes first; the collection's poke then finds the source busy.
    EXPECT_TRUE(CharacterSoundManager::Instance()->PlayPokeSound(&m_crank));
    EXPECT_FALSE(Voices().PlayPokeSound(&m_crank, Poke, false, false));
    // With true in third place the busy source no longer stands in the way, and both sounds are
    // heard.
    EXPECT_TRUE(Voices().PlayPokeSound(&m_crank, Poke, true, false));
    EXPECT_THAT(Heard(), ElementsAre("fight/key", "fight/trap-crank"));
}

TEST_F(CollectionSoundTest, AnAttackPlayedAsAPokeSoundsLikeThePoke) {
    // The hero's Attack row names DungeonMaster, but played as a poke it goes out through Music,
    // the mixer of its Poke row.
    EXPECT_EQ(Voices().PlayPokeSound(&m_hero, Attack, false)->Output(),
              engine::LoadAsset<engine::AudioMixerGroup>("Music"));
    // Frees the shared source. Otherwise the refusal below could come from a busy source and not
    // from the absent Attack.
    m_sounds->StopAllPokeSounds();

    EXPECT_FALSE(Voices().PlayPokeSound(&m_crank, Attack, false, false));
    // The last argument allows the fallback: crank has no Attack, so its Poke clip is played.
    EXPECT_TRUE(Voices().PlayPokeSound(&m_crank, Attack, false, true));
    EXPECT_THAT(Heard(), ElementsAre("fight/trap-crank"));
}

} // namespace
} // namespace vusk::game
