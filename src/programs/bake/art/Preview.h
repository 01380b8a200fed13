#pragma once

#include "programs/bake/Cache.h"

#include <span>

namespace vusk::bake {

/// A PNG that shows the baked sprites of a sheet or a folder with their names, at `zoom` pixels to a design pixel.
/// The path must lie in a folder called "art". Throws when it holds no sprites or a faulty one.
std::string DrawPreview(const Path& sheetOrFolder, double zoom, const Cache& cache);

/// A PNG that shows the given PNGs at `zoom`, each with its file's name, under a heading for each folder that they come
/// from, in the order given. Throws when there are none or one cannot be read.
std::string DrawContactSheet(std::span<const Path> pictures, double zoom);

} // namespace vusk::bake
