#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class DefenderSelection;
class Trap;

/// One trap's card in the defender selection: its name, level and charges, a badge while it is new and a mark while
/// it is set in some room. Tapping an owned trap opens it for the player to confirm; an entry without a trap does
/// nothing.
class DefenderSelectTrap final : public engine::Component {
public:
    static void Describe(engine::Type<DefenderSelectTrap>& type);

    void Initialize(DefenderSelection& screen, Trap* trap);
    void Populate();
    void NewStatusChanged() {}
    /// Bound to the entry's button.
    void Select();

    Trap* BoundTrap() const { return m_trap.Get(); }

private:
    engine::Ref<engine::Node> m_ownedContainer;
    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<Vorlan::SmartText> m_level;
    engine::Ref<Vorlan::SmartText> m_charges;

    engine::Ref<DefenderSelection> m_defenderScreen;
    engine::Ref<Trap> m_trap;
};

} // namespace vusk::game
