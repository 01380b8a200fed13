/*
 * Paints one rarity onto a panel: two pictures looked up in tables by rarity, one colour for a
 * list of labels, and a localised name. The tables and the widgets they feed are fields named in
 * Describe. The rarity drawn last is remembered, so a repeated call returns at once.
 */
#include "game/collectables/monsters/MonsterRarityImage.h"

#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "game/collectables/views/ColorKeys.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void MonsterRarityImage::Describe(engine::Type<MonsterRarityImage>& type) {
    type.Field("characterSprites", &MonsterRarityImage::m_characterSprites)
        .Field("backdropSprites", &MonsterRarityImage::m_backdropSprites)
        .Field("frameSprite", &MonsterRarityImage::m_frameSprite)
        .Field("backdropSprite", &MonsterRarityImage::m_backdropSprite)
        .Field("textLabels", &MonsterRarityImage::m_textLabels)
        .Field("rarityText", &MonsterRarityImage::m_rarityText);
}

void MonsterRarityImage::SetRarity(Rarity rarity) {
    if (rarity == m_current) {
        return;
    }
    m_current = rarity;
    // A rarity missing from the table leaves the picture already there, so each table needs an
    // entry for every rarity the panel can meet.
    if (const auto frame = m_characterSprites.find(rarity); frame != m_characterSprites.end()) {
        UIExtensions::SetImage(m_frameSprite.Get(), frame->second);
    }
    if (const auto backdrop = m_backdropSprites.find(rarity); backdrop != m_backdropSprites.end()) {
        UIExtensions::SetImage(m_backdropSprite.Get(), backdrop->second);
    }
    // Rare and Epic have colours of their own; any other rarity takes CommonText.
    const ColorKeys::ColorNames colour = rarity == Rarity::Rare   ? ColorKeys::ColorNames::RareText
                                         : rarity == Rarity::Epic ? ColorKeys::ColorNames::EpicText
                                                                  : ColorKeys::ColorNames::CommonText;
    for (const auto& label : m_textLabels) {
        UIExtensions::SetColor(label.Get(), ColorKeys::GetColourValue(colour));
    }
    UIExtensions::SetLocalisedText(m_rarityText.Get(), Format("RARITY_{0}", ToString(rarity)));
}

} // namespace vusk::game
