/*
 * Applies a rarity's look to the parts of a card or popup. The two overloads that take a
 * collectable reduce it to a rarity and an edition flag, and the third does the work. Sprites and
 * colours come from the rarity's visual definition, while the limited-edition parts and the
 * banners depend on the arguments alone. That is why those are switched even when no definition is
 * found.
 */
#include "game/collectables/views/CollectableFramePopulator.h"

#include "engine/canvas/Image.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void CollectableFramePopulator::RarityBannerSpriteDictionary::Describe(
    engine::Type<RarityBannerSpriteDictionary>& type) {
    type.Field("key", &RarityBannerSpriteDictionary::Key).Field("value", &RarityBannerSpriteDictionary::Value);
}

void CollectableFramePopulator::Describe(engine::Type<CollectableFramePopulator>& type) {
    type.Field("frameType", &CollectableFramePopulator::m_frameType)
        .Field("portraitRarityImage", &CollectableFramePopulator::m_portraitRarityImage)
        .Field("backgroundRarityImage", &CollectableFramePopulator::m_backgroundRarityImage)
        .Field("frameTextLabels", &CollectableFramePopulator::m_frameTextLabels)
        .Field("duplicateIcon", &CollectableFramePopulator::m_duplicateIcon)
        .Field("limitedEditionItems", &CollectableFramePopulator::m_limitedEditionItems)
        .Field("limitedEdDisabled", &CollectableFramePopulator::m_limitedEdDisabled)
        .Field("infoPopupBannerSprites", &CollectableFramePopulator::m_infoPopupBannerSprites)
        .Field("infoPopupBackPanel", &CollectableFramePopulator::m_infoPopupBackPanel)
        .Field("infoPopupBannerColor", &CollectableFramePopulator::m_infoPopupBannerColor)
        .Field("infoPopupStatboxes", &CollectableFramePopulator::m_infoPopupStatboxes);
}

void CollectableFramePopulator::Populate(const ICollectable* collectable) {
    // The null check comes first in both arguments, so a missing collectable is never
    // dereferenced.
    Populate(collectable ? collectable->Rarity() : Rarity::None, collectable && collectable->IsLimitedEdition());
}

// The given rarity wins over the collectable's own, which is not read here; a null collectable
// counts as not limited.
void CollectableFramePopulator::Populate(Rarity rarity, const ICollectable* collectable) {
    Populate(rarity, collectable && collectable->IsLimitedEdition());
}

void CollectableFramePopulator::Populate(Rarity rarity, bool isLimitedEdition) {
    const auto manager = ManagerCollection::Get<CollectableVisualsManager>();
    // Either a missing manager or a rarity without a definition gives null. The images and colours
    // then keep what an earlier call gave them.
    const RarityVisualDefinition* visuals = manager ? manager->GetRarityByRarity(rarity) : nullptr;
    if (visuals) {
        // Only Default takes the frame with room for a title; WithoutTitle and None both take the
        // other one.
        UIExtensions::SetImage(m_portraitRarityImage.Get(), m_frameType == FrameType::Default
                                                                ? visuals->DefaultFrame()
                                                                : visuals->FrameWithoutSpaceForTitle());
        const auto background = visuals->Background();
        UIExtensions::SetImage(m_backgroundRarityImage.Get(), background);
        // The image is hidden when the definition has no background, so a sprite from an earlier
        // rarity cannot stay on view. The duplicate icon below follows the same rule.
        UIExtensions::SetVisible(m_backgroundRarityImage, background != nullptr);
        for (const auto& label : m_frameTextLabels) {
            UIExtensions::SetColor(label.Get(), visuals->CollectableFrameTextColor());
        }
        const auto duplicateIcon = visuals->DuplicateIcon();
        UIExtensions::SetImage(m_duplicateIcon.Get(), duplicateIcon);
        UIExtensions::SetVisible(m_duplicateIcon, duplicateIcon != nullptr);
    }
    // An item of no rarity is never dressed as a limited edition, whatever it says of itself.
    const bool limited = rarity != Rarity::None && isLimitedEdition;
    // The two lists are opposites: one shows exactly when the other hides. An object placed in
    // both ends up with the state from the second loop.
    for (const auto& item : m_limitedEdDisabled) {
        UIExtensions::SetVisible(item, !limited);
    }
    for (const auto& item : m_limitedEditionItems) {
        UIExtensions::SetVisible(item, limited);
    }
    // Each entry switches its own objects, so later entries win. An object listed under Rare and
    // then under Epic would be shown and hidden again for Rare, so keep an object under one key. A
    // rarity without an entry hides every banner.
    for (const RarityBannerSpriteDictionary& banner : m_infoPopupBannerSprites) {
        for (const auto& item : banner.Value) {
            UIExtensions::SetVisible(item, banner.Key == rarity);
        }
    }
    // The guard is repeated because the switches above have to run without a definition too.
    if (visuals) {
        UIExtensions::SetColor(m_infoPopupBackPanel.Get(), visuals->InfoPopupBackPanelColor());
        UIExtensions::SetColor(m_infoPopupBannerColor.Get(), visuals->InfoPopupBannerColor());
        for (const auto& box : m_infoPopupStatboxes) {
            UIExtensions::SetColor(box.Get(), visuals->InfoPopupStatBoxColor());
        }
    }
}

} // namespace vusk::game
