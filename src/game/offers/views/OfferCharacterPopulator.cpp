#include "game/offers/views/OfferCharacterPopulator.h"

#include "base/Format.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ACollectableVisualDefinition.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/collectables/views/RarityVisualDefinition.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/rewards/chests/RewardContent.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void OfferCharacterPopulator::Describe(engine::Type<OfferCharacterPopulator>& type) {
    type.Field("characterImage", &OfferCharacterPopulator::m_characterImage)
        .Field("offerHeader", &OfferCharacterPopulator::m_offerHeader)
        .Field("bundleHeader", &OfferCharacterPopulator::m_bundleHeader)
        .Field("rarityImage", &OfferCharacterPopulator::m_rarityImage)
        .Field("duplicateText", &OfferCharacterPopulator::m_duplicateText)
        .Field("characterNameText", &OfferCharacterPopulator::m_characterNameText)
        .Field("newBadge", &OfferCharacterPopulator::m_newBadge)
        .Field("limitedEditionBadge", &OfferCharacterPopulator::m_limitedEditionBadge)
        .Field("limitedEditionBadgeText", &OfferCharacterPopulator::m_limitedEditionBadgeText);
}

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
            m_bundleHeader->SetKey(bundle->BundleHeaderKey, {Vorlan::Localisation::Translate(name)});
        }
        UIExtensions::SetVisible(m_bundleHeader.Get(), bundle && !bundle->BundleHeaderKey.empty());
    }
    if (m_duplicateText) {
        m_duplicateText->SetText(Format("x{0}", characterReward.Duplicates));
    }
    ShowCollectable(std::move(collectable));
}

void OfferCharacterPopulator::ShowCollectable(std::shared_ptr<ICollectable> collectable) {
    const bool same = collectable && m_collectable && collectable->Id() == m_collectable->Id();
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
    if (m_rarityImage && rarity) {
        m_rarityImage->SetSprite(rarity->DefaultFrame());
    }
    if (same) {
        return;
    }
    if (m_characterNameText) {
        m_characterNameText->SetText(
            Vorlan::Localisation::Translate(LocalisationStrings::GetCollectableName(*m_collectable)));
        if (rarity) {
            m_characterNameText->SetColor(rarity->NameTextColor());
        }
    }
    const bool limited = m_collectable->IsLimitedEdition();
    const bool early = !m_collectable->IsUnlocked();
    UIExtensions::SetVisible(m_limitedEditionBadge.Get(), limited || early);
    if (m_limitedEditionBadgeText && (limited || early)) {
        m_limitedEditionBadgeText->SetKey(
            limited ? LocalisationStrings::LimitedEdition() : LocalisationStrings::EarlyAccess(),
            {Vorlan::Localisation::Translate(LocalisationStrings::GetRarity(m_collectable->Rarity())),
             Vorlan::Localisation::Translate(LocalisationStrings::GetCollectableType(m_collectable.get()))});
    }
}

} // namespace vusk::game
