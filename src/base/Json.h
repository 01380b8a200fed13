#pragma once

#include "base/JsonValue.h"

namespace vusk {

/// Reads and writes JSON text.
class JSON {
public:
    static constexpr int MAX_DEPTH = 128;

    /// Messages are signed as written here, so the order, the escapes and the number forms must never change.
    /// Formatting indents with tabs. Unless re-encoding is disabled, all but printable ASCII is written as \uXXXX.
    static std::string Serialise(const JsonValue& value, bool applyFormatting = false,
                                 bool disableCharacterReEncoding = false);

    /// Gives null for text that does not parse or nests deeper than MAX_DEPTH; it never throws.
    ///
    /// The reader is lenient: commas are optional, a later duplicate key replaces the value, a number that cannot be
    /// read is 0, and text after the first value is ignored. A broken value inside another is null there.
    static JsonValue Deserialise(std::string_view text);
};

} // namespace vusk
