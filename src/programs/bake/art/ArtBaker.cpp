/*
 * Turns sheets into atlas pages and a text index in two rounds through the cache: first a PNG for
 * each sprite, then pages pasted together from those PNGs. The order matters, because a page's
 * recipe loads its sprites from the cache by key. Sprites are known throughout by their index in
 * the list from ReadSprites, which links keys, placements and index lines. The output folder is
 * touched only after both rounds have succeeded.
 */
#include "programs/bake/art/ArtBaker.h"

#include "programs/bake/OutputFolder.h"
#include "programs/bake/art/Bitmap.h"
#include "programs/bake/art/Rasteriser.h"
#include "programs/bake/art/SheetReader.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace vusk::bake {
namespace {

/// Its placements index the list of all sprites.
struct Page {
    std::string name;
    PageLayout layout;
};

/// The sheets of one folder are mostly drawn together, so they share pages.
std::map<std::string, std::vector<size_t>> GroupByFolder(const Path& art, std::span<const SpriteSource> sprites) {
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t index = 0; index < sprites.size(); ++index) {
        // A sheet at art/ui/icons/gear.svg belongs to the group "ui-icons"; one that lies directly
        // in the art folder has no parent path left and goes to "art".
        std::string folder = sprites[index].file.lexically_relative(art).parent_path().generic_string();
        std::ranges::replace(folder, '/', '-');
        groups[folder.empty() ? "art" : folder].push_back(index);
    }
    return groups;
}

std::vector<Page> LayOutPages(const Path& art, std::span<const SpriteSource> sprites) {
    std::vector<Page> pages;
    for (const auto& [folder, members] : GroupByFolder(art, sprites)) {
        std::vector<PixelSize> sizes;
        for (const size_t index : members) {
            sizes.push_back(sprites[index].pixels);
        }
        // The number starts again for each folder, giving names such as ui-0 and ui-1.
        for (int number = 0; PageLayout & layout : PackPages(sizes)) {
            for (Placement& placement : layout.placements) {
                // PackPages counts within the sizes it was given, so its index is translated to
                // the list of all sprites: with members 4 and 7, placement 1 becomes 7.
                placement.index = members[placement.index];
            }
            pages.push_back({fmt::format("{}-{}", folder, number++), std::move(layout)});
        }
    }
    return pages;
}

Recipe PageRecipe(const PageLayout& layout, std::span<const std::string> spriteKeys, const Cache& cache) {
    // Names everything that shapes the page's pixels, since this text goes into the key: a sprite
    // that changes has another key, and so changes its page's key too.
    std::string contents = fmt::format("{}x{} bleed {}", layout.size.width, layout.size.height, SPRITE_BLEED);
    for (const auto& [index, left, top] : layout.placements) {
        contents += fmt::format(", {} at {} {}", spriteKeys[index], left, top);
    }
    // The function refers to the layout and the keys without owning them, so both must outlive the
    // recipe. In BakeArt they are locals declared before the recipes.
    return {Cache::Key({"page 1", contents}), [&layout, spriteKeys, &cache] {
                Bitmap page(layout.size.width, layout.size.height);
                for (const auto& [index, left, top] : layout.placements) {
                    page.Paste(Bitmap::FromPng(cache.Load(spriteKeys[index])), left, top, SPRITE_BLEED);
                }
                return page.ToPng();
            }};
}

// The rect is in pixels on the page, while size and pivot are in the units of the viewBox. The
// pivot is where the viewBox's origin lies, seen from its top left corner: "-16 -32 32 32" gives
// [16, 32].
std::string IndexLine(const SpriteSource& sprite, const std::string& page, const Placement& placement) {
    const ViewBox& box = sprite.box;
    const std::string border = sprite.border ? fmt::format(", border: [{}]", fmt::join(*sprite.border, ", ")) : "";
    // Subtracting from zero never gives "-0", which negating would.
    return fmt::format("{}: {{page: {}, rect: [{}, {}, {}, {}], size: [{}, {}], pivot: [{}, {}]{}}}\n", sprite.name,
                       page, placement.left, placement.top, sprite.pixels.width, sprite.pixels.height, box.width,
                       box.height, 0 - box.left, 0 - box.top, border);
}

std::string Index(std::span<const SpriteSource> sprites, std::span<const Page> pages) {
    std::vector<std::string> lines(sprites.size());
    for (const Page& page : pages) {
        for (const Placement& placement : page.layout.placements) {
            // Stored by sprite index, so the lines follow the order of the sheets and not that of
            // packing.
            lines[placement.index] = IndexLine(sprites[placement.index], page.name, placement);
        }
    }
    // Without sprites the file still holds a YAML map, if an empty one.
    return lines.empty() ? "{}\n" : fmt::to_string(fmt::join(lines, ""));
}

} // namespace

void BakeArt(const Path& art, const Path& baked, const Cache& cache) {
    const std::vector<SpriteSource> sprites = ReadSprites(art, art);
    const std::vector<std::string> spriteKeys = RasteriseSprites(sprites, cache);
    const std::vector<Page> pages = LayOutPages(art, sprites);

    std::vector<Recipe> recipes;
    for (const Page& page : pages) {
        recipes.push_back(PageRecipe(page.layout, spriteKeys, cache));
    }
    cache.Fill("atlas pages", recipes);

    OutputFolder output(baked);
    for (size_t index = 0; index < pages.size(); ++index) {
        output.Write(pages[index].name + ".png", cache.Load(recipes[index].key));
    }
    output.Write("sprites.yaml", Index(sprites, pages));
    output.RemoveStale();
}

} // namespace vusk::bake
