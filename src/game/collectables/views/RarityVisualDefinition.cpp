#include "game/collectables/views/RarityVisualDefinition.h"

#include "engine/render/Sprite.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

namespace {

// The warning does not say which sprite or rarity is missing, as one helper serves all four
// getters.
std::shared_ptr<const engine::Sprite> Checked(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite) {
        Vorlan::ZVKLog::Warning("Missing sprite");
    }
    return sprite;
}

} // namespace

void RarityVisualDefinition::Describe(engine::Type<RarityVisualDefinition>& type) {
    type.Field("frameSprite", &RarityVisualDefinition::m_frameSprite)
        .Field("frameWithoutSpaceForTitle", &RarityVisualDefinition::m_frameWithoutSpaceForTitle)
        .Field("backgroundSprite", &RarityVisualDefinition::m_backgroundSprite)
        .Field("duplicateIcon", &RarityVisualDefinition::m_duplicateIcon)
        .Field("infoPopupBannerColor", &RarityVisualDefinition::m_infoPopupBannerColor)
        .Field("infoPopupBackPanelColor", &RarityVisualDefinition::m_infoPopupBackPanelColor)
        .Field("infoPopupStatBoxColor", &RarityVisualDefinition::m_infoPopupStatBoxColor)
        .Field("infoPopupTextColor", &RarityVisualDefinition::m_infoPopupTextColor)
        .Field("collectableFrameTextColor", &RarityVisualDefinition::m_collectableFrameTextColor)
        .Field("nameTextColor", &RarityVisualDefinition::m_nameTextColor)
        .Field("nameTextOutlineColor", &RarityVisualDefinition::m_nameTextOutlineColor);
}

std::shared_ptr<const engine::Sprite> RarityVisualDefinition::DefaultFrame() const {
    return Checked(m_frameSprite);
}

std::shared_ptr<const engine::Sprite> RarityVisualDefinition::FrameWithoutSpaceForTitle() const {
    return Checked(m_frameWithoutSpaceForTitle);
}

std::shared_ptr<const engine::Sprite> RarityVisualDefinition::Background() const {
    return Checked(m_backgroundSprite);
}

std::shared_ptr<const engine::Sprite> RarityVisualDefinition::DuplicateIcon() const {
    return Checked(m_duplicateIcon);
}

void RarityVisualCollection::Describe(engine::Type<RarityVisualCollection>& type) {
    type.Field("rarities", &RarityVisualCollection::m_rarities);
}

// With entries for Common and Rare, asking for Epic gives Common's entry. If Common is missing as
// well, the second search also ends at end() and the result is null. The pointer aims into the
// map, so it must not be kept beyond the collection or past a replacement of its contents.
const RarityVisualDefinition* RarityVisualCollection::GetVisualDefintionByRarity(Rarity rarity) const {
    auto found = m_rarities.find(rarity);
    if (found == m_rarities.end()) {
        found = m_rarities.find(Rarity::Common);
    }
    return found == m_rarities.end() ? nullptr : &found->second;
}

} // namespace vusk::game
