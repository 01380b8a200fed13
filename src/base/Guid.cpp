/*
 * Makes random identifiers and converts identifiers to and from hexadecimal text.
 */
#include "base/Guid.h"

#include "base/Hash.h"
#include "base/Strings.h"

#include <algorithm>

namespace vusk {

Guid Guid::NewGuid() {
    Guid guid;
    StrongRandomBytes(guid.bytes);
    // The version and variant marks of RFC 4122.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    Guid guid;
    // Hyphens go wherever they stand, so their grouping is not checked.
    const std::optional<Bytes> bytes = FromHex(Replace(text, "-", ""));
    if (!bytes || bytes->size() != guid.bytes.size()) {
        return std::nullopt;
    }
    std::ranges::copy(*bytes, guid.bytes.begin());
    return guid;
}

std::string Guid::ToString() const {
    std::string text = ToHex(bytes);
    // Each position counts the hyphens already inserted, so the order must ascend: the second is 8
    // + 1 + 4 = 13.
    for (const std::size_t position : {8, 13, 18, 23}) {
        text.insert(position, 1, '-');
    }
    return text;
}

} // namespace vusk
