#pragma once

#include "programs/bake/Cache.h"

namespace vusk::bake {

/// A PNG that shows the baked sprites of a sheet or a folder with their names, at `zoom` pixels to a design pixel.
/// The path must lie in a folder called "art". Throws when it holds no sprites or a faulty one.
std::string DrawPreview(const Path& sheetOrFolder, double zoom, const Cache& cache);

} // namespace vusk::bake
