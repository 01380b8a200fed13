#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class BadgeUI;
class CharacterManager;
class SpellCardManager;
class TrapManager;

/// The badge on the control that leads to the collection: a count of what can be levelled, else "new" while something
/// new waits unseen, and nothing while the collection is not yet open to the player.
class MonsterCollectionBadging final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterCollectionBadging>& type);

    void Refresh();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BadgeUI> m_monstersBadge;
    engine::Ref<CharacterManager> m_characterManager;
    engine::Ref<TrapManager> m_trapManager;
    engine::Ref<SpellCardManager> m_spellCardManager;
};

} // namespace vusk::game
