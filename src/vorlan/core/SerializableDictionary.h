#pragma once

#include "base/JsonValue.h"

namespace vusk::Vorlan {

/// A small table of texts that travels inside stored records, such as an inbox message's data.
using SerializableDictionary = OrderedMap<std::string, std::string>;

/// The stored form is two parallel arrays: {"m_keys":[...],"m_values":[...]}.
JsonValue ToStoredJson(const SerializableDictionary& dictionary);

/// Leaves out any entry whose key or value is missing or not a text.
SerializableDictionary DictionaryFromStoredJson(const JsonValue& stored);

} // namespace vusk::Vorlan
