/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time with ICU's macros. Reading
 * UTF-8 goes through DecodeUtf8 and writing it through AppendUtf8, so the two agree on what
 * becomes U+FFFD. The path from UTF-8 to UTF-16 passes through UTF-32.
 */
#include "base/Utf8.h"

#include "base/Bytes.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace vusk {

char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    const ByteView bytes = AsBytes(text);
    UChar32 character = 0;
    // The macro moves the offset on even for malformed bytes, which is what lets the loops below
    // end.
    U8_NEXT_OR_FFFD(bytes, offset, bytes.size(), character);
    return static_cast<char32_t>(character);
}

void AppendUtf8(std::string& text, char32_t character) {
    // The macro below checks nothing, so values beyond U+10FFFF and surrogates must be replaced
    // first.
    if (character > UCHAR_MAX_VALUE || U_IS_SURROGATE(character)) {
        character = REPLACEMENT_CHARACTER;
    }
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, character);
    text += AsText({bytes, length});
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t length = 0;
    // Counts decoding steps, so each U+FFFD put in for malformed bytes counts as a character.
    for (std::size_t offset = 0; offset < text.size(); ++length) {
        DecodeUtf8(text, offset);
    }
    return length;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (std::size_t offset = 0; offset < text.size();) {
        result += DecodeUtf8(text, offset);
    }
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    for (const char32_t character : ToUtf32(text)) {
        if (U_IS_BMP(character)) {
            result += static_cast<char16_t>(character);
        } else {
            // Characters above U+FFFF need two units: U+1F600 becomes D83D DE00.
            result += {U16_LEAD(character), U16_TRAIL(character)};
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text) {
        AppendUtf8(result, character);
    }
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t character = 0;
        // A proper pair is joined into one character; a lone surrogate comes out as itself, and
        // AppendUtf8 replaces it.
        U16_NEXT(text, offset, text.size(), character);
        AppendUtf8(result, character);
    }
    return result;
}

bool IsWhiteSpace(char32_t character) {
    // ICU's similarly named u_isWhitespace leaves out the no-break spaces.
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

bool IsLetterOrDigit(char32_t character) {
    return u_isalnum(static_cast<UChar32>(character)) != 0;
}

} // namespace vusk
