/*
 * Draws sprites or ready-made PNGs on a contact sheet, with a new heading whenever the sheet or
 * folder differs from that of the picture before. Sprites are read and rasterised through the
 * cache as in a real bake, but are laid out one by one and not as atlas pages.
 */
#include "programs/bake/art/Preview.h"

#include "programs/bake/BakeError.h"
#include "programs/bake/art/ContactSheet.h"
#include "programs/bake/art/Rasteriser.h"
#include "programs/bake/art/SheetReader.h"

#include <fmt/core.h>

namespace vusk::bake {
namespace {

constexpr double ROW_WIDTH = 1340;
constexpr double MAX_ZOOM = 8;

Path FindArtFolder(const Path& inside) {
    // Climbs from the path itself towards the root and stops at the nearest match:
    // /work/art/ui/a.svg gives /work/art. The root has no relative part, which ends the loop.
    for (Path folder = inside; folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "art") {
            return folder;
        }
    }
    throw BakeError(inside, "is not in a folder called art");
}

void CheckZoom(double zoom) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(zoom > 0 && zoom <= MAX_ZOOM)) {
        throw std::invalid_argument(fmt::format("The zoom must be a number above 0 and at most {}", MAX_ZOOM));
    }
}

} // namespace

std::string DrawPreview(const Path& sheetOrFolder, double zoom, const Cache& cache) {
    CheckZoom(zoom);
    // The search for the art folder goes by the names in the path, so a relative path such as "."
    // must first be made whole.
    const Path source = std::filesystem::weakly_canonical(std::filesystem::absolute(sheetOrFolder));
    const std::vector<SpriteSource> sprites = ReadSprites(FindArtFolder(source), source);
    if (sprites.empty()) {
        throw BakeError(sheetOrFolder, "holds no sprites");
    }
    const std::vector<std::string> keys = RasteriseSprites(sprites, cache);

    ContactSheet sheet(ROW_WIDTH);
    for (size_t index = 0; index < sprites.size(); ++index) {
        const SpriteSource& sprite = sprites[index];
        // Treating the name as a path splits it: "ui/buttons/ok" goes under the heading
        // "ui/buttons" with the label "ok".
        const Path name = sprite.name;
        // ReadSprites appends sheet by sheet, so looking at the previous sprite is enough.
        if (index == 0 || sprite.file != sprites[index - 1].file) {
            sheet.AddHeading(name.parent_path());
        }
        sheet.AddPicture(name.filename(), cache.Load(keys[index]), sprite.box.width * zoom, sprite.box.height * zoom);
    }
    return sheet.ToPng();
}

std::string DrawContactSheet(std::span<const Path> pictures, double zoom) {
    CheckZoom(zoom);
    ContactSheet sheet(ROW_WIDTH);
    for (size_t index = 0; index < pictures.size(); ++index) {
        const Path& picture = pictures[index];
        // The order given is kept, so a folder that comes up again after another gets a second
        // heading.
        if (index == 0 || picture.parent_path() != pictures[index - 1].parent_path()) {
            sheet.AddHeading(picture.parent_path().filename());
        }
        const std::string png = ReadFile(picture);
        const auto [width, height] = PngSize(png);
        sheet.AddPicture(picture.stem(), png, width * zoom, height * zoom);
    }
    return sheet.ToPng();
}

} // namespace vusk::bake
