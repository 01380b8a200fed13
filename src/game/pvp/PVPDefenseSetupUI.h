#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class Defender;
class DefenseSetup;
class Trap;
class ZVKButton;

/// Where the player places the defence that other players attack, in the one location they attack: the dungeon
/// shows that location, monsters and traps are placed as anywhere else, the defence's power shows as it grows, and
/// the free rooms can be filled at once. Done (or the back key) sends the dungeon to the game server and goes back to
/// the hub.
class PVPDefenseSetupUI final : public engine::Component {
public:
    static void Describe(engine::Type<PVPDefenseSetupUI>& type);

    void DoneClicked();
    void Exit();
    void AutoChooseClicked();
    /// Whether an owned monster or trap that stands nowhere could still go into a free room.
    bool HasFillableRooms() const;
    bool HasFillableRooms(bool& canBeDone) const;

private:
    void OnEnable() override;
    void RefreshButtons();
    void RefreshPower();
    void DefenderAssigned(Defender* defender, int location, int room);
    void TrapAssigned(Trap* trap, int location, int room);
    void Subscribe(bool subscribe);
    engine::Routine SummaryScroll(std::uint32_t rooms);

    engine::Ref<Vorlan::SmartText> m_defensePowerText;
    engine::Ref<ZVKButton> m_doneButton;
    engine::Ref<ZVKButton> m_autoChooseButton;
    bool m_autoChoose = false;
    bool m_registeredEvents = false;
};

} // namespace vusk::game
