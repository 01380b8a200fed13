#pragma once

#include "programs/bake/Cache.h"

namespace vusk::bake {

/// Bakes the sheets in and below `art` into atlas pages and their index, sprites.yaml, and removes whatever else lies
/// in `baked`. A faulty sheet throws before anything there has changed. docs/art.md describes both formats.
void BakeArt(const Path& art, const Path& baked, const Cache& cache);

} // namespace vusk::bake
