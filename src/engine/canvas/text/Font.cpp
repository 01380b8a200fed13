/*
 * Keeps one font for each weight, made on first use, and answers questions about characters from
 * cached metrics. Both measuring and drawing first let the style choose the font, then look the
 * character up, so they agree on the glyph. The pictures themselves come from the shared glyph
 * atlas.
 */
#include "engine/canvas/text/Font.h"

#include "engine/Global.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/canvas/text/Typeface.h"
#include "engine/content/Content.h"

#include <optional>

namespace vusk::engine {
namespace {

constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr char32_t NARROW_NO_BREAK_SPACE = 0x202F;

struct LoadedFonts {
    std::array<std::optional<Font>, 3> byWeight;
};

/// Some languages group digits with spaces for which the font has no glyph.
char32_t DrawnAs(char32_t character) {
    return character == U'\t' || character == NO_BREAK_SPACE || character == NARROW_NO_BREAK_SPACE ? U' ' : character;
}

std::string ReadFontFile(FontWeight weight) {
    const std::string path = "fonts/" + ToString(weight) + ".otf";
    std::optional<std::string> bytes = Content::Baked().Read(path);
    if (!bytes) {
        throw std::runtime_error("The baked content has no " + path);
    }
    return std::move(*bytes);
}

} // namespace

Font& Font::Get(FontWeight weight) {
    // The weight's number is the index here, so the array needs a place for each weight; at()
    // throws for a number beyond it.
    std::optional<Font>& font = Global<LoadedFonts>().byWeight.at(static_cast<std::size_t>(weight));
    return font ? *font : font.emplace(weight);
}

Font::Font(FontWeight weight) : m_typeface(std::make_unique<Typeface>(ReadFontFile(weight))) {}

Font::~Font() = default;

const Font::Metrics& Font::MetricsOf(char32_t character) {
    if (character < DIRECT_CHARACTERS) {
        Metrics& entry = m_direct[character];
        if (!entry.isKnown) [[unlikely]] {
            entry = Measure(character);
        }
        return entry;
    }
    // One lookup both finds and inserts. References to the map's values survive a rehash, so the
    // returned one outlasts later insertions.
    const auto [entry, isNew] = m_metrics.try_emplace(character);
    if (isNew) {
        entry->second = Measure(character);
    }
    return entry->second;
}

Font::Metrics Font::Measure(char32_t character) const {
    const unsigned index = m_typeface->IndexOf(DrawnAs(character));
    // Index 0 stands for a character that the font lacks. It is marked as known too, so the
    // typeface is not asked again.
    return {.index = index, .advance = index != 0 ? m_typeface->Advance(index) : 0, .isKnown = true};
}

float Font::Advance(char32_t character, float size, FontStyle style) {
    return For(style).MetricsOf(character).advance * size;
}

Glyph Font::GetGlyph(char32_t character, float size, FontStyle style, Stroke stroke) {
    Font& font = For(style);
    const unsigned index = font.MetricsOf(character).index;
    if (index == 0 || size <= 0) {
        return {};
    }
    // Only the slant is passed on, since For has already turned bold into a heavier typeface.
    return Global<GlyphAtlas>().Get(*font.m_typeface, index, size, HasFlag(style, FontStyle::Italic), stroke);
}

} // namespace vusk::engine
