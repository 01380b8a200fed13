#!/bin/bash
# Whatever keeps the game from starting gets one clear line, and leaves the data folder alone.
source "$(dirname "$0")/common.sh"

[[ $("$bin/vusk" --help) == *--data-dir* ]] || fail "--help"
[[ $("$bin/vusk" --version) == "vusk "[0-9]* ]] || fail "--version"

refused "Unknown option '--fast'" "$bin/vusk" --fast
refused "--data-dir needs a value" "$bin/vusk" --data-dir
refused "--size needs WxH" "$bin/vusk" --size 540
refused "--server-ca needs a readable file" "$bin/vusk" --server-ca "$scratch/missing.pem"
refused "no display" "$bin/vusk"
refused "Cannot open the display" env DISPLAY=:9999 "$bin/vusk"

mkdir "$scratch/bin"
cp "$bin/vusk" "$scratch/bin"
refused "content is missing" "$scratch/bin/vusk"

[[ ! -e $XDG_DATA_HOME ]] || fail "a refused start made the data folder"
