#include "base/Bytes.h"

#include "base/Strings.h"

#include <charconv>
#include <openssl/evp.h>

namespace vusk {

std::string ToHex(ByteView bytes) {
    std::string text;
    AppendHex(text, bytes);
    return text;
}

void AppendHex(std::string& out, ByteView bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    // Sized once: signing writes a nonce and a digest this way for every request.
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 2);
    char* text = out.data() + start;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = DIGITS[bytes[i] / 16];
        text[2 * i + 1] = DIGITS[bytes[i] % 16];
    }
}

std::optional<Bytes> FromHex(std::string_view text) {
    Bytes bytes;
    for (; text.size() >= 2; text.remove_prefix(2)) {
        if (std::from_chars(text.data(), text.data() + 2, bytes.emplace_back(), 16).ptr != text.data() + 2) {
            return std::nullopt;
        }
    }
    return text.empty() ? std::optional(bytes) : std::nullopt;
}

std::string ToBase64(ByteView bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    const std::string packed = Join(SplitNonEmpty(text, " \t\r\n"), "");
    const std::size_t padding = packed.ends_with("==") ? 2 : packed.ends_with('=') ? 1 : 0;
    if (packed.size() % 4 != 0 || packed.find('=') < packed.size() - padding) {
        return std::nullopt;
    }
    Bytes bytes(packed.size() / 4 * 3);
    if (EVP_DecodeBlock(bytes.data(), AsBytes(packed).data(), static_cast<int>(packed.size())) != std::ssize(bytes)) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace vusk
