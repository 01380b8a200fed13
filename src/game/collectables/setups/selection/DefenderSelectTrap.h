#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class DefenderSelection;
class Trap;
class TrapFrameDisplay;
class TrapHealthDisplay;
class TrapRarityImage;
class TrapStatus;

/// One trap's card in the defender selection, drawn by the trap widgets: its portrait, name and level, its rarity,
/// its charges, a tick while it is set in some room and a badge while it is new. Tapping an owned trap picks it; an
/// entry without a trap does nothing (it has no way to take a trap out).
class DefenderSelectTrap final : public engine::Component {
public:
    static void Describe(engine::Type<DefenderSelectTrap>& type);

    void Initialize(DefenderSelection& screen, Trap* trap);
    void Populate();
    void NewStatusChanged();
    /// Bound to the entry's button.
    void Select();

    Trap* BoundTrap() const { return m_trap.Get(); }
    /// Outlines the card while it is the one picked.
    void ShowPicked(bool picked);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RegisterEvents();
    void UnRegisterEvents();
    void RefreshForLevelUp(Trap& trap, int amount);

    engine::Ref<engine::Node> m_ownedContainer;
    engine::Ref<TrapFrameDisplay> m_frameDisplay;
    engine::Ref<TrapRarityImage> m_rarity;
    engine::Ref<TrapStatus> m_status;
    engine::Ref<TrapHealthDisplay> m_health;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<engine::Node> m_pickedMark;

    engine::Ref<DefenderSelection> m_defenderScreen;
    engine::Ref<Trap> m_trap;
    engine::Ref<Trap> m_listenedTrap;
    bool m_hasRegisteredEvents = false;
};

} // namespace vusk::game
