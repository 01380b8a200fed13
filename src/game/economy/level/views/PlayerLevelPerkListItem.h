#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class PlayerLevelInfo;

/// One perk in the list: its name, what it does and its icon once unlocked, or the level that unlocks it.
class PlayerLevelPerkListItem final : public engine::Component {
public:
    struct Layout {
        static void Describe(engine::Type<Layout>& type);

        engine::Ref<engine::Node> root;
        engine::Ref<Vorlan::SmartText> nameText;
        engine::Ref<Vorlan::SmartText> descriptionText;
        engine::Ref<Vorlan::SmartText> unlockInfoText;
        engine::Ref<engine::Image> perkIcon;
    };

    static void Describe(engine::Type<PlayerLevelPerkListItem>& type);

    void SetPerk(int perkIndex, const PlayerLevelInfo* perk, bool unlocked);
    void Populate();
    /// The new-perk badge shows until the perk has been seen.
    void SetViewed(bool viewed);

    const PlayerLevelInfo* Perk() const { return m_perk; }

private:
    Layout m_unlockedLayout;
    Layout m_lockedLayout;
    engine::Ref<engine::Node> m_newBadge;
    int m_perkIndex = 0;
    const PlayerLevelInfo* m_perk = nullptr;
    bool m_unlocked = false;
};

} // namespace vusk::game
