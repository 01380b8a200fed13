#pragma once

#include "engine/canvas/Alignment.h"
#include "engine/canvas/text/Font.h"

#include <algorithm>
#include <optional>

namespace vusk::Vorlan {

/// How a rich text is set. It starts out as the plain text widget does, so that either can take the other's place.
struct FontData {
    /// Every size is held between 0 and this.
    static constexpr int LARGEST_SIZE = 300;
    static constexpr int ClampSize(int size) { return std::clamp(size, 0, LARGEST_SIZE); }

    engine::FontWeight font = engine::FontWeight::Black;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    int fontSize = 20;
    float lineSpacing = 1;
    engine::Alignment alignment = engine::Alignment::MiddleCenter;
    bool alignByGeometry = false; ///< Whether lines are aligned by their ink rather than by their advances.
    bool richText = true;
    bool wrap = true;
    bool truncate = false; ///< Whether lines that pass the rectangle's height are left out, even the first.

    bool bestFit = false;
    int minSize = 14;           ///< A text that does not wrap goes below it if it must.
    std::optional<int> maxSize; ///< Without one, best fit only ever shrinks fontSize.

    bool operator==(const FontData&) const = default;
};

} // namespace vusk::Vorlan
