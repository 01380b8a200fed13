/*
 * Pins the stored form of the dictionary, two parallel arrays in insertion order, and how damaged
 * arrays are read back.
 */
#include "vorlan/core/SerializableDictionary.h"

#include "base/Json.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan {
namespace {

TEST(SerializableDictionary, IsStoredAsTwoArrays) {
    const SerializableDictionary data{{"z", "1"}, {"a", "2"}};
    EXPECT_EQ(JSON::Serialise(ToStoredJson(data)), R"({"m_keys":["z","a"],"m_values":["1","2"]})");
    // The key 5 is no text and goes together with the "" at its index; "b" has no value left and
    // goes too.
    EXPECT_EQ(DictionaryFromStoredJson(JSON::Deserialise(R"({"m_keys":["z",5,"a","b"],"m_values":["1","","2"]})")),
              data);
}

} // namespace
} // namespace vusk::Vorlan
