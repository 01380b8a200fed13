#include "game/rewards/chests/views/ChestOpenCards.h"

#include "engine/canvas/Image.h"
#include "engine/render/Sprite.h"
#include "game/collectables/ICollectable.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void ChestOpenCollectableCell::Describe(engine::Type<ChestOpenCollectableCell>& type) {
    using Cell = ChestOpenCollectableCell;
    type.Field("frame", &Cell::m_frame)
        .Field("backdrop", &Cell::m_backdrop)
        .Field("tag", &Cell::m_tag)
        .Field("rarityLabel", &Cell::m_rarityLabel)
        .Field("name", &Cell::m_name)
        .Field("level", &Cell::m_level)
        .Field("frames", &Cell::m_frames)
        .Field("backdrops", &Cell::m_backdrops)
        .Field("tags", &Cell::m_tags);
}

namespace {

engine::Asset<engine::Sprite> ByRarity(const std::vector<engine::Asset<engine::Sprite>>& sprites, Rarity rarity) {
    const auto index = static_cast<std::size_t>(rarity);
    return index < sprites.size() ? sprites[index] : nullptr;
}

} // namespace

void ChestOpenCollectableCell::Initialise(const ICollectable* collectable, int /*duplicates*/, int levels) {
    const Rarity rarity = collectable ? collectable->Rarity() : Rarity::Common;
    if (const auto sprite = ByRarity(m_frames, rarity)) {
        SetImage(m_frame.Get(), sprite);
    }
    if (const auto sprite = ByRarity(m_backdrops, rarity)) {
        SetImage(m_backdrop.Get(), sprite);
    }
    if (const auto sprite = ByRarity(m_tags, rarity)) {
        SetImage(m_tag.Get(), sprite);
    }
    SetLocalisedText(m_rarityLabel.Get(),
                     LocalisationStrings::GetRarity(rarity == Rarity::None ? Rarity::Common : rarity));
    if (collectable) {
        SetLocalisedText(m_name.Get(), LocalisationStrings::GetCollectableName(*collectable));
        SetText(m_level.Get(), std::to_string(collectable->Level() + levels));
    }
}

void ChestOpenCollectableCard::Describe(engine::Type<ChestOpenCollectableCard>& type) {
    using Card = ChestOpenCollectableCard;
    type.Field("titleText", &Card::m_titleText)
        .Field("quantityText", &Card::m_quantityText)
        .Field("monsterCell", &Card::m_monsterCell);
}

void ChestOpenCollectableCard::ShowCollectable(const CharacterReward& reward, bool isNew,
                                               const ICollectable* collectable, std::string_view newTitle,
                                               std::string_view specialTitle) {
    SetVisible(m_titleText, isNew);
    if (isNew && collectable) {
        if (collectable->Rarity() == Rarity::Common) {
            SetLocalisedText(m_titleText.Get(), newTitle);
        } else {
            SetLocalisedText(m_titleText.Get(), specialTitle,
                             {Vorlan::Localisation::Translate(LocalisationStrings::GetRarity(collectable->Rarity()))});
        }
    }
    SetText(m_quantityText.Get(), "x" + std::to_string(reward.Duplicates));
    int levels = reward.Levels;
    if (reward.Type == CharacterReward::RewardType::Set && collectable) {
        levels -= collectable->Level();
    }
    if (m_monsterCell) {
        m_monsterCell->Initialise(collectable, reward.Duplicates, levels);
    }
}

} // namespace vusk::game
