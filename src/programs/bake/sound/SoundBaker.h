#pragma once

#include "programs/bake/Cache.h"

namespace vusk::bake {

/// Turns the scores in SOUND/music and the recipes in SOUND/effects into BAKED/NAME.ogg, and lists the clips with
/// their lengths in BAKED/clips.yaml. Throws with the file and line of whatever could not be baked.
void BakeSound(const Path& sound, const Path& baked, const Cache& cache);

} // namespace vusk::bake
