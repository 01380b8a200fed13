#pragma once

#include "engine/render/Sprite.h"

#include <vector>

namespace vusk::engine {
template <class T>
class Type;
}

namespace vusk::Vorlan {

/// A picture that stands in a line of text like a letter.
struct InlineImageInfo {
    static void Describe(engine::Type<InlineImageInfo>& type);

    /// Where the picture lies when the pen is at the origin, on the baseline.
    engine::Rect BoxAt(int fontSize) const;
    float AdvanceAt(int fontSize) const;

    std::string Key;
    engine::Asset<engine::Sprite> Image;
    int MatchingFontSize = 10; ///< The font size at which the sprite has its own size.
    engine::Vec2 Pivot;        ///< The point that is put on the pen, in fractions of the sprite.
    int AdvanceOffset = 2;
    bool Colorize = false; ///< Whether it takes the colour of the text around it.
};

/// The pictures that img tags can name: a list in content/data, known by its path from there.
class InlineImageSet {
public:
    /// What a text uses unless it is given another set.
    static engine::Asset<InlineImageSet> Default();

    /// Throws ContentError for an entry without a sprite or without a size.
    static engine::Asset<InlineImageSet> LoadAsset(std::string_view name);

    /// The first with exactly this key, or null.
    const InlineImageInfo* GetByKey(std::string_view key) const;

private:
    std::vector<InlineImageInfo> m_images;
};

} // namespace vusk::Vorlan
