#pragma once

#include "engine/canvas/text/Font.h"
#include "engine/math/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vusk::engine {

/// A character with what the tags around it say.
struct StyledCharacter {
    char32_t code = 0;
    FontStyle style = FontStyle::Normal;
    std::optional<float> size;
    std::optional<Color> color;
};

/// Replaces `characters` by those of the text. With `readTags` it follows <b>, <i>, <size=24> and <color=Gold> up to
/// their closing tags or the end. Anything else in angle brackets, a stray closing tag included, is ordinary text.
void ParseMarkup(std::string_view text, bool readTags, std::vector<StyledCharacter>& characters);

} // namespace vusk::engine
