#pragma once

#include "engine/canvas/text/Font.h"
#include "engine/canvas/text/Typeface.h"

#include <map>
#include <memory>

namespace vusk::engine {

class Texture;

/// The one texture that holds the glyphs of all fonts, filled as they are asked for. Reached by Global<GlyphAtlas>().
///
/// It is never rebuilt while a mesh is being made. A glyph that finds no room comes back empty, and the canvas system
/// then calls Refresh and has every text made again before anything is drawn.
class GlyphAtlas {
public:
    GlyphAtlas();

    /// Another one after each rebuild.
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

    Glyph Get(Typeface& typeface, unsigned index, float size, bool italic, Stroke stroke);

    /// Starts afresh if room ran out or the screen has another density. True if so: every Glyph is then void.
    bool Refresh();

private:
    /// The box of the result is in pixels.
    Glyph Pack(const GlyphImage& image);
    void Clear();

    std::shared_ptr<Texture> m_texture;
    std::map<std::pair<const Typeface*, GlyphRequest>, Glyph> m_glyphs;
    int m_side;
    float m_density;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
    int m_shelfEnd = 0;
    bool m_isFull = false;
};

} // namespace vusk::engine
