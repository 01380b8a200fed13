/*
 * Checks the two text helpers of the network log: RedactBody must drop credentials from a body and
 * still leave something readable, and Bound must shorten long text without breaking a character.
 */
#include "vorlan/tessix/NetworkLog.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(NetworkLogTest, NoSecretReachesTheLog) {
    const struct {
        const char* url;
        const char* body;
        const char* kept;
    } cases[] = {
        {"/time", R"({"msg":{"nonce":"n1","session_id":"SESSION"},"key":"k","hash":"h"})", R"("nonce":"n1")"},
        {"/user/alias", R"({"user":{"services":[{"type":"guid","token":"TOKEN"}]},"session-id":"SESSION"})",
         R"("type":"guid")"},
        {"/user/profile", R"({"profile":{"gold":"SESSION TOKEN"}})", R"x("profile":"(withheld)")x"},
        // All of a log-in is its credentials.
        {"/user/login/login", R"({"login":{"type":"guid","id":"ID-1"},"session_id":"SESSION"})", "(withheld)"},
        {"/time", "SESSION TOKEN, not JSON", "bytes that are not a JSON object"},
        {"/aws/login", R"({"aws_creds":{"IdentityId":"pool-1","Token":"TOKEN"},"aws_role_arn":"role"})",
         R"("IdentityId":"pool-1")"},
    };
    // The kept text stops a redactor that simply returns nothing from passing: each row also needs
    // a harmless field, or the notice put in place of what was withheld, to show up.
    for (const auto& [url, body, kept] : cases) {
        const std::string logged = NetworkLog::RedactBody(url, body);
        EXPECT_THAT(logged, Not(HasSubstr("SESSION"))) << url;
        EXPECT_THAT(logged, Not(HasSubstr("TOKEN"))) << url;
        EXPECT_THAT(logged, Not(HasSubstr("ID-1"))) << url;
        EXPECT_THAT(logged, HasSubstr(kept)) << url;
    }
}

TEST(NetworkLogTest, ALongTextIsCutWithoutSplittingACharacter) {
    // The two bytes after the nine letters are one UTF-8 character, so the text has 9 + 2 + 4 = 15
    // bytes. A cut at 10 would fall inside that character, so it moves back to 9.
    const std::string text = std::string(9, 'a') + "\xC3\xA9" + "tail";
    EXPECT_EQ(NetworkLog::Bound(text, 10), std::string(9, 'a') + "... (15 bytes in all)");
    EXPECT_EQ(NetworkLog::Bound("short", 10), "short");
}

} // namespace
} // namespace vusk::Vorlan::Tessix
