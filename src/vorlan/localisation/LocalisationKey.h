#pragma once

#include "engine/content/Codec.h"

namespace vusk::Vorlan {

/// The type for a field of a component or a row that names a text. It is a string in every way, except that content
/// which gives it a key that some language lacks is refused with file and line. Empty, or "~", means no text.
struct LocalisationKey : std::string {
    using std::string::string;
    using std::string::operator=;
    LocalisationKey(std::string key) : std::string(std::move(key)) {}
};

/// Throws unless every language has a text for the key. For content checks of keys that code builds from a row.
void RequireTranslation(std::string_view key);

} // namespace vusk::Vorlan

template <>
struct vusk::engine::Codec<vusk::Vorlan::LocalisationKey> {
    static void Read(Vorlan::LocalisationKey& value, const ContentValue& written, const ReadContext&);
};
