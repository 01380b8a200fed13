/*
 * Checks what the JSON reader forgives, what it refuses and the exact text the writer produces.
 * The lenient cases are read and written again, so each expected text shows what the reader
 * understood. A refused text gives a null value and no exception.
 */
#include "base/Json.h"

#include <gtest/gtest.h>

namespace vusk {
namespace {

TEST(Json, ReadsLeniently) {
    // Commas may be missing or doubled, and text after the value is ignored. A repeated key keeps
    // its first place and takes the last value. A malformed number, or a whole one that does not
    // fit, becomes 0, a missing value null, an unknown escape nothing and half a surrogate pair
    // U+FFFD.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2.5, "x", true, null])", R"([1,2.5,"x",true,null])"},
        {R"({"b":1 "a":2,,"b":3} trailing)", R"({"b":3,"a":2})"},
        {"\u00A0[12x 1.2.3 99999999999999999999]", "[0,0,0]"},
        {R"({"a"::,"b":[}]})", R"({"a":null,"b":[null]})"},
        {R"("a\/\q\u00E9\ud83d\ude00)", R"("a/\u00e9\ud83d\ude00")"},
        {R"("\ud83d\)", R"("\ufffd")"},
        // Whole numbers on either side of the longest that is read digit by digit, and words that are no number.
        {"[-0, 007, -123456789012345678, 1234567890123456789, -9223372036854775808, 9223372036854775808, -, 1-, 12a]",
         "[0,7,-123456789012345678,1234567890123456789,-9223372036854775808,0,0,0,0]"},
        // Characters beyond ASCII, as white space and inside a word.
        {"{\"a\"\u3000:\u00A0[1,\u2003\t2\u00A0,3\u00E9]}", R"({"a":[1,2,0]})"},
    };
    for (const auto& [text, tidied] : cases) {
        EXPECT_EQ(JSON::Serialise(JSON::Deserialise(text)), tidied) << text;
    }
}

TEST(Json, BrokenTextIsNull) {
    for (const char* text : {"", "True", "[1", "[1:2]", "[what]", R"({"a":1)", R"({"a" 1})", "{1:2}", R"(["\u12"])"}) {
        EXPECT_TRUE(JSON::Deserialise(text).IsNull()) << text;
    }
}

TEST(Json, DepthIsBounded) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still accepted; far beyond it the result is null, where unbounded
    // recursion would exhaust the stack.
    EXPECT_EQ(JSON::Serialise(JSON::Deserialise(nested(JSON::MAX_DEPTH))), nested(JSON::MAX_DEPTH));
    EXPECT_TRUE(JSON::Deserialise(nested(1'000'000)).IsNull());
}

TEST(Json, ANumberWithAnExponentAndNoPointReadsBack) {
    // The float is written as 0.1, not with the digits it gains when widened to a double.
    EXPECT_EQ(JSON::Serialise(JsonArray{1e20, 1e-7, 3.0, 0.1F, UINT64_MAX}),
              "[1E+20,1E-07,3,0.1,18446744073709551615]");
    EXPECT_EQ(JSON::Deserialise("[1E+20,1E-07,3]"), JsonValue(JsonArray{1e20, 1e-7, 3}));
}

TEST(Json, WritesTheExactTextThatPeersCheck) {
    const JsonObject message{{"a", JsonArray{1, 2}}, {"b", "x"}};
    EXPECT_EQ(JSON::Serialise(message, true), "{\n\t\"a\": \n\t[\n\t\t1,\n\t\t2\n\t],\n\t\"b\": \"x\"\n}");
    // Even an empty array starts on a new line and keeps a blank line inside.
    EXPECT_EQ(JSON::Serialise(JsonArray(), true), "\n[\n\n]");
    EXPECT_EQ(JSON::Serialise("é\n\x01\x7F\"/"), R"("\u00e9\n\u0001\u007f\"/")");
    // The last flag leaves é and control characters such as \x01 raw, while line feeds, quotes and
    // backslashes are still escaped.
    EXPECT_EQ(JSON::Serialise("é\n\x01", false, true), "\"é\\n\x01\"");
    // Plain text before the first character that needs care is written as it stands, and the rest as ever.
    EXPECT_EQ(JSON::Serialise("ab/cé\"d"), R"("ab/c\u00e9\"d")");
    EXPECT_EQ(JSON::Serialise("ab\\cé", false, true), "\"ab\\\\cé\"");
}

TEST(Json, ReadingTheWrongKindGivesNothing) {
    const JsonValue reply = JSON::Deserialise(R"({"big":4000000000,"half":0.5,"none":null})");
    EXPECT_EQ(reply["big"].AsDouble(), 4e9);
    EXPECT_EQ(reply["big"].AsInt(), std::nullopt);
    EXPECT_EQ(reply["half"].AsInt64(), std::nullopt);
    EXPECT_EQ(reply["half"]["deeper"].AsString(), std::nullopt);
    // Find tells a key that holds null from one that is absent.
    EXPECT_NE(reply.Find("none"), nullptr);
}

} // namespace
} // namespace vusk
