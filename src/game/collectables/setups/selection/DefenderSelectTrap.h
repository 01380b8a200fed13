#pragma once

#include "game/collectables/setups/selection/DefenderSelectEntry.h"

namespace vusk::game {

class Trap;
class TrapFrameDisplay;
class TrapHealthDisplay;
class TrapRarityImage;
class TrapStatus;

/// One trap's card in the defender selection, drawn by the trap widgets: its portrait, name and level, its rarity,
/// its charges, a tick while it is set in some room and a badge while it is new. Tapping an owned trap picks it; an
/// entry without a trap does nothing (it has no way to take a trap out).
class DefenderSelectTrap final : public DefenderSelectEntry {
public:
    static void Describe(engine::Type<DefenderSelectTrap>& type);

    void Initialize(DefenderSelection& screen, Trap* trap);
    void Populate();
    void NewStatusChanged() override;
    /// Bound to the entry's button.
    void Select();

    Trap* BoundTrap() const { return m_trap.Get(); }

private:
    void RegisterEvents() override;
    void UnRegisterEvents() override;
    void RefreshForLevelUp(Trap& trap, int amount);

    engine::Ref<TrapFrameDisplay> m_frameDisplay;
    engine::Ref<TrapRarityImage> m_rarity;
    engine::Ref<TrapStatus> m_status;
    engine::Ref<TrapHealthDisplay> m_health;

    engine::Ref<Trap> m_trap;
    engine::Ref<Trap> m_listenedTrap;
};

} // namespace vusk::game
