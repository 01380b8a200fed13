/*
 * Fills the share cards of monsters, traps and spell cards. Populate takes the item, copies its
 * rarity, has ShareObject resolve the texts, then fills the display and the frame. For monsters
 * and traps it ends with CreateVisual, which instantiates the figure in the card's container and
 * keeps the animator that PlaceFigure finds. OnClicked later plays the attack on that animator, so
 * a card whose figure could not be made still shows its frame and texts but ignores taps.
 */
#include "game/social/ShareCards.h"

#include "engine/animation/Animator.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterFrameDisplay.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/SpellCardFrameDisplay.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/views/TrapFrameDisplay.h"
#include "game/collectables/views/CollectableFramePopulator.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/dungeon/sprites/CharacterVisualComponents.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::game {
namespace {

/// Places a figure in the card, in front of the card's own canvas, and gives its animation controller.
CharacterAnimator* PlaceFigure(engine::Node& figure) {
    figure.SetLocalPosition({0, 0, 0});
    CollectableVisualsManager::SortInFrontOfParent(figure, CollectableVisualsManager::Layers::SubVisual,
                                                   engine::SortingLayer::UI, 0);
    const auto* components = figure.GetComponent<CharacterVisualComponents>();
    CharacterAnimator* animator = components ? components->Animator() : nullptr;
    // The component's own animator is preferred; the search through the children covers a figure
    // without that component or with no animator set in it. The result can still be null, which
    // the click handlers check.
    return animator ? animator : figure.GetComponentInChildren<CharacterAnimator>();
}

} // namespace

void CharacterShare::Describe(engine::Type<CharacterShare>& type) {
    type.Base<ShareObject>()
        .Field("display", &CharacterShare::m_display)
        .Field("framePopulator", &CharacterShare::m_framePopulator)
        .Field("characterBounds", &CharacterShare::m_characterBounds)
        .Field("characterContainer", &CharacterShare::m_characterContainer)
        .Field("appleBadge", &CharacterShare::m_appleBadge)
        .Field("googleBadge", &CharacterShare::m_googleBadge);
}

// The character must not be null, since it is read straight after the move. The display and the
// frame are optional.
void CharacterShare::Populate(std::shared_ptr<Defender> character, engine::AnimatorId animNameHash,
                              float animNormalisedTime) {
    m_character = std::move(character);
    m_objectRarity = m_character->Rarity();
    ResolveTexts(Vorlan::Localisation::Translate(LocalisationStrings::GetCharacterName(m_character->Id())));
    if (m_display) {
        m_display->SetDefender(m_character, -1, false);
    }
    if (m_framePopulator) {
        m_framePopulator->Populate(m_character->Rarity(), m_character->IsLimitedEdition());
    }
    // Both badges must be set for either to change; a card with only one keeps it as the template
    // has it.
    if (m_appleBadge && m_googleBadge) {
        m_appleBadge->SetActive(false);
        m_googleBadge->SetActive(true);
    }
    // CreateVisual reads m_character, so it has to come after the assignment at the top.
    CreateVisual(animNameHash, animNormalisedTime);
}

// Populate already calls this. A further call would add a second figure, because no earlier one is
// removed here.
void CharacterShare::CreateVisual(engine::AnimatorId /*animNameHash*/, float /*animNormalisedTime*/) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const CharacterVisualDefinition* visuals = characters ? characters->FindVisualsFromID(m_character->Id()) : nullptr;
    engine::Node* original = visuals ? visuals->Template() : nullptr;
    // Without a template or a container the card goes on with no figure, and the container's
    // active state is left alone.
    if (!original || !m_characterContainer) {
        return;
    }
    engine::Node& figure = engine::Instantiate(*original, m_characterContainer.Get());
    m_characterContainer->SetActive(true);
    // It sorts the figure by its depth in the dungeon, which would put it behind the card.
    for (SpriteOffsetter* offsetter : figure.GetComponentsInChildren<SpriteOffsetter>()) {
        offsetter->SetEnabled(false);
    }
    m_characterAnimator = PlaceFigure(figure);
}

// The trigger goes to the animator on the card's own node, not to the one of the figure, and is
// set again whenever the card is enabled.
void CharacterShare::OnEnable() {
    if (auto* animator = GetNode().GetComponent<engine::Animator>()) {
        animator->SetTrigger("Share");
    }
}

void CharacterShare::OnClicked() {
    // A monster with no figure has nothing to play.
    CharacterAnimator* animator = m_characterAnimator.Get();
    // A tap during a running attack is dropped, so neither the animation nor the sounds start
    // over.
    if (!animator || !m_character || animator->IsCurrentState("Attack")) {
        return;
    }
    animator->Attack();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (const CharacterVisualDefinition* visuals =
            characters ? characters->FindVisualsFromID(m_character->Id()) : nullptr) {
        // Two sounds can play for one tap: the attack sound from the visuals here and the poke
        // sound below. Each depends on its own manager, so one can be missing without silencing
        // the other.
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(visuals->AttackSound());
        }
    }
    if (const auto sounds = CollectionSoundManager::Instance()) {
        sounds->PlayPokeSound(m_character.get(), CollectionAudioKey::Attack, true);
    }
}

void TrapShare::Describe(engine::Type<TrapShare>& type) {
    type.Base<ShareObject>()
        .Field("display", &TrapShare::m_display)
        .Field("framePopulator", &TrapShare::m_framePopulator)
        .Field("trapBounds", &TrapShare::m_trapBounds)
        .Field("trapContainer", &TrapShare::m_trapContainer);
}

// Follows the same order as the monster's card, with the same need for an item that is not null,
// but has no store badges to set.
void TrapShare::Populate(std::shared_ptr<Trap> trap, engine::AnimatorId animNameHash, float animNormalisedTime) {
    m_trap = std::move(trap);
    m_objectRarity = m_trap->Rarity();
    ResolveTexts(Vorlan::Localisation::Translate(LocalisationStrings::GetTrapName(m_trap->Id())));
    if (m_display) {
        m_display->SetTrap(m_trap, -1, false);
    }
    if (m_framePopulator) {
        m_framePopulator->Populate(m_trap->Rarity(), m_trap->IsLimitedEdition());
    }
    CreateVisual(animNameHash, animNormalisedTime);
}

void TrapShare::CreateVisual(engine::AnimatorId /*animNameHash*/, float /*animNormalisedTime*/) {
    // A trap's visuals give the name of a template, which has to be loaded first, whereas a
    // monster's definition gives the node itself.
    const std::string& original = m_trap->Visuals().Template();
    if (original.empty() || !m_trapContainer) {
        return;
    }
    engine::Node& figure = engine::Instantiate(engine::LoadTemplate(original), m_trapContainer.Get());
    m_trapContainer->SetActive(true);
    if (m_trap->Id() == SHRUNK_TRAP) {
        // Multiplying keeps the proportions of the template: a scale of 2 on an axis becomes 1.3.
        figure.SetLocalScale(figure.LocalScale() * SHRUNK_SCALE);
    }
    m_trapAnimator = PlaceFigure(figure);
}

// Works as the monster's tap does, except that the figure is started with Trigger and only the
// collection's poke sound is played.
void TrapShare::OnClicked() {
    CharacterAnimator* animator = m_trapAnimator.Get();
    if (!animator || !m_trap || animator->IsCurrentState("Attack")) {
        return;
    }
    animator->Trigger();
    if (const auto sounds = CollectionSoundManager::Instance()) {
        sounds->PlayPokeSound(m_trap.get(), CollectionAudioKey::Attack, true, true);
    }
}

void SpellCardShare::Describe(engine::Type<SpellCardShare>& type) {
    type.Base<ShareObject>()
        .Field("display", &SpellCardShare::m_display)
        .Field("framePopulator", &SpellCardShare::m_framePopulator);
}

// Keeps only the rarity and the resolved texts; the card itself is handed on to the display.
void SpellCardShare::Populate(std::shared_ptr<SpellCard> spellCard) {
    m_objectRarity = spellCard->Rarity();
    ResolveTexts(Vorlan::Localisation::Translate(LocalisationStrings::GetSpellCardName(spellCard->Id())));
    if (m_framePopulator) {
        m_framePopulator->Populate(spellCard->Rarity(), spellCard->IsLimitedEdition());
    }
    if (m_display) {
        // The move comes last because the texts and the frame above still read spellCard, which is
        // empty afterwards.
        m_display->SetSpellCard(std::move(spellCard), -1, false);
    }
}

} // namespace vusk::game
