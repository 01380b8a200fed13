#pragma once

#include "engine/scene/Ref.h"
#include "game/spells/ISpellLocation.h"

#include <memory>

namespace vusk::game {

/// The middle of one room of one location, as a place where a spell's visual plays. Rooms never die and never take
/// blows. One is kept per room for the whole run (`For`), so that spawning on every frame makes nothing new.
class FloorSpellLocation final : public ISpellLocation {
public:
    FloorSpellLocation(int environmentIndex, int roomIndex)
        : m_environmentIndex(environmentIndex), m_roomIndex(roomIndex) {}

    /// The shared location of that room; the top floor for room -1.
    static FloorSpellLocation& For(int environmentIndex, int roomIndex);

    float RoomPosition() const override { return 0.5F; }
    int RoomIndex() const override { return m_roomIndex; }
    int EnvironmentIndex() const override { return m_environmentIndex; }
    bool IsAlive() const override { return true; }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

private:
    int m_environmentIndex;
    int m_roomIndex;
    /// Never raised.
    Event<const DamageInfo&> m_hurt;
};

/// The middle of whichever room a unit stands in, following it as it walks on; it lives as long as the unit does.
class FollowFloorSpellLocation final : public ISpellLocation {
public:
    explicit FollowFloorSpellLocation(const ISpellLocation& followed) : m_followed(&followed) {}

    float RoomPosition() const override { return 0.5F; }
    int RoomIndex() const override { return m_followed ? m_followed->RoomIndex() : -1; }
    int EnvironmentIndex() const override { return m_followed ? m_followed->EnvironmentIndex() : -1; }
    bool IsAlive() const override { return m_followed && m_followed->IsAlive(); }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

private:
    engine::Ref<const ISpellLocation> m_followed;
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game
