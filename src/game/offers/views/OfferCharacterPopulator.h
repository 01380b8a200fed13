#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

#include <memory>

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::engine {
class Image;
class StageView;
} // namespace vusk::engine

namespace vusk::game {

class ACollectableVisualDefinition;
class CharacterAnimator;
class CharacterBounds;
class Clickable;
class ICollectable;
class MonsterRarityImage;
class MonsterSkillsDisplay;
class LimitedTimeOffer;
class SpellCard;
class StandaloneSpellCard;
struct CharacterReward;

/// Presents an offer's featured collectable inside its store item: its animated figure (or its portrait when it has
/// none), rarity, name, skills, duplicates and badges, under the offer's and the bundle's headers. A tap on the figure
/// makes it strike. A spell card has no figure: its own card takes the place of the card face.
class OfferCharacterPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<OfferCharacterPopulator>& type);

    void Populate(const CharacterReward& characterReward, const LimitedTimeOffer* offer);
    void ShowCollectable(std::shared_ptr<ICollectable> collectable);
    /// The figure falls as the offer's popup closes.
    void OnClose();
    /// A tap on the card: the figure strikes when the tap lands on it.
    void _OnPortraitInfoClicked(engine::Vec3 screenPosition);
    void _OnActiveSkillClicked();

    const std::shared_ptr<ICollectable>& Collectable() const { return m_collectable; }
    /// The spell card's own card while one is shown, else null.
    StandaloneSpellCard* ShownSpellCard() const { return m_standaloneSpellCard.Get(); }

private:
    engine::Ref<engine::Image> m_characterImage;
    engine::Ref<Vorlan::LocaliseText> m_offerHeader;
    engine::Ref<Vorlan::LocaliseText> m_bundleHeader;
    /// The card face's frame and backdrop in the collectable's rarity.
    engine::Ref<MonsterRarityImage> m_monsterRarity;
    engine::Ref<engine::Image> m_duplicateIcon;
    engine::Ref<Vorlan::SmartText> m_duplicateText;
    engine::Ref<Vorlan::SmartText> m_characterNameText;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<engine::Node> m_limitedEditionBadge;
    engine::Ref<Vorlan::LocaliseText> m_limitedEditionBadgeText;
    /// The figure stands on a stage of its own: the canvas of the store or of a popup cannot draw it.
    engine::Ref<engine::StageView> m_monsterDisplayContainer;
    engine::Ref<CharacterBounds> m_clickableBounds;
    engine::Ref<Clickable> m_tapArea;
    engine::Ref<MonsterSkillsDisplay> m_characterSkillDisplay;
    /// Shown while the skill display has a second skill to turn to.
    engine::Ref<engine::Node> m_skillToggle;
    /// The card that frames a figure or a portrait; a child of this panel. A spell card's own card stands in its place.
    engine::Ref<engine::Node> m_cardFace;
    std::shared_ptr<ICollectable> m_collectable;
    engine::Ref<CharacterAnimator> m_selectedCharacterAnimator;
    engine::Ref<CharacterBounds> m_activeClickableBounds;
    engine::Ref<StandaloneSpellCard> m_standaloneSpellCard;

    void OnCreate() override;
    void OnDestroy() override;
    /// The figure on the stage, else a spell card's own card, else the portrait.
    void ShowFigureOrCard(const ACollectableVisualDefinition* look);
    void ShowFigure(const engine::Node& original);
    void ShowSpellCard(const std::shared_ptr<SpellCard>& card);
};

} // namespace vusk::game
