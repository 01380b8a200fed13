#pragma once

#include "engine/scene/Ref.h"
#include "game/spells/ISpellLocation.h"

#include <map>
#include <memory>

namespace vusk::game {

/// The middle of one room of one location, as a place where a spell's visual plays. Rooms never die and never take
/// blows. One is kept per room for the whole run (`FloorSpellLocations`), so that spawning on every frame makes
/// nothing new.
class FloorSpellLocation final : public ISpellLocation {
public:
    /// Note the order: the room first.
    FloorSpellLocation(int roomIndex, int environmentIndex)
        : m_roomIndex(roomIndex), m_environmentIndex(environmentIndex) {}

    float RoomPosition() const override { return 0.5F; }
    int RoomIndex() const override { return m_roomIndex; }
    int EnvironmentIndex() const override { return m_environmentIndex; }
    bool IsAlive() const override { return true; }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

private:
    int m_roomIndex;
    int m_environmentIndex;
    /// Never raised.
    Event<const DamageInfo&> m_hurt;
};

/// The one location of each room, made when first asked for and kept for the whole run, so that visuals may keep
/// pointing at it and copies placed on one room compare equal.
class FloorSpellLocations {
public:
    /// The shared location of that room; the top floor for room -1.
    static FloorSpellLocation& GetLocation(int environment, int room);

private:
    /// By location, then by room.
    static std::map<int, std::map<int, std::unique_ptr<FloorSpellLocation>>>& s_allFloors();
};

/// The middle of whichever room a unit stands in, following it as it walks on; it lives as long as the unit does.
class FollowFloorSpellLocation final : public ISpellLocation {
public:
    explicit FollowFloorSpellLocation(const ISpellLocation& followTarget) : m_followTarget(&followTarget) {}

    /// What it follows; null once that has gone.
    const ISpellLocation* FollowTarget() const { return m_followTarget.Get(); }

    float RoomPosition() const override { return 0.5F; }
    int RoomIndex() const override { return m_followTarget ? m_followTarget->RoomIndex() : -1; }
    int EnvironmentIndex() const override { return m_followTarget ? m_followTarget->EnvironmentIndex() : -1; }
    bool IsAlive() const override { return m_followTarget && m_followTarget->IsAlive(); }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

private:
    engine::Ref<const ISpellLocation> m_followTarget;
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game
