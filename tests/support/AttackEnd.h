#pragma once

#include "game/app/managers/ManagerCollection.h"
#include "game/ui/InputManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Targets.h"

#include <array>

namespace vusk::test {

/// The buttons that the end of a tournament attack shows in turn: the results, then the experience gained and the
/// energy bonus.
inline constexpr std::array<const char*, 4> ATTACK_END_BUTTONS{
    "PvPAttackResults/Panel/Buttons/Collect", "PvPAttackResults/Panel/Buttons/Continue", "ExpGained/Panel/Buttons/Done",
    "EnergyBonus/Panel/Buttons/Collect"};

/// Taps whichever of the attack's end buttons shows, while the game takes taps; called each frame until the attack
/// is over, it walks a player through the end.
inline void TapAttackEnd(drive::Driver& game) {
    for (const char* button : ATTACK_END_BUTTONS) {
        const auto input = game::ManagerCollection::Get<game::InputManager>();
        if (!drive::FindShown(button).empty() && input && input->IsEnabled()) {
            game.Tap(button);
        }
    }
}

} // namespace vusk::test
