#pragma once

#include "engine/render/Bitmap.h"

#include <compare>
#include <memory>
#include <optional>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_GlyphRec_;
struct FT_StrokerRec_;

namespace vusk::engine {

/// Which picture of which glyph is wanted.
struct GlyphRequest {
    /// Stroke widths are counted in these steps to a pixel.
    static constexpr int SUBPIXELS = 4;

    unsigned index = 0;
    int pixelSize = 0;
    bool italic = false;
    int strokeRadius = 0;
    int strokeDrop = 0;

    auto operator<=>(const GlyphRequest&) const = default;
};

/// Coverage, and the place of its top left corner in pixels from the pen, with y up.
struct GlyphImage {
    Bitmap bitmap;
    int left = 0;
    int top = 0;
};

/// One font file, read by FreeType. Every failure throws std::runtime_error.
class Typeface {
public:
    explicit Typeface(std::string fileBytes);

    /// Another reader of the same file, which may draw on another thread while this one draws. It shares the file's
    /// bytes, which FreeType only reads: each copy of a font file of the game is a megabyte or two.
    std::unique_ptr<Typeface> Copy() const { return std::unique_ptr<Typeface>(new Typeface(m_fileBytes)); }

    /// 0 for a character that the font lacks.
    unsigned IndexOf(char32_t character) const;

    /// At size 1.
    float Advance(unsigned index) const;

    GlyphImage Render(const GlyphRequest& request);

private:
    explicit Typeface(std::shared_ptr<const std::string> fileBytes);

    /// The outline of the last plain picture, slanted if asked for. A text asks for a character's plain picture just
    /// before the one that it draws behind it, which is made from the same outline and the same picture.
    struct LastPlain {
        GlyphRequest request;
        std::unique_ptr<FT_GlyphRec_, void (*)(FT_GlyphRec_*)> outline;
        GlyphImage image;
    };

    void LoadPlain(const GlyphRequest& plain);

    std::shared_ptr<const std::string> m_fileBytes;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> m_library;
    FT_FaceRec_* m_face = nullptr; ///< Freed with the library.
    int m_pixelSize = 0;           ///< That the face was last set to.
    /// Made once and set again for each stroke. Declared after the library, so that it is freed before it.
    std::unique_ptr<FT_StrokerRec_, void (*)(FT_StrokerRec_*)> m_stroker;
    std::optional<LastPlain> m_lastPlain;
};

} // namespace vusk::engine
