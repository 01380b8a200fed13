#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// The same memory, seen the other way.
inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);
/// The same digits at the end of `out`, for a text that is written piece by piece.
void AppendHex(std::string& out, ByteView bytes);
/// Takes digits of either case. Nothing for any other character or an odd length.
std::optional<Bytes> FromHex(std::string_view text);

std::string ToBase64(ByteView bytes);
/// Skips white space. Nothing for any other stray character or wrong padding.
std::optional<Bytes> FromBase64(std::string_view text);

} // namespace vusk
