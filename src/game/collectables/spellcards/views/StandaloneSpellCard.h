#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::game {

class CollectableDuplicateDisplay;
class SpellCard;
class SpellCardFrameDisplay;

/// A single card face inside an offer or a chest: the card whether owned or not, with its copies and its new badge;
/// the unrevealed look without a card.
class StandaloneSpellCard final : public engine::Component {
public:
    static void Describe(engine::Type<StandaloneSpellCard>& type);

    void Initialise(std::shared_ptr<SpellCard> card);
    void Refresh();

    const std::shared_ptr<SpellCard>& ShownCard() const { return m_spellCard; }

private:
    void OnEnable() override { Refresh(); }

    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    std::shared_ptr<SpellCard> m_spellCard;
};

} // namespace vusk::game
