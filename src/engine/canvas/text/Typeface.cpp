#include "engine/canvas/text/Typeface.h"

#include "base/ScopeExit.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include <algorithm>
#include <stdexcept>

namespace vusk::engine {
namespace {

/// FreeType counts 64 units to a pixel.
constexpr FT_Pos UNITS_PER_SUBPIXEL = 64 / GlyphRequest::SUBPIXELS;
constexpr FT_Fixed FIXED_ONE = 0x10000;

void Check(FT_Error error, const char* what) {
    if (error != 0) {
        throw std::runtime_error(std::string("Cannot ") + what + ": FreeType error " + std::to_string(error));
    }
}

/// The band that a round pen leaves along the contours of an outline, as a new glyph.
FT_Glyph TraceContours(FT_Library library, FT_Glyph glyph, FT_Fixed radius) {
    FT_Stroker stroker = nullptr;
    Check(FT_Stroker_New(library, &stroker), "make a stroker");
    const ScopeExit release([stroker] { FT_Stroker_Done(stroker); });
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    Check(FT_Glyph_Stroke(&glyph, stroker, 0), "stroke a glyph");
    return glyph;
}

GlyphImage ToImage(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    Bitmap bitmap(static_cast<int>(source.width), static_cast<int>(source.rows), PixelFormat::Alpha);
    for (std::ptrdiff_t y = 0; y < bitmap.height; ++y) {
        std::copy_n(source.buffer + y * source.pitch, bitmap.width, bitmap.bytes.data() + y * bitmap.width);
    }
    return {std::move(bitmap), glyph.left, glyph.top};
}

using Outline = std::unique_ptr<FT_GlyphRec, void (*)(FT_Glyph)>;

GlyphImage Rasterise(FT_Glyph outline, int subpixelsDown) {
    FT_Vector shift{0, -subpixelsDown * UNITS_PER_SUBPIXEL};
    // Renders a new glyph, and leaves the outline as it was.
    FT_Glyph glyph = outline;
    Check(FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, 0), "draw a glyph");
    const ScopeExit release([glyph] { FT_Done_Glyph(glyph); });
    return ToImage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
}

/// Lays one picture over the other.
GlyphImage Merge(const GlyphImage& a, const GlyphImage& b) {
    const int left = std::min(a.left, b.left);
    const int top = std::max(a.top, b.top);
    const int right = std::max(a.left + a.bitmap.width, b.left + b.bitmap.width);
    const int bottom = std::min(a.top - a.bitmap.height, b.top - b.bitmap.height);
    GlyphImage merged{Bitmap(right - left, top - bottom, PixelFormat::Alpha), left, top};
    for (const GlyphImage* part : {&a, &b}) {
        const std::uint8_t* from = part->bitmap.bytes.data();
        for (std::ptrdiff_t y = 0; y < part->bitmap.height; ++y) {
            std::uint8_t* to =
                merged.bitmap.bytes.data() + (top - part->top + y) * merged.bitmap.width + part->left - left;
            for (int x = 0; x < part->bitmap.width; ++x, ++from, ++to) {
                *to = static_cast<std::uint8_t>(*to + *from - *to * *from / 255);
            }
        }
    }
    return merged;
}

} // namespace

Typeface::Typeface(std::string fileBytes) : m_fileBytes(std::move(fileBytes)), m_library(nullptr, FT_Done_FreeType) {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library), "start");
    m_library.reset(library);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(m_fileBytes.data());
    Check(FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(m_fileBytes.size()), 0, &m_face), "read a font");
}

unsigned Typeface::IndexOf(char32_t character) const {
    return FT_Get_Char_Index(m_face, character);
}

float Typeface::Advance(unsigned index) const {
    FT_Fixed advance = 0;
    Check(FT_Get_Advance(m_face, index, FT_LOAD_NO_SCALE, &advance), "measure a glyph");
    return static_cast<float>(advance) / m_face->units_per_EM;
}

GlyphImage Typeface::Render(const GlyphRequest& request) {
    Check(FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(request.pixelSize)), "size a font");
    Check(FT_Load_Glyph(m_face, request.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "load a glyph");

    FT_Glyph copy = nullptr;
    Check(FT_Get_Glyph(m_face->glyph, &copy), "copy a glyph");
    const Outline fill(copy, FT_Done_Glyph);
    FT_Matrix slant{FIXED_ONE, request.italic ? FIXED_ONE / 5 : 0, 0, FIXED_ONE};
    Check(FT_Glyph_Transform(fill.get(), &slant, nullptr), "slant a glyph");

    // A text asks for a character's plain picture just before the one that it draws behind it, which holds the same.
    const GlyphRequest plain{request.index, request.pixelSize, request.italic};
    if (!m_lastPlain || m_lastPlain->first != plain) {
        m_lastPlain.emplace(plain, Rasterise(fill.get(), 0));
    }
    GlyphImage image = m_lastPlain->second;
    if (request == plain) {
        return image;
    }

    // A band with its inside filled stays solid where the stroke closes a counter, which an offset contour does not.
    // Stroking costs more than the rest together, so the dropped copy moves the same band rather than stroke anew.
    const Outline band(request.strokeRadius > 0
                           ? TraceContours(m_library.get(), fill.get(), request.strokeRadius * UNITS_PER_SUBPIXEL)
                           : nullptr,
                       FT_Done_Glyph);
    const GlyphImage behind = band ? Rasterise(band.get(), 0) : image;
    if (band) {
        image = Merge(image, behind);
    }
    if (request.strokeDrop == 0) {
        return image;
    }
    if (request.strokeDrop % GlyphRequest::SUBPIXELS == 0 && !behind.bitmap.bytes.empty()) {
        // A drop of whole pixels only moves the picture.
        GlyphImage dropped = behind;
        dropped.top -= request.strokeDrop / GlyphRequest::SUBPIXELS;
        return Merge(image, dropped);
    }
    return Merge(image, Rasterise(band ? band.get() : fill.get(), request.strokeDrop));
}

} // namespace vusk::engine
