#include "programs/bake/art/Preview.h"

#include "programs/bake/BakeError.h"
#include "programs/bake/art/Rasteriser.h"
#include "programs/bake/art/SheetReader.h"

#include <algorithm>
#include <fmt/core.h>
#include <glib.h>
#include <memory>

namespace vusk::bake {
namespace {

constexpr double ROW_WIDTH = 1340;
constexpr double GAP = 12;
constexpr double LABEL_HEIGHT = 18;
constexpr double LETTER_WIDTH = 7;
constexpr double MAX_ZOOM = 8;

Path FindArtFolder(const Path& inside) {
    for (Path folder = inside; folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "art") {
            return folder;
        }
    }
    throw BakeError(inside, "is not in a folder called art");
}

std::string Base64(const std::string& bytes) {
    const std::unique_ptr<gchar, decltype(&g_free)> text(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), g_free);
    return text.get();
}

/// Sets pictures in rows like words, each on a lighter patch that shows its bounds.
class ContactSheet {
public:
    void AddHeading(const std::string& text) {
        StartRow();
        m_markup += fmt::format(R"(<text x="{}" y="{}" fill="#ffc72e">{}</text>)", GAP, m_y + GAP, text);
        m_y += LABEL_HEIGHT;
    }

    void AddPicture(const std::string& label, const std::string& png, double width, double height) {
        const double cellWidth = std::max(width, LETTER_WIDTH * static_cast<double>(label.size()));
        if (m_x + cellWidth > ROW_WIDTH) {
            StartRow();
        }
        const std::string place = fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", m_x, m_y, width, height);
        m_markup += fmt::format(R"(<rect {0} fill="#3d3670"/><image {0} href="data:image/png;base64,{1}"/>)"
                                R"(<text x="{2}" y="{3}" fill="#b4b9e6">{4}</text>)",
                                place, Base64(png), m_x, m_y + height + GAP, label);
        m_x += cellWidth + GAP;
        m_right = std::max(m_right, m_x);
        m_bottom = std::max(m_bottom, m_y + height + LABEL_HEIGHT + GAP);
    }

    std::string ToPng() const {
        const PixelSize size{static_cast<int>(m_right), static_cast<int>(m_bottom)};
        return RasteriseDocument(
            fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" font-family="'M PLUS 1'" )"
                        R"(font-weight="700" font-size="12"><rect width="{0}" height="{1}" fill="#1c1536"/>{2}</svg>)",
                        size.width, size.height, m_markup),
            size);
    }

private:
    void StartRow() {
        m_x = GAP;
        m_y = std::max(m_y, m_bottom);
    }

    std::string m_markup;
    double m_x = GAP;
    double m_y = GAP;
    double m_right = 0;
    double m_bottom = 0;
};

} // namespace

std::string DrawPreview(const Path& sheetOrFolder, double zoom, const Cache& cache) {
    if (!(zoom > 0 && zoom <= MAX_ZOOM)) {
        throw std::invalid_argument(fmt::format("The zoom must be a number above 0 and at most {}", MAX_ZOOM));
    }
    const Path source = std::filesystem::weakly_canonical(std::filesystem::absolute(sheetOrFolder));
    const std::vector<SpriteSource> sprites = ReadSprites(FindArtFolder(source), source);
    if (sprites.empty()) {
        throw BakeError(sheetOrFolder, "holds no sprites");
    }
    const std::vector<std::string> keys = RasteriseSprites(sprites, cache);

    ContactSheet sheet;
    for (size_t index = 0; index < sprites.size(); ++index) {
        const SpriteSource& sprite = sprites[index];
        const Path name = sprite.name;
        if (index == 0 || sprite.file != sprites[index - 1].file) {
            sheet.AddHeading(name.parent_path());
        }
        sheet.AddPicture(name.filename(), cache.Load(keys[index]), sprite.box.width * zoom, sprite.box.height * zoom);
    }
    return sheet.ToPng();
}

} // namespace vusk::bake
