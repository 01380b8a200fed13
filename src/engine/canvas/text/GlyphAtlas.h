#pragma once

#include "engine/canvas/text/Font.h"
#include "engine/canvas/text/Typeface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vusk::engine {

class Texture;

/// The one texture that holds the glyphs of all fonts, filled as they are asked for. Reached by Global<GlyphAtlas>().
///
/// It is never rebuilt while a mesh is being made. A glyph that finds no room comes back empty, and the canvas system
/// then calls Refresh and has every text made again before anything is drawn.
///
/// The canvas system makes its meshes while the atlas gathers: a glyph that has not been drawn yet then comes back
/// empty too, and is drawn, with the others gathered, by DrawGathered on several threads at once. The texts that
/// missed one are made again after it.
class GlyphAtlas {
public:
    GlyphAtlas();
    ~GlyphAtlas();

    /// Another one after each rebuild.
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

    Glyph Get(Typeface& typeface, unsigned index, float size, bool italic, Stroke stroke);

    /// Starts afresh if room ran out or the screen has another density. True if so: every Glyph is then void.
    bool Refresh();

    void StartGathering() { m_isGathering = true; }
    /// How many times a glyph has come back empty for being gathered. A text that saw this grow needs making again.
    std::int64_t GatheredCount() const { return m_gatheredCount; }
    /// Draws and packs what was gathered, and stops gathering.
    void DrawGathered();

private:
    using Key = std::pair<const Typeface*, GlyphRequest>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    /// The box of the result is in pixels.
    Glyph Pack(const GlyphImage& image);
    void Clear();

    std::shared_ptr<Texture> m_texture;
    /// Looked up for every glyph of every text that is made, so hashed rather than searched.
    std::unordered_map<Key, Glyph, KeyHash> m_glyphs;
    bool m_isGathering = false;
    std::int64_t m_gatheredCount = 0;
    /// In the order of their keys, which puts a glyph's plain picture just before those with a stroke.
    std::map<Key, Typeface*> m_gathered;
    /// A copy of each typeface for each worker's slot but the caller's: one typeface draws on one thread at a time.
    std::vector<std::map<const Typeface*, std::unique_ptr<Typeface>>> m_copies;
    int m_side;
    float m_density;
    int m_shelfTop = 0;
    int m_shelfHeight = 0;
    int m_shelfEnd = 0;
    bool m_isFull = false;
};

} // namespace vusk::engine
