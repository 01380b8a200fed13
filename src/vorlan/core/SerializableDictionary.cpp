/*
 * Stores a dictionary as two arrays in step, where key i belongs to value i, and joins them again
 * on reading. Reading is lenient: bad entries are skipped and the rest are kept.
 */
#include "vorlan/core/SerializableDictionary.h"

#include <algorithm>

namespace vusk::Vorlan {
namespace {

constexpr const char* KEYS = "m_keys";
constexpr const char* VALUES = "m_values";

} // namespace

JsonValue ToStoredJson(const SerializableDictionary& dictionary) {
    JsonArray keys;
    JsonArray values;
    for (const auto& [key, value] : dictionary) {
        keys.emplace_back(key);
        values.emplace_back(value);
    }
    return JsonObject{{KEYS, std::move(keys)}, {VALUES, std::move(values)}};
}

SerializableDictionary DictionaryFromStoredJson(const JsonValue& stored) {
    const JsonArray* keys = stored[KEYS].AsArray();
    const JsonArray* values = stored[VALUES].AsArray();
    // Three keys with two values give two entries; if either array is absent, the result is empty.
    const std::size_t count = keys && values ? std::min(keys->size(), values->size()) : 0;

    SerializableDictionary dictionary;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string> key = (*keys)[i].AsString();
        const std::optional<std::string> value = (*values)[i].AsString();
        if (key && value) {
            // When a key is stored twice, the later value wins.
            dictionary.insert_or_assign(*key, *value);
        }
    }
    return dictionary;
}

} // namespace vusk::Vorlan
