#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CollectableDuplicateDisplay;
class SpellCard;
class TrapRarityImage;

/// The face of a spell card: its name, a line about it, its level, its portrait and the frame of its rarity, or the
/// unrevealed look of a card not found yet. Every other card widget is built on it. Every part is optional.
///
/// The face may show a level other than the card's own while a level-up is revealed step by step.
class SpellCardFrameDisplay final : public engine::Component {
public:
    static void Describe(engine::Type<SpellCardFrameDisplay>& type);

    /// Shows the card at `levelDisplay`, or at its own level for -1. With `isLevelUp` the face keeps what it shows
    /// until the next refresh.
    void SetSpellCard(std::shared_ptr<SpellCard> card, int levelDisplay, bool isLevelUp);
    /// "???" and the unrevealed portrait.
    void DisplayUnknownSpellCard();
    void RefreshDisplay();

    const std::shared_ptr<SpellCard>& ShownCard() const { return m_spellCard; }
    int ShownLevel() const { return m_lastKnownLevel; }

private:
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_description;
    engine::Ref<Vorlan::SmartText> m_level;
    engine::Ref<engine::Node> m_levelLabel;
    engine::Ref<engine::Image> m_portrait;
    bool m_useBigPortrait = false;
    engine::Ref<engine::Node> m_unknownPortrait;
    /// The frame and backdrop of the card's rarity.
    engine::Ref<TrapRarityImage> m_rarity;
    bool m_isUnknown = false;
    std::shared_ptr<SpellCard> m_spellCard;
    int m_lastKnownLevel = -1;
};

/// Fills a card widget made of a face, a duplicate count and a "new" badge: `card` at its own level with its count and
/// its badge when it is new, or, for no card, the unrevealed face with neither. Any part may be missing.
void ShowSpellCardWithCount(const engine::Ref<SpellCardFrameDisplay>& face,
                            const engine::Ref<CollectableDuplicateDisplay>& duplicates,
                            const engine::Ref<engine::Node>& newBadge, const std::shared_ptr<SpellCard>& card);

} // namespace vusk::game
