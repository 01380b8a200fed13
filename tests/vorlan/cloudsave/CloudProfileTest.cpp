/*
 * Checks how a cloud profile is written to its JSON blob and read back, with a fake game that
 * supplies the identifier. The first test makes the round trip; the second feeds in damaged
 * members and asks IsValid, which tolerates only a bad time.
 */
#include "base/Format.h"
#include "support/EngineTest.h"
#include "support/FakeCloudGame.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan {
namespace {

class CloudProfileTest : public test::EngineTest {
protected:
    CloudProfile Parse(std::string_view blob) { return {blob, false, m_game}; }

    test::FakeCloudGame m_game;
};

TEST_F(CloudProfileTest, ComesBackFromItsBlob) {
    // 0 and 255 are the ends of the byte range, so a signed conversion on either side would show.
    const CloudProfile copy(Bytes{0, 255, 7}, std::make_shared<test::FakeCloudGame::Identifier>(3), true);
    const std::string blob = copy.CreateSaveBlob();
    EXPECT_THAT(blob,
                testing::StartsWith(R"({"CloudIdentifier":{"level":"3"},"ProfileSaveData":[0,255,7],"TimeStamp":")"));

    // Moves the clock on, so that equal times prove that the time came from the blob and not from
    // the moment of parsing.
    RunFor(5);
    const CloudProfile parsed = Parse(blob);
    EXPECT_EQ(parsed.ProfileSaveData(), copy.ProfileSaveData());
    EXPECT_EQ(parsed.CloudIdentifier()->ToString(), "3");
    EXPECT_EQ(parsed.LastSavedAt(), copy.LastSavedAt());
}

TEST_F(CloudProfileTest, AMalformedMemberMakesItNotValidUnlessItIsTheTime) {
    // The arguments are raw JSON, so a text brings its own quotes. Doubled braces are literal ones
    // for Format.
    const auto isValid = [&](const char* level, const char* data, const char* time) {
        return Parse(Format(R"({{"CloudIdentifier":{{"level":{0}}},"ProfileSaveData":{1},"TimeStamp":{2}}})", level,
                            data, time))
            .IsValid();
    };
    EXPECT_TRUE(isValid("\"1\"", "[]", "\"yesterday\""));
    EXPECT_TRUE(isValid("\"1\"", "[1]", "[]"));
    EXPECT_FALSE(isValid("\"one\"", "[1]", "null"));
    // 256 and -1 lie just outside a byte. An empty array, as above, is valid.
    for (const char* data : {"[256]", "[-1]", "[\"1\"]", "[[1]]", "\"text\"", "null"}) {
        EXPECT_FALSE(isValid("\"1\"", data, "null")) << data;
    }
    for (const char* blob : {"", "[]", "{}", "nonsense", R"({"ProfileSaveData":[1]})"}) {
        EXPECT_FALSE(Parse(blob).IsValid()) << blob;
    }
}

} // namespace
} // namespace vusk::Vorlan
