#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::game {

class BadgeUI;
class LeaderboardEventManager;
class FomoStoreManager;

/// The mark on the raids button while something in PvP waits for the player: the results of a finished tournament,
/// the loot of attacks on the own dungeon, new prize tiers, or daily store offers not yet looked at.
class PVPBadging final : public engine::Component {
public:
    static void Describe(engine::Type<PVPBadging>& type);

    void Refresh();
    /// Whether the mark shows now.
    static bool NeedsAttention();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<BadgeUI> m_badgeUi;
    engine::Ref<LeaderboardEventManager> m_leaderboardEventManager;
    engine::Ref<FomoStoreManager> m_fomoStoreManager;
};

} // namespace vusk::game
