/*
 * Checks how User::Load fills a record from a platform object and what its result means. A
 * malformed object is refused before anything is changed, whereas a well-formed one without a
 * primary binding fills the record and still returns false. Callers therefore cannot read false as
 * "unchanged".
 */
#include "vorlan/tessix/services/User.h"
#include "base/Json.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan::Tessix {
namespace {

// The text must hold a JSON object, since the result is dereferenced unchecked. Returning by value
// copies it before the parsed temporary goes away.
JsonObject Object(std::string_view text) {
    return *JSON::Deserialise(text).AsObject();
}

TEST(UserTest, AUserObjectFillsTheRecordWithItsBindingsAndTheLastPrimaryOne) {
    User user;
    ASSERT_TRUE(user.Load(Object(R"({"id": 12, "name": "n", "alias": "A", "services": [
        {"type": "facebook", "id": "f", "token": "t1", "primary": false}, 3, "x",
        {"type": "guid", "id": "g", "primary": null}, {"type": 7, "id": "h", "token": "t3"}]})")));
    EXPECT_EQ(user.TessixID(), 12);
    EXPECT_EQ(user.Name(), "n");
    EXPECT_EQ(user.Alias(), "A");
    EXPECT_FALSE(user.HasApp());
    // Five entries give three bindings: 3 and "x" are skipped, while the one with type 7 is kept
    // without a type.
    ASSERT_EQ(user.AllAuthServices().size(), 3u);
    // Only the presence of "primary" counts, and the later one wins.
    ASSERT_NE(user.PrimaryAuthService(), nullptr);
    EXPECT_EQ(user.PrimaryAuthService()->ID, "g");
    EXPECT_EQ(user.PrimaryAuthService()->Token, std::nullopt);
    EXPECT_EQ(user.AllAuthServices()[2].Type, std::nullopt);
    EXPECT_TRUE(user.IsAnonymous());
    EXPECT_TRUE(user.HasAuthService("facebook"));
    EXPECT_FALSE(user.HasAuthService("Facebook"));
    EXPECT_FALSE(user.IsAuthenticated());
    user.SetSessionID("s");
    EXPECT_TRUE(user.IsAuthenticated());
}

TEST(UserTest, ABrokenUserObjectChangesNothing) {
    // The last case has a valid user but a binding without an id, and that alone refuses the whole
    // object, unlike list entries that are not objects.
    for (const char* broken : {
             R"({"name": "n", "alias": "a"})",
             R"({"id": "12", "name": "n", "alias": "a"})",
             R"({"id": 12, "alias": "a"})",
             R"({"id": 12, "name": "n", "alias": 5})",
             R"({"id": 12, "name": "n", "alias": "a", "services": [{"type": "guid", "primary": 1}]})",
         }) {
        User user("guid", "old", "token");
        EXPECT_FALSE(user.Load(Object(broken))) << broken;
        EXPECT_EQ(user.TessixID(), 0) << broken;
        ASSERT_NE(user.PrimaryAuthService(), nullptr) << broken;
        EXPECT_EQ(user.PrimaryAuthService()->ID, "old") << broken;
    }
}

TEST(UserTest, AUserWithoutAPrimaryBindingIsFilledButReportsFailure) {
    User user("guid", "old", "token");
    // The id 4.5 is accepted and becomes 4. The old primary binding is dropped, not kept as a
    // fallback, and without one the user does not count as anonymous.
    EXPECT_FALSE(user.Load(Object(R"({"id": 4.5, "name": "n", "alias": "a", "hasapp": true,
        "services": [{"type": "guid", "id": "g", "token": "t"}]})")));
    EXPECT_EQ(user.TessixID(), 4);
    EXPECT_TRUE(user.HasApp());
    EXPECT_EQ(user.PrimaryAuthService(), nullptr);
    EXPECT_FALSE(user.IsAnonymous());
    EXPECT_EQ(user.AllAuthServices().size(), 1u);
}

TEST(UserTest, AStoredUserComesBackWithItsOneBindingAsThePrimaryOne) {
    const User user("facebook", "f", "t");
    ASSERT_NE(user.PrimaryAuthService(), nullptr);
    EXPECT_EQ(user.PrimaryAuthService()->Token, "t");
    EXPECT_FALSE(user.IsAnonymous());
    EXPECT_EQ(User("guid", "g", "t").IsAnonymous(), true);

    UserAuthService binding{"guid", "keep", "keep"};
    // Without an id the binding is refused before any field is written, so the old values survive.
    EXPECT_FALSE(binding.LoadFromDictionary(Object(R"({"type": "guid"})")));
    EXPECT_EQ(binding.ID, "keep");
}

} // namespace
} // namespace vusk::Vorlan::Tessix
