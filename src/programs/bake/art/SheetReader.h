#pragma once

#include "programs/bake/art/SpriteSource.h"

namespace vusk::bake {

/// The sprites of one sheet, or of all sheets in and below a folder, within the art folder `root`.
/// Throws a BakeError at the first fault.
std::vector<SpriteSource> ReadSprites(const Path& root, const Path& sheetOrFolder);

} // namespace vusk::bake
