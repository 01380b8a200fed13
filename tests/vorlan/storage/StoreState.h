#pragma once

#include "base/Bytes.h"
#include "vorlan/storage/KeyValueStorageCollection.h"
#include "vorlan/storage/journal/Replay.h"

#include <ostream>

namespace vusk::Vorlan {

inline constexpr const char* KEY = "test-key-11";

inline std::string Show(const Value& value) {
    return value.As<std::string>(Culture::Invariant());
}

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << ToString(value.GetTypeCode()) << ' ' << Show(value);
}

/// Every entry on one line, such as "d={a:1,} l=[1,2,] n=5 ".
inline std::string Show(const KeyValueStorageCollection& entries) {
    std::string text;
    for (const auto& [key, entry] : entries.All()) {
        text += key + "=";
        if (const auto list = entries.Find<ListValue>(key)) {
            text += "[";
            for (const Value& item : *list) {
                text += Show(item) + ",";
            }
            text += "] ";
        } else if (const auto dictionary = entries.Find<DictionaryValue>(key)) {
            text += "{";
            for (const auto& [name, value] : *dictionary) {
                text += name + ":" + Show(value) + ",";
            }
            text += "} ";
        } else {
            text += Show(entries.Find<SingleValue>(key)->Get()) + " ";
        }
    }
    return text;
}

inline std::string ShowFile(ByteView file) {
    return Show(Replay(file, KEY).entries);
}

} // namespace vusk::Vorlan
