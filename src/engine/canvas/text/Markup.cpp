/*
 * Turns UTF-8 text into characters that each carry their complete look. A stack holds the open
 * tags, each with the look that results from it and those around it, so the top entry alone styles
 * the next character. Whatever the stack refuses as a tag is decoded as ordinary text.
 */
#include "engine/canvas/text/Markup.h"

#include "base/Utf8.h"

#include <charconv>
#include <string>

namespace vusk::engine {
namespace {

constexpr int MAX_SIZE = 300;

std::optional<float> ParseSize(std::string_view text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), size);
    // The whole value must be a number: "24px" is refused, as is one too large for an int, whereas
    // 500 is accepted and cut to 300.
    if (error != std::errc() || end != text.end() || size < 1) {
        return std::nullopt;
    }
    return static_cast<float>(std::min(size, MAX_SIZE));
}

/// A colour as content writes it, or bare hexadecimal digits, which is how code writes a colour into a tag.
std::optional<Color> ParseTagColor(std::string_view text) {
    if (const auto color = Color::Parse(text)) {
        return color;
    }
    const bool bareDigits = (text.size() == 6 || text.size() == 8) &&
                            text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    return bareDigits ? Color::FromHex("#" + std::string(text)) : std::nullopt;
}

/// The tags that are open at some point of a text.
class TagStack {
public:
    StyledCharacter Styled(char32_t code) const {
        StyledCharacter character = m_open.empty() ? StyledCharacter{} : m_open.back().look;
        character.code = code;
        return character;
    }

    /// Takes what stands between the brackets, and tells whether it was a tag.
    bool Apply(std::string_view tag) { return tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag); }

private:
    struct OpenTag {
        // A view into the parsed text, which must therefore outlive the stack.
        std::string_view name;
        StyledCharacter look;
    };

    bool Open(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find('='));
        // Without a "=" the name is the whole tag, and the min keeps substr from throwing: for "b"
        // it starts at 1, not 2, and gives an empty value.
        const std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        // Starts from the look in force, so nested tags add to it.
        StyledCharacter look = Styled(0);
        if (tag == "b" || tag == "i") {
            look.style |= tag == "b" ? FontStyle::Bold : FontStyle::Italic;
        } else if (const auto size = name == "size" ? ParseSize(value) : std::nullopt) {
            look.size = size;
        } else if (const auto color = name == "color" ? ParseTagColor(value) : std::nullopt) {
            look.color = color;
        } else {
            return false;
        }
        m_open.push_back({name, look});
        return true;
    }

    bool Close(std::string_view name) {
        // Only the innermost tag can be closed. In "<b><i>x</b>" the last tag is shown as text and
        // both styles stay on.
        if (m_open.empty() || m_open.back().name != name) {
            return false;
        }
        m_open.pop_back();
        return true;
    }

    std::vector<OpenTag> m_open;
};

} // namespace

void ParseMarkup(std::string_view text, bool readTags, std::vector<StyledCharacter>& characters) {
    characters.clear();
    TagStack tags;
    std::size_t offset = 0;
    while (offset < text.size()) {
        // In "a < b <i>" the first bracket finds the far ">" and is refused. Only that one
        // character is then consumed, so "<i>" still gets its turn.
        const std::size_t end = readTags && text[offset] == '<' ? text.find('>', offset) : std::string_view::npos;
        if (end != std::string_view::npos && tags.Apply(text.substr(offset + 1, end - offset - 1))) {
            offset = end + 1;
        } else if (const char32_t code = DecodeUtf8(text, offset); code != U'\r') {
            characters.push_back(tags.Styled(code));
        }
    }
}

} // namespace vusk::engine
