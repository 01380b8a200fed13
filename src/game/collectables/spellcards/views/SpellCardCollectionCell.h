#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace vusk::game {

class ICollectable;
class CollectableDuplicateDisplay;
class SpellCard;
class SpellCardFrameDisplay;

/// One card on the spell card page of the collection: the face of an owned card with its copies towards the next
/// level and a badge while it is new, or the unrevealed look of a card not owned yet (and of an empty place). It
/// follows its card while shown, so a card won meanwhile appears without the page being built again.
class SpellCardCollectionCell final : public engine::Component {
public:
    static void Describe(engine::Type<SpellCardCollectionCell>& type);

    void Initialise(std::shared_ptr<SpellCard> card);
    void Refresh();
    void OnLanguageChanged();
    /// Tapped: tells whoever listens which card it shows.
    void OnClicked();

    const std::shared_ptr<SpellCard>& ShownCard() const { return m_spellCard; }

    Event<const std::shared_ptr<ICollectable>&> OnCardSelected;

private:
    void OnEnable() override;
    void OnDisable() override;
    void RegisterEvents();
    void UnRegisterEvents();
    void RefreshForLevelUp(SpellCard& card, int amount);

    engine::Ref<SpellCardFrameDisplay> m_frameDisplay;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    std::shared_ptr<SpellCard> m_spellCard;
    bool m_hasRegisteredEvents = false;
};

} // namespace vusk::game
