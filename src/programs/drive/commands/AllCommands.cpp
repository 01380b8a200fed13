/*
 * Joins the command lists of all areas into the one table that scripts are matched against.
 * FindCommand takes the first entry that fits, so the order here decides between entries that
 * share a name and accept the same number of arguments.
 */
#include "programs/drive/commands/AllCommands.h"

namespace vusk::drive {

Commands AllCommands() {
    Commands all;
    const auto add = [&all](const Commands& commands) { all.insert(all.end(), commands.begin(), commands.end()); };
    add(RunCommands());
    add(InputCommands());
    add(ExpectCommands());
    add(StageCommands());
    add(PopupCommands());
    add(ProfileCommands());
    add(CardCommands());
    add(TrapCommands());
    add(CollectableCommands());
    add(ChestCommands());
    add(AreaCommands());
    add(OfferCommands());
#if VUSK_DEBUG_TOOLS
    add(DebugCommands());
#endif
    return all;
}

} // namespace vusk::drive
