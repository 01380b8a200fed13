#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/pvp/factions/Faction.h"

#include <vector>

namespace vusk::game {

/// A decoration of a room that shows the school of the dungeon on screen: the player's own, or during an attack the
/// school of the dungeon being attacked.
class FactionVisualElement final : public engine::Component {
public:
    /// What to show for one school.
    struct Pair {
        static void Describe(engine::Type<Pair>& type);

        Faction faction = Faction::Null;
        engine::Ref<engine::Node> element;
    };

    static void Describe(engine::Type<FactionVisualElement>& type);

    /// Shows the element of that school and hides the others; Null hides them all.
    void UpdateVisual(Faction activeFaction);
    void SetRoomId(int roomId) { m_roomId = roomId; }
    int RoomId() const { return m_roomId; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRoomFaction(Faction faction, int roomId);

    int m_roomId = -1;
    std::vector<Pair> m_elements;
};

} // namespace vusk::game
