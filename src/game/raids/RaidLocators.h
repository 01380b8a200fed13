#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/characters/CharacterDefinition.h"

#include <vector>

namespace vusk::game {

/// The anchors of one floor for raids: where raiders enter the room (room unit 0) and leave it (room unit 1), the
/// parents of the room's defender, trap and raider views, and the nine attack-slot points, three per range band in
/// band order (melee, ranged, long-ranged). Every room and the entrance carry one; the raid model reads the slot
/// positions from them, so where the anchors stand is where the fight happens, drawn or not.
///
/// Positions are local to the floor, the anchors' parent. Every anchor is scene data.
class RaidLocators final : public engine::Component {
public:
    static void Describe(engine::Type<RaidLocators>& type);

    static constexpr int SLOTS_PER_BAND = 3;

    engine::Node* StartLocator() const { return m_start.Get(); }
    engine::Node* EndLocator() const { return m_end.Get(); }
    engine::Node* DefenderLocator() const { return m_defender.Get(); }
    engine::Node* AttackerLocator() const { return m_attacker.Get(); }
    engine::Node* TrapLocator() const { return m_trap.Get(); }
    /// The slot anchor of that band and slot; null, with the number in the error log, when there is none.
    engine::Node* GetRaiderLocator(Range range, int slotIndex) const;
    int RaiderLocatorCount() const { return static_cast<int>(m_raiderLocators.size()); }

    /// Room units of a local x: 0 at the start anchor and 1 at the end, or the other way round for a raider.
    float GetLogicalPosition(float position, bool forRaider) const;
    /// A local width in room units.
    float GetLogicalSize(float size) const;

private:
    float StartX() const;
    float EndX() const;

    engine::Ref<engine::Node> m_start;
    engine::Ref<engine::Node> m_end;
    engine::Ref<engine::Node> m_defender;
    engine::Ref<engine::Node> m_attacker;
    engine::Ref<engine::Node> m_trap;
    std::vector<engine::Ref<engine::Node>> m_raiderLocators;
};

} // namespace vusk::game
