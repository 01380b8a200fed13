#pragma once

#include "engine/content/Type.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "game/collectables/CollectableTypes.h"

#include <map>
#include <memory>

namespace vusk::game {

/// How one rarity dresses a card and the info popup: its frames, backdrop and duplicate icon, and the colours of the
/// popup's banner, back panel, stat boxes and texts.
///
/// A missing sprite is logged as a warning each time it is read, and read as empty.
class RarityVisualDefinition final {
public:
    static void Describe(engine::Type<RarityVisualDefinition>& type);

    std::shared_ptr<const engine::Sprite> DefaultFrame() const;
    std::shared_ptr<const engine::Sprite> FrameWithoutSpaceForTitle() const;
    std::shared_ptr<const engine::Sprite> Background() const;
    std::shared_ptr<const engine::Sprite> DuplicateIcon() const;

    engine::Color InfoPopupBannerColor() const { return m_infoPopupBannerColor; }
    engine::Color InfoPopupBackPanelColor() const { return m_infoPopupBackPanelColor; }
    engine::Color InfoPopupStatBoxColor() const { return m_infoPopupStatBoxColor; }
    engine::Color InfoPopupTextColor() const { return m_infoPopupTextColor; }
    engine::Color CollectableFrameTextColor() const { return m_collectableFrameTextColor; }
    engine::Color NameTextColor() const { return m_nameTextColor; }
    engine::Color NameTextOutlineColor() const { return m_nameTextOutlineColor; }

private:
    std::shared_ptr<const engine::Sprite> m_frameSprite;
    std::shared_ptr<const engine::Sprite> m_frameWithoutSpaceForTitle;
    std::shared_ptr<const engine::Sprite> m_backgroundSprite;
    std::shared_ptr<const engine::Sprite> m_duplicateIcon;
    engine::Color m_infoPopupBannerColor;
    engine::Color m_infoPopupBackPanelColor;
    engine::Color m_infoPopupStatBoxColor;
    engine::Color m_infoPopupTextColor;
    engine::Color m_collectableFrameTextColor;
    engine::Color m_nameTextColor;
    engine::Color m_nameTextOutlineColor;
};

/// The look of every rarity. A rarity that it lacks, such as None, borrows the look of Common.
class RarityVisualCollection final {
public:
    static void Describe(engine::Type<RarityVisualCollection>& type);

    /// Null only when Common is missing too.
    const RarityVisualDefinition* GetVisualDefintionByRarity(Rarity rarity) const;

    void Set(Rarity rarity, RarityVisualDefinition definition) { m_rarities[rarity] = std::move(definition); }

private:
    std::map<Rarity, RarityVisualDefinition> m_rarities;
};

} // namespace vusk::game
