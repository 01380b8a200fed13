/*
 * Shows an offer's collectable in a panel: a figure on a stage when its visuals have a template,
 * the standalone card for a spell card without one, and otherwise the portrait on the card face.
 * Populate finds the collectable from the event and the reward, ShowCollectable fills the labels,
 * badges and skills, and ShowFigureOrCard rebuilds the display. The tap, the active skill button
 * and OnClose all work on the animator that the figure brings, so they do nothing for a panel
 * without one.
 */
#include "game/offers/views/OfferCharacterPopulator.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/StageView.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/ACollectableVisualDefinition.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/monsters/MonsterRarityImage.h"
#include "game/collectables/monsters/MonsterSkillsDisplay.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/views/StandaloneSpellCard.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/collectables/views/RarityVisualDefinition.h"
#include "game/dungeon/sprites/SpriteOffsetter.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/rewards/chests/RewardContent.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/Clickable.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/BetterOutline.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void OfferCharacterPopulator::Describe(engine::Type<OfferCharacterPopulator>& type) {
    type.Field("characterImage", &OfferCharacterPopulator::m_characterImage)
        .Field("offerHeader", &OfferCharacterPopulator::m_offerHeader)
        .Field("bundleHeader", &OfferCharacterPopulator::m_bundleHeader)
        .Field("monsterRarity", &OfferCharacterPopulator::m_monsterRarity)
        .Field("duplicateIcon", &OfferCharacterPopulator::m_duplicateIcon)
        .Field("duplicateText", &OfferCharacterPopulator::m_duplicateText)
        .Field("characterNameText", &OfferCharacterPopulator::m_characterNameText)
        .Field("newBadge", &OfferCharacterPopulator::m_newBadge)
        .Field("limitedEditionBadge", &OfferCharacterPopulator::m_limitedEditionBadge)
        .Field("limitedEditionBadgeText", &OfferCharacterPopulator::m_limitedEditionBadgeText)
        .Field("monsterDisplayContainer", &OfferCharacterPopulator::m_monsterDisplayContainer)
        .Field("clickableBounds", &OfferCharacterPopulator::m_clickableBounds)
        .Field("tapArea", &OfferCharacterPopulator::m_tapArea)
        .Field("characterSkillDisplay", &OfferCharacterPopulator::m_characterSkillDisplay)
        .Field("skillToggle", &OfferCharacterPopulator::m_skillToggle)
        .Field("cardFace", &OfferCharacterPopulator::m_cardFace)
        .Action("ActiveSkillClicked", &OfferCharacterPopulator::_OnActiveSkillClicked);
}

void OfferCharacterPopulator::OnCreate() {
    // The tap area is hooked up here, while the active skill button reaches its handler through
    // the action named in Describe.
    if (m_tapArea) {
        m_tapArea->OnClick.Add(this, &OfferCharacterPopulator::_OnPortraitInfoClicked);
    }
}

void OfferCharacterPopulator::OnDestroy() {
    if (m_tapArea) {
        m_tapArea->OnClick.RemoveAll(this);
    }
}

// The collectable is looked up only when the offer has event data. Without it, null goes on to
// ShowCollectable, which lets go of the one held before; the duplicate count is written in either
// case.
void OfferCharacterPopulator::Populate(const CharacterReward& characterReward, const LimitedTimeOffer* offer) {
    std::shared_ptr<ICollectable> collectable;
    if (offer && offer->EventData()) {
        const auto& event = *offer->EventData();
        if (m_offerHeader && !event.EventHeaderKey.empty()) {
            m_offerHeader->SetKey(event.EventHeaderKey);
        }
        collectable = ICollectableUtils::GetCollectable(event.RewardType, characterReward.ID);
        // An offer rebuilt for a purchase that is granted again may carry no bundle: then there is no bundle header.
        const auto& bundle = offer->BundleData();
        if (m_bundleHeader && bundle && !bundle->BundleHeaderKey.empty()) {
            const std::string name = collectable ? LocalisationStrings::GetCollectableName(*collectable) : "";
            // The name is translated first and then put into the translated header as its
            // argument. Without a collectable the name is empty, but the header is still set.
            m_bundleHeader->SetKey(bundle->BundleHeaderKey, {Vorlan::Localisation::Translate(name)});
        }
        UIExtensions::SetVisible(m_bundleHeader.Get(), bundle && !bundle->BundleHeaderKey.empty());
    }
    if (m_duplicateText) {
        // A reward with 5 duplicates reads x5.
        m_duplicateText->SetText(Format("x{0}", characterReward.Duplicates));
    }
    ShowCollectable(std::move(collectable));
}

void OfferCharacterPopulator::ShowCollectable(std::shared_ptr<ICollectable> collectable) {
    // Without a stage nothing is shown, not even the labels: ShowFigureOrCard uses the container
    // unchecked.
    if (!m_monsterDisplayContainer) {
        return;
    }
    // Compared before the move below overwrites the held collectable. Only the ids count, so
    // another object with the same id is taken as the same collectable.
    const bool same = collectable && m_collectable && collectable->Id() == m_collectable->Id();
    if (m_collectable) {
        m_activeClickableBounds = nullptr;
    }
    m_collectable = std::move(collectable);
    if (!m_collectable) {
        return;
    }
    UIExtensions::SetVisible(m_newBadge.Get(), m_collectable->IsNew());
    const auto visuals = ManagerCollection::Get<CollectableVisualsManager>();
    const ACollectableVisualDefinition* look =
        visuals ? visuals->GetVisualsByCollectable(m_collectable.get()) : nullptr;
    const RarityVisualDefinition* rarity = visuals ? visuals->GetRarityByRarity(m_collectable->Rarity()) : nullptr;
    if (m_characterImage && look) {
        m_characterImage->SetSprite(look->PortraitSprite());
    }
    if (m_monsterRarity) {
        m_monsterRarity->SetRarity(m_collectable->Rarity());
    }
    if (m_duplicateIcon && rarity) {
        UIExtensions::SetImage(m_duplicateIcon.Get(), rarity->DuplicateIcon());
    }
    // The new badge, portrait, rarity and duplicate icon above are refreshed on each call, even
    // for the same collectable. The name, skills and figure below are kept, so the figure is not
    // destroyed and built again for nothing.
    if (same) {
        return;
    }
    if (m_characterNameText) {
        m_characterNameText->SetText(
            Vorlan::Localisation::Translate(LocalisationStrings::GetCollectableName(*m_collectable)));
        if (rarity) {
            m_characterNameText->SetColor(rarity->NameTextColor());
            // The name's outline is its stroke, or an outline drawn beside it.
            m_characterNameText->SetStrokeColor(rarity->NameTextOutlineColor());
            if (auto* outline = m_characterNameText->GetNode().GetComponent<Vorlan::BetterOutline>()) {
                outline->SetColor(rarity->NameTextOutlineColor());
            }
        }
    }
    // One badge serves both cases, and limited edition wins the wording. A collectable that is
    // both limited and locked reads as limited edition; early access is left for a locked one that
    // is not limited.
    const bool limited = m_collectable->IsLimitedEdition();
    const bool early = !m_collectable->IsUnlocked();
    UIExtensions::SetVisible(m_limitedEditionBadge.Get(), limited || early);
    if (m_limitedEditionBadgeText && (limited || early)) {
        m_limitedEditionBadgeText->SetKey(
            limited ? LocalisationStrings::LimitedEdition() : LocalisationStrings::EarlyAccess(),
            {Vorlan::Localisation::Translate(LocalisationStrings::GetRarity(m_collectable->Rarity())),
             Vorlan::Localisation::Translate(LocalisationStrings::GetCollectableType(m_collectable.get()))});
    }
    if (m_characterSkillDisplay) {
        // The collectable's real type picks the setter. A type that matches none of them hides the
        // display, and the same flag then hides the toggle.
        bool shown = true;
        if (const auto defender = std::dynamic_pointer_cast<Defender>(m_collectable)) {
            m_characterSkillDisplay->SetDefender(defender);
        } else if (const auto trap = std::dynamic_pointer_cast<Trap>(m_collectable)) {
            m_characterSkillDisplay->SetTrap(trap);
        } else if (const auto card = std::dynamic_pointer_cast<SpellCard>(m_collectable)) {
            m_characterSkillDisplay->SetSpellCard(card);
        } else if (const auto pet = std::dynamic_pointer_cast<DummyPet>(m_collectable)) {
            m_characterSkillDisplay->SetPet(pet);
        } else {
            shown = false;
        }
        UIExtensions::SetVisible(&m_characterSkillDisplay->GetNode(), shown);
        // The toggle needs both spells; with only one it stays hidden.
        UIExtensions::SetVisible(m_skillToggle.Get(),
                                 shown && m_characterSkillDisplay->HasSpell1() && m_characterSkillDisplay->HasSpell2());
    }
    ShowFigureOrCard(look);
}

void OfferCharacterPopulator::ShowFigureOrCard(const ACollectableVisualDefinition* look) {
    // The old figure is about to be destroyed, so its animator is dropped first. It stays null
    // unless ShowFigure finds a new one.
    m_selectedCharacterAnimator = nullptr;
    engine::Node& stage = m_monsterDisplayContainer->Content();
    // Loops over a copy of the child list, so destroying a child cannot upset the iteration.
    for (engine::Node* child : std::vector(stage.Children())) {
        child->Destroy();
    }
    // The standalone card hangs under this panel and not under the stage, so the loop above does
    // not reach it.
    if (m_standaloneSpellCard) {
        m_standaloneSpellCard->GetNode().Destroy();
        m_standaloneSpellCard = nullptr;
    }
    // A figure comes first even for a spell card: the standalone card is tried only when the look
    // gives no template.
    const engine::Node* figure = look && look->TemplateResource().IsValid() ? look->Template() : nullptr;
    if (figure) {
        ShowFigure(*figure);
    } else if (const auto card = std::dynamic_pointer_cast<SpellCard>(m_collectable)) {
        ShowSpellCard(card);
    }
    // Without a figure the card face shows the portrait; a spell card's own card takes the card face's place.
    if (m_characterImage) {
        UIExtensions::SetVisible(&m_characterImage->GetNode(), figure == nullptr);
    }
    // The test is on the card that was really made. If none could be had, the card face stays
    // visible.
    UIExtensions::SetVisible(m_cardFace.Get(), !m_standaloneSpellCard);
}

void OfferCharacterPopulator::ShowFigure(const engine::Node& original) {
    engine::Node& figure = engine::Instantiate(original, &m_monsterDisplayContainer->Content());
    figure.SetLocalPosition({0, 0, 0});
    m_selectedCharacterAnimator = figure.GetComponentInChildren<CharacterAnimator>(engine::Search::All);
    // The offsetter sorts a figure by its depth in a room; alone on its stage the figure keeps its own order.
    for (CharacterSpriteOffsetter* offsetter :
         figure.GetComponentsInChildren<CharacterSpriteOffsetter>(engine::Search::All)) {
        offsetter->SetEnabled(false);
    }
    auto* bounds = figure.GetComponentInChildren<CharacterBounds>(engine::Search::All);
    // Taps are tested against the figure's own box where it has one, and otherwise against the box
    // bound to the panel.
    m_activeClickableBounds = bounds ? bounds : m_clickableBounds.Get();
    CollectableVisualsManager::ChangeTagSortingLayer(figure, CollectableVisualsManager::Layers::UI,
                                                     engine::SortingLayer::UI, 0);
}

void OfferCharacterPopulator::ShowSpellCard(const std::shared_ptr<SpellCard>& card) {
    const auto visuals = ManagerCollection::Get<CollectableVisualsManager>();
    const engine::Node* original = visuals ? visuals->GetStandaloneSpellCard() : nullptr;
    // With no card to copy, m_standaloneSpellCard stays null and the caller keeps the card face in
    // view.
    if (!original) {
        return;
    }
    engine::Node& copy = engine::Instantiate(*original, &GetNode());
    // The card stands where the card face stood, at its size, beneath whatever the panel draws over the face.
    if (m_cardFace && m_cardFace->Parent() == &GetNode()) {
        const engine::RectTransform& face = engine::RectTransform::Of(*m_cardFace);
        engine::RectTransform& rect = engine::RectTransform::Of(copy);
        // Anchors and position are relative to the parent, so these values fit only because the
        // check above found that face and card share one.
        rect.SetAnchors(face.AnchorMin(), face.AnchorMax());
        rect.SetPivot(face.Pivot());
        rect.SetSizeDelta(face.SizeDelta());
        rect.SetAnchoredPosition(face.AnchoredPosition());
        // With the face at index 2 the card goes to 3, right after it.
        copy.SetSiblingIndex(m_cardFace->SiblingIndex() + 1);
    }
    m_standaloneSpellCard = copy.GetComponent<StandaloneSpellCard>();
    m_activeClickableBounds = m_clickableBounds.Get();
    if (m_standaloneSpellCard) {
        // The card is filled before SetActive below, so switching it on shows the finished card.
        m_standaloneSpellCard->Initialise(card);
    }
    copy.SetActive(true);
}

void OfferCharacterPopulator::_OnPortraitInfoClicked(engine::Vec3 screenPosition) {
    CharacterAnimator* animator = m_selectedCharacterAnimator.Get();
    const CharacterBounds* bounds = m_activeClickableBounds.Get();
    // A standalone card comes without an animator, so a tap on it ends here even though it has
    // bounds.
    if (!animator || !bounds || !m_monsterDisplayContainer) {
        return;
    }
    // The tap is carried into the stage's world, and counts when it lands in the figure's box. A tap beside the stage
    // counts as one on the figure's feet.
    const std::optional<engine::Vec3> onStage = m_monsterDisplayContainer->ScreenToWorld(screenPosition.XY());
    const engine::Vec2 point = onStage ? onStage->XY() : m_monsterDisplayContainer->Content().Position().XY();
    // A tap during the Attack or Trigger state is dropped, so quick taps do not restart the
    // animation or pile up its sounds.
    if (!bounds->GetBounds().Contains(point) || animator->IsCurrentState("Attack") ||
        animator->IsCurrentState("Trigger")) {
        return;
    }
    animator->Attack();
    animator->Trigger();
    if (const auto voices = CharacterSoundManager::Instance()) {
        voices->PlayAttackSoundForCollectable(m_collectable.get());
    }
    if (const auto voices = ManagerCollection::Get<CollectionSoundManager>()) {
        voices->PlayAttackSoundForCollectable(m_collectable.get(), true);
    }
}

void OfferCharacterPopulator::_OnActiveSkillClicked() {
    if (auto* animator = m_selectedCharacterAnimator.Get()) {
        animator->Special();
    }
}

void OfferCharacterPopulator::OnClose() {
    // The figure is sent into its death as the panel closes; nothing here waits for that to end.
    if (auto* animator = m_selectedCharacterAnimator.Get()) {
        animator->Death();
    }
}

} // namespace vusk::game
