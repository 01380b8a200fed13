#pragma once

#include "programs/bake/art/SvgFile.h"

#include <set>

namespace vusk::bake {

/// The styles and definitions that the sprites of one sheet can see. It points into the files that it is given, which
/// must outlive it.
class SvgScope {
public:
    /// Add files from the outermost inwards: a later definition hides an earlier one with the same id.
    void Add(const SvgFile& file);

    /// The sprite's markup, after the styles and just those definitions that it uses. Throws for an unknown id.
    std::string Link(const SvgFragment& sprite) const;

private:
    void AppendUsed(const SvgFragment& user, std::set<const SvgFragment*>& seen, std::string& markup) const;

    std::vector<const SvgFragment*> m_styles;
    std::map<std::string, const SvgFragment*> m_definitions;
};

} // namespace vusk::bake
