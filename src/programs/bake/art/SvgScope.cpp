/*
 * Joins a sprite's markup with the styles and with the definitions that it reaches, directly or
 * through other definitions. Add fills the lookup by id, and Link starts the search from the
 * styles and then from the sprite. AppendUsed follows the references, and the `seen` set shared
 * across one Link lets each definition be written only once.
 */
#include "programs/bake/art/SvgScope.h"

#include <algorithm>

namespace vusk::bake {

void SvgScope::Add(const SvgFile& file) {
    for (const SvgFragment& style : file.styles) {
        m_styles.push_back(&style);
    }
    for (const SvgFragment& definition : file.definitions) {
        for (const std::string& id : definition.ids) {
            // An id nested inside a definition leads to the whole definition, so whatever
            // surrounds it comes along.
            m_definitions[id] = &definition;
        }
    }
}

std::string SvgScope::Link(const SvgFragment& sprite) const {
    std::string styles;
    std::string definitions;
    std::set<const SvgFragment*> seen;
    for (const SvgFragment* style : m_styles) {
        styles += style->markup;
        AppendUsed(*style, seen, definitions);
    }
    AppendUsed(sprite, seen, definitions);
    // The first element with an id wins, and that should be the sprite's own.
    return styles + sprite.markup + "<defs>" + definitions + "</defs>";
}

void SvgScope::AppendUsed(const SvgFragment& user, std::set<const SvgFragment*>& seen, std::string& markup) const {
    for (const auto& [id, line] : user.references) {
        if (std::ranges::find(user.ids, id) != user.ids.end()) {
            continue;
        }
        const auto found = m_definitions.find(id);
        if (found == m_definitions.end()) {
            throw BakeError(user.file, line, "#" + id + " is not in the <defs> of this sheet or of a _defs.svg");
        }
        // Marking the definition before following it ends the walk when two definitions mention
        // each other.
        if (const SvgFragment* definition = found->second; seen.insert(definition).second) {
            markup += definition->markup;
            AppendUsed(*definition, seen, markup);
        }
    }
}

} // namespace vusk::bake
