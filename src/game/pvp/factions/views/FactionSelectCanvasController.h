#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"

#include <vector>

namespace vusk::game {

/// Keeps the three schools' pictures of the faction choice in the right order while the stage turns: the school
/// turned to on top, the one turned from under it, the third at the bottom. The turning clips call it.
class FactionSelectCanvasController final : public engine::Component {
public:
    static void Describe(engine::Type<FactionSelectCanvasController>& type);

    void MonkeyToTiger() { Order(Faction::Tiger, Faction::Monkey); }
    void TigerToMonkey() { Order(Faction::Monkey, Faction::Tiger); }
    void TigerToCrane() { Order(Faction::Crane, Faction::Tiger); }
    void CraneToTiger() { Order(Faction::Tiger, Faction::Crane); }
    void MonkeyToCrane() { Order(Faction::Crane, Faction::Monkey); }
    void CraneToMonkey() { Order(Faction::Monkey, Faction::Crane); }

private:
    void OnCreate() override { Order(Faction::Tiger, Faction::Crane); }
    /// Puts `to` on top and `from` under it; the third goes to the bottom.
    void Order(Faction to, Faction from);
    engine::Node* PictureOf(Faction faction) const;

    /// The pictures of Tiger, Crane and Monkey, in that order.
    std::vector<engine::Ref<engine::Node>> m_sortObject;
};

} // namespace vusk::game
