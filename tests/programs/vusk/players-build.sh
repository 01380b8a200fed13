#!/bin/bash
# A build for players has none of the developers' tools: the flag that opens their menu is refused with a clear line,
# and the programs hold neither the menu's code nor its words.
source "$(dirname "$0")/common.sh"

refused "--debug-menu is only in builds made for developers" "$bin/vusk" --debug-menu
[[ $("$bin/vusk" --help) != *debug* ]] || fail "--help offers the debug menu"

for program in vusk vusk-drive; do
    [[ -x $bin/$program ]] || continue
    # Class names stand in the binary as symbols and type names; texts as they are written.
    for word in ShowDebugMenu DebugMenuTab DebugWalletScreen DebugProfileScreen DebugDefendersScreen DebugChestItem \
        ConsoleViewer TestKVS "Console Viewer Initialized" "Profile deleted" "No Tutorial Active" ExportKVS.storage; do
        if grep -qaF -- "$word" "$bin/$program"; then
            fail "$program holds '$word'"
        fi
    done
done

if [[ -x $bin/vusk-drive ]]; then
    said=$(printf 'debug-menu\n' | "$bin/vusk-drive" 2>&1) && fail "vusk-drive took debug-menu"
    [[ $said == *debug-menu* ]] || fail "vusk-drive did not name the command it refused: $said"
fi
