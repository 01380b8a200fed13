#pragma once

#include "engine/content/ContentValue.h"
#include "engine/render/Sprite.h"

#include <unordered_map>

namespace vusk::engine {

class PagesAhead;

/// The baked list of sprites and the pages that they lie on. Where nothing has been baked it is empty.
class Atlas {
public:
    /// Where the baker writes the list, in the baked content.
    static constexpr const char* LIST_PATH = "art/sprites.yaml";

    Atlas();

    /// The file of a page, in the baked content.
    static std::string PagePath(const std::string& page) { return "art/" + page + ".png"; }

    /// Pages whose levels are made ahead are taken from `pages` when first drawn.
    void TakePagesFrom(std::shared_ptr<PagesAhead> pages) { m_pagesAhead = std::move(pages); }

    bool Has(std::string_view name) const { return m_entries.contains(name); }

    /// Throws when the sprite is unknown or its page is missing.
    Sprite MakeSprite(std::string_view name);

private:
    const std::shared_ptr<const Texture>& Page(const std::string& name);

    std::shared_ptr<const ContentValue> m_list;
    std::shared_ptr<PagesAhead> m_pagesAhead;
    /// Points into the list.
    std::unordered_map<std::string_view, const ContentValue*> m_entries;
    std::map<std::string, std::shared_ptr<const Texture>> m_pages;
};

} // namespace vusk::engine
