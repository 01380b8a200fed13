#pragma once

#include <string>
#include <string_view>

/// Every std::string holds UTF-8. Here, whatever is not well formed becomes U+FFFD; nothing fails.
namespace vusk {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// Reads the character at `offset`, which must lie inside the text, and moves the offset past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& text, char32_t character);

/// The number of characters, as opposed to bytes.
std::size_t Utf8Length(std::string_view text);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

/// Any of Unicode's white space, the no-break kinds included.
bool IsWhiteSpace(char32_t character);
/// A letter or a digit of any script.
bool IsLetterOrDigit(char32_t character);

} // namespace vusk
