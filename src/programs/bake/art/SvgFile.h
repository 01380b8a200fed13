#pragma once

#include "programs/bake/BakeError.h"
#include "programs/bake/Files.h"

#include <map>
#include <optional>

namespace vusk::bake {

/// A mention of an id, by href="#id" or url(#id).
struct SvgReference {
    std::string id;
    long line = 0;
};

/// An element of an SVG file and everything inside it, as text.
struct SvgFragment {
    Path file;
    long line = 0;
    std::map<std::string, std::string> attributes;
    std::string markup;
    /// The ids that it defines: its own and those inside it.
    std::vector<std::string> ids;
    std::vector<SvgReference> references;

    BakeError Error(const std::string& message) const { return {file, line, message}; }
};

/// A sheet or a _defs.svg, taken apart.
struct SvgFile {
    std::vector<SvgFragment> styles;
    std::vector<SvgFragment> definitions;
    /// The markup of each is a plain group, which keeps the sprite's presentation attributes but not its id.
    std::vector<SvgFragment> sprites;

    /// Throws a BakeError for bad XML, and for a drawing that lies outside every sprite.
    static SvgFile Load(const Path& file);
};

} // namespace vusk::bake
