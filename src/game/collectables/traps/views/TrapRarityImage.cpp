/*
 * Turns a rarity into the look of a trap card. SetRarity picks two sprites and one text colour for
 * the rarity, hands them to the card's widgets and writes the rarity word last. It remembers the
 * rarity it applied, so repeated calls with the same value cost one comparison.
 */
#include "game/collectables/traps/views/TrapRarityImage.h"

#include "engine/canvas/Image.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrapRarityImage::Describe(engine::Type<TrapRarityImage>& type) {
    using V = TrapRarityImage;
    type.Field("characterSprites", &V::m_characterSprites)
        .Field("backdropSprites", &V::m_backdropSprites)
        .Field("frameSprite", &V::m_frameSprite)
        .Field("backdropSprite", &V::m_backdropSprite)
        .Field("textLabels", &V::m_textLabels)
        .Field("rarityText", &V::m_rarityText)
        .Field("commonText", &V::m_commonText)
        .Field("rareText", &V::m_rareText)
        .Field("epicText", &V::m_epicText);
}

void TrapRarityImage::SetRarity(game::Rarity rarity) {
    // The member starts at MAX, a value that no real rarity is expected to equal. Changes made to
    // the maps or colours after a rarity is applied do not show until a different rarity comes in.
    if (rarity == m_current) {
        return;
    }
    m_current = rarity;
    // A rarity without an entry gives null, where operator[] would add an empty entry to the map.
    const auto pick = [rarity](const auto& sprites) {
        const auto found = sprites.find(rarity);
        return found == sprites.end() ? nullptr : found->second;
    };
    UIExtensions::SetImage(m_frameSprite.Get(), pick(m_characterSprites));
    UIExtensions::SetImage(m_backdropSprite.Get(), pick(m_backdropSprites));
    // Rarities other than Rare and Epic fall back to the common colour.
    const engine::Color color = rarity == Rarity::Rare   ? m_rareText
                                : rarity == Rarity::Epic ? m_epicText
                                                         : m_commonText;
    for (const auto& label : m_textLabels) {
        UIExtensions::SetColor(label.Get(), color);
    }
    UIExtensions::SetLocalisedText(m_rarityText.Get(), LocalisationStrings::GetRarity(rarity));
}

} // namespace vusk::game
