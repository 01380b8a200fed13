#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class RaidTrap;
class Trap;

/// Passes a trap figure's clip events to the trap that its raid view shows: the moment its shot strikes the heroes it
/// aimed at, the end of its last clip, and its footsteps. A trap figure outside a raid has no view, and its events do
/// nothing.
class TrapAnimEvent final : public engine::Component {
public:
    static void Describe(engine::Type<TrapAnimEvent>& type);

    void DealDamage();
    void Death();
    void PlayFootStep();

private:
    /// Found once, nearest first, and kept.
    RaidTrap* View();
    game::Trap* Trap();

    engine::Ref<RaidTrap> m_view;
};

} // namespace vusk::game
