/*
 * Draws glyph outlines with FreeType into coverage bitmaps, one picture for each request. Render
 * has LoadPlain prepare the plain outline and picture, then adds the stroked band and the dropped
 * copy and merges them into one. The face's size, the stroker and the last plain glyph carry over
 * between calls, so one Typeface serves one thread at a time; Copy gives another thread its own.
 */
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
// 1 in the 16.16 fixed point that FreeType's matrices use.
constexpr FT_Fixed FIXED_ONE = 0x10000;

void Check(FT_Error error, const char* what) {
    if (error != 0) {
        throw std::runtime_error(std::string("Cannot ") + what + ": FreeType error " + std::to_string(error));
    }
}

/// The band that a round pen leaves along the contours of an outline, as a new glyph.
FT_Glyph TraceContours(FT_Stroker stroker, FT_Glyph glyph, FT_Fixed radius) {
    // The radius is in 64ths of a pixel. The last argument, the miter limit, has no effect on
    // round joins.
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The 0 keeps the source glyph alive. Only the local pointer moves on to the new glyph, which
    // the caller must free.
    Check(FT_Glyph_Stroke(&glyph, stroker, 0), "stroke a glyph");
    return glyph;
}

GlyphImage ToImage(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    Bitmap bitmap(static_cast<int>(source.width), static_cast<int>(source.rows), PixelFormat::Alpha);
    for (std::ptrdiff_t y = 0; y < bitmap.height; ++y) {
        // FreeType's rows lie `pitch` bytes apart, which may be more than the width, while ours
        // are packed. Hence the copy row by row.
        std::copy_n(source.buffer + y * source.pitch, bitmap.width, bitmap.bytes.data() + y * bitmap.width);
    }
    return {std::move(bitmap), glyph.left, glyph.top};
}

using Outline = std::unique_ptr<FT_GlyphRec, void (*)(FT_Glyph)>;

GlyphImage Rasterise(FT_Glyph outline, int subpixelsDown) {
    // FreeType's y points up, so moving down is negative: 3 steps give -48 units, three quarters
    // of a pixel.
    FT_Vector shift{0, -subpixelsDown * UNITS_PER_SUBPIXEL};
    // Renders a new glyph, and leaves the outline as it was.
    FT_Glyph glyph = outline;
    Check(FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &shift, 0), "draw a glyph");
    // ToImage copies the pixels before this frees the glyph that holds them.
    const ScopeExit release([glyph] { FT_Done_Glyph(glyph); });
    return ToImage(*reinterpret_cast<FT_BitmapGlyph>(glyph));
}

/// Lays the pictures over one another in turn, each over what the ones before it made.
GlyphImage Merge(std::initializer_list<const GlyphImage*> parts) {
    const GlyphImage& first = **parts.begin();
    int left = first.left;
    int top = first.top;
    int right = first.left + first.bitmap.width;
    int bottom = first.top - first.bitmap.height;
    // The union of all the boxes. With y up, a part's bottom is its top less its height: tops of
    // 10 and 8 with heights of 12 reach down to -2 and -4, so the merged picture is 14 high.
    for (const GlyphImage* part : parts) {
        left = std::min(left, part->left);
        top = std::max(top, part->top);
        right = std::max(right, part->left + part->bitmap.width);
        bottom = std::min(bottom, part->top - part->bitmap.height);
    }
    GlyphImage merged{Bitmap(right - left, top - bottom, PixelFormat::Alpha), left, top};
    const auto rowOf = [&](const GlyphImage& part, std::ptrdiff_t y) {
        // A part whose top is 8 in a picture whose top is 10 starts at row 2.
        return merged.bitmap.bytes.data() + (top - part.top + y) * merged.bitmap.width + part.left - left;
    };
    // Laid over nothing, the first comes out as it is.
    for (std::ptrdiff_t y = 0; y < first.bitmap.height; ++y) {
        std::copy_n(first.bitmap.bytes.data() + y * first.bitmap.width, first.bitmap.width, rowOf(first, y));
    }
    for (const GlyphImage* part : parts) {
        // Compares addresses: the first part is already in place, and laying it over itself would
        // thicken its soft edges.
        if (part == &first) {
            continue;
        }
        const int width = part->bitmap.width;
        for (std::ptrdiff_t y = 0; y < part->bitmap.height; ++y) {
            const std::uint8_t* __restrict from = part->bitmap.bytes.data() + y * width;
            std::uint8_t* __restrict to = rowOf(*part, y);
            for (int x = 0; x < width; ++x) {
                const unsigned below = to[x];
                const unsigned above = from[x];
                // Covers what the layer below left open: 128 over 128 gives 192. The result cannot
                // pass 255, so the cast loses nothing.
                to[x] = static_cast<std::uint8_t>(below + above - below * above / 255);
            }
        }
    }
    return merged;
}

} // namespace

Typeface::Typeface(std::string fileBytes) : Typeface(std::make_shared<const std::string>(std::move(fileBytes))) {}

// FreeType reads the face from these bytes without copying them, so they must outlive it. Members
// are destroyed in reverse order, which frees the library, and the face with it, before the bytes
// are let go.
Typeface::Typeface(std::shared_ptr<const std::string> fileBytes)
    : m_fileBytes(std::move(fileBytes)), m_library(nullptr, FT_Done_FreeType), m_stroker(nullptr, FT_Stroker_Done) {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library), "start");
    m_library.reset(library);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(m_fileBytes->data());
    Check(FT_New_Memory_Face(library, bytes, static_cast<FT_Long>(m_fileBytes->size()), 0, &m_face), "read a font");
}

unsigned Typeface::IndexOf(char32_t character) const {
    return FT_Get_Char_Index(m_face, character);
}

float Typeface::Advance(unsigned index) const {
    FT_Fixed advance = 0;
    // Unscaled advances come in font units, so no pixel size has to be set first. 1024 units in a
    // font of 2048 to the em give 0.5.
    Check(FT_Get_Advance(m_face, index, FT_LOAD_NO_SCALE, &advance), "measure a glyph");
    return static_cast<float>(advance) / m_face->units_per_EM;
}

void Typeface::LoadPlain(const GlyphRequest& plain) {
    if (m_lastPlain && m_lastPlain->request == plain) {
        return;
    }
    // Dropped before the work starts, so that a failure below leaves no entry rather than an old
    // one.
    m_lastPlain.reset();
    if (m_pixelSize != plain.pixelSize) {
        // If FreeType fails here, the size on record stays 0 and the next request for a real size
        // sets it again.
        m_pixelSize = 0;
        Check(FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(plain.pixelSize)), "size a font");
        m_pixelSize = plain.pixelSize;
    }
    Check(FT_Load_Glyph(m_face, plain.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "load a glyph");

    FT_Glyph copy = nullptr;
    // The face has a single glyph slot, which the next load overwrites. The copy lasts for as long
    // as the cached entry.
    Check(FT_Get_Glyph(m_face->glyph, &copy), "copy a glyph");
    Outline fill(copy, FT_Done_Glyph);
    // The second number moves x by a fifth of y: a point 10 pixels above the baseline goes 2 to
    // the right, and the baseline stays put.
    FT_Matrix slant{FIXED_ONE, plain.italic ? FIXED_ONE / 5 : 0, 0, FIXED_ONE};
    Check(FT_Glyph_Transform(fill.get(), &slant, nullptr), "slant a glyph");
    GlyphImage image = Rasterise(fill.get(), 0);
    m_lastPlain.emplace(LastPlain{plain, std::move(fill), std::move(image)});
}

GlyphImage Typeface::Render(const GlyphRequest& request) {
    // The same request without stroke and drop, which is also the key under which LoadPlain keeps
    // its result.
    LoadPlain({request.index, request.pixelSize, request.italic});
    const LastPlain& plain = *m_lastPlain;
    if (request == plain.request) {
        return plain.image;
    }

    // A band with its inside filled stays solid where the stroke closes a counter, which an offset contour does not.
    // Stroking costs more than the rest together, so the dropped copy moves the same band rather than stroke anew.
    if (request.strokeRadius > 0 && !m_stroker) {
        FT_Stroker stroker = nullptr;
        Check(FT_Stroker_New(m_library.get(), &stroker), "make a stroker");
        m_stroker.reset(stroker);
    }
    // Takes the radius from quarter pixels to 64ths: 11 becomes 176, or 2.75 pixels. The band owns
    // the new glyph and is null without a stroke.
    const Outline band(request.strokeRadius > 0 ? TraceContours(m_stroker.get(), plain.outline.get(),
                                                                request.strokeRadius * UNITS_PER_SUBPIXEL)
                                                : nullptr,
                       FT_Done_Glyph);
    const GlyphImage behind = band ? Rasterise(band.get(), 0) : plain.image;
    if (request.strokeDrop == 0) {
        return band ? Merge({&plain.image, &behind}) : plain.image;
    }
    if (request.strokeDrop % GlyphRequest::SUBPIXELS == 0 && !behind.bitmap.bytes.empty()) {
        // A drop of whole pixels only moves the picture.
        GlyphImage dropped = behind;
        // With y up, a lower top moves the picture down: a drop of 8 steps takes off 2.
        dropped.top -= request.strokeDrop / GlyphRequest::SUBPIXELS;
        return band ? Merge({&plain.image, &behind, &dropped}) : Merge({&plain.image, &dropped});
    }
    // A drop such as 6 steps, or 1.5 pixels, spreads the edges over other pixels, so the outline
    // is drawn again at its shifted place.
    const GlyphImage dropped = Rasterise(band ? band.get() : plain.outline.get(), request.strokeDrop);
    return band ? Merge({&plain.image, &behind, &dropped}) : Merge({&plain.image, &dropped});
}

} // namespace vusk::engine
