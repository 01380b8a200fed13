#pragma once

#include "programs/drive/Command.h"

namespace vusk::drive {

/// Everything that a script can say.
Commands AllCommands();

// Each of these lies in a file of its own in this folder.
Commands AreaCommands();
Commands OfferCommands();
Commands CardCommands();
Commands CollectableCommands();
Commands ChestCommands();
Commands ExpectCommands();
Commands InputCommands();
Commands PopupCommands();
Commands ProfileCommands();
Commands RunCommands();
Commands StageCommands();
Commands TrapCommands();
#if VUSK_DEBUG_TOOLS
Commands DebugCommands();
#endif

} // namespace vusk::drive
