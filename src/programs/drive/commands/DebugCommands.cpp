#if VUSK_DEBUG_TOOLS

#include "game/debug/DebugMenu.h"
#include "programs/drive/commands/AllCommands.h"

// For the developers' menu, in the builds that have it: the script arms the key as the program's flag does, and then
// presses it like anyone else.
namespace vusk::drive {
namespace {

void ArmDebugMenu(const Call& call) {
    game::DebugMenu::Arm();
    call.driver.Frames();
}

} // namespace

Commands DebugCommands() {
    return {
        {"debug-menu", ArmDebugMenu},
    };
}

} // namespace vusk::drive

#endif
