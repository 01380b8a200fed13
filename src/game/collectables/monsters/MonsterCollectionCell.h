#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

namespace vusk::game {

class CollectableDuplicateDisplay;
class CollectableFramePopulator;
class Defender;
class ICollectable;
class MonsterFrameDisplay;
class MonsterHealthDisplay;
class MonsterStatus;
class Raid;

/// One monster's card in the collection: revealed with its level, health, copies, status and new badge once owned,
/// the unrevealed look before. It follows its monster's events while it is switched on.
class MonsterCollectionCell final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterCollectionCell>& type);

    /// Null for a placeholder.
    void Initialise(const std::shared_ptr<Defender>& defender);
    /// Raised with the cell's monster when it is tapped; a placeholder raises nothing.
    Event<const std::shared_ptr<ICollectable>&> OnCardSelected;
    void Refresh();
    void OnLanguageChanged();
    /// Bound to the card's tap.
    void OnClicked();

    std::shared_ptr<Defender> GetDefender() const { return m_defender.lock(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void RegisterEvents();
    void UnRegisterEvents();
    void OnRaidStatus(Raid& raid);
    void RefreshForLevelUp(Defender& defender, int amount);

    engine::Ref<MonsterFrameDisplay> m_frameDisplay;
    engine::Ref<MonsterHealthDisplay> m_healthDisplay;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateDisplay;
    engine::Ref<MonsterStatus> m_statusDisplay;
    engine::Ref<CollectableFramePopulator> m_monsterRarity;
    std::weak_ptr<Defender> m_defender;
    bool m_hasRegisteredEvents = false;
};

} // namespace vusk::game
