/*
 * Follows a player's private state through local changes, synchronising, conflicts and restarts,
 * and public states through updates and fetches. Synchronise sends an update while local changes
 * are unconfirmed and asks for a load otherwise; the reply then either confirms a new version or
 * reports a conflict for Resolve to settle. The version and the synced flag are kept in
 * preferences, and calling Start again reads them back, which is how the tests imitate a restart.
 */
#include "PlatformFixture.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/tessix/services/UserStateServices.h"

namespace vusk::Vorlan::Tessix::Services {
namespace {

using SyncState = PrivateUserStateService::SyncState;

class UserStateTest : public test::PlatformFixture {
protected:
    PrivateUserStateService& State() { return Service<PrivateUserStateService>(); }
};

TEST_F(UserStateTest, ManyChangesMakeOneUpdateAndAnAcceptedOneSurvivesARestart) {
    for (int i = 0; i < 10; ++i) {
        State().SetUserStateData("k" + std::to_string(i), i);
    }
    auto sent = State().Synchronise();
    const JsonValue update = Answer("/user/state/update", R"({"state": {"version": "7"}})");
    EXPECT_EQ(update["state"]["data"]["k9"].AsInt(), 9);
    // Counted by the common start of the state paths, so 1 also means that no load or resolve went
    // out beside the update.
    EXPECT_EQ(Sent("/user/state/"), 1);
    ASSERT_TRUE(sent->Data());
    EXPECT_TRUE(sent->Data()->Success);
    EXPECT_EQ(preferences->GetString("tesx:us:ver"), "7");
    EXPECT_EQ(preferences->GetInt("tesx:us:synced"), 1);

    // A fresh start reads the copy as confirmed, so it asks the platform rather than sending.
    State().Start(Manager(), Manager());
    EXPECT_EQ(State().LocalDataKey(), "7");
    State().Synchronise();
    EXPECT_EQ(Sent("/user/state/load"), 1);
}

TEST_F(UserStateTest, AChangeThatWasNeverConfirmedIsSentAfterARestart) {
    State().SetUserStateData("gold", 5);
    // Stores the change together with a synced flag of 0. After the restart that flag makes
    // Synchronise send the change; taken as confirmed, the state would be loaded instead.
    State().StoreLocalDataLocally();
    EXPECT_EQ(preferences->GetInt("tesx:us:synced"), 0);
    State().Start(Manager(), Manager());
    State().Synchronise();
    EXPECT_EQ(Answer("/user/state/update", R"({"state": {"version": "1"}})")["state"]["data"]["gold"].AsInt(), 5);
}

TEST_F(UserStateTest, AConflictIsResolvedForEitherSide) {
    State().SetUserStateData("gold", 1);
    State().Synchronise();
    Answer("/user/state/update", R"({"conflict": {"version": "4", "data": {"gold": 9}}})");
    EXPECT_EQ(State().CurrentSyncState(), SyncState::ConflictedServer);
    EXPECT_EQ(State().ServerData().at("gold").AsInt(), 9);

    State().Resolve(PrivateUserStateService::ResolveChoice::Client);
    const JsonValue resolve = Answer("/user/state/resolve", R"({"state": {"version": "5"}})");
    // Keeping the client's side sends the local data under the server's conflicting version, 4,
    // which tells the platform which copy is being replaced. The reply's version 5 then ends the
    // conflict.
    EXPECT_EQ(resolve["state"]["version"].AsString(), "4");
    EXPECT_EQ(resolve["state"]["data"]["gold"].AsInt(), 1);
    EXPECT_EQ(State().CurrentSyncState(), SyncState::UpToDate);

    State().SetUserStateData("gold", 2);
    State().Synchronise();
    Answer("/user/state/update", R"({"conflict": {"version": "6", "data": {"gold": 7}}})");
    const int before = static_cast<int>(http->transfers.size());
    auto taken = State().Resolve(PrivateUserStateService::ResolveChoice::Server);
    EXPECT_EQ(static_cast<int>(http->transfers.size()), before) << "the server's copy is taken without asking";
    EXPECT_TRUE(taken->Data()->Success);
    EXPECT_EQ(State().LocalData().at("gold").AsInt(), 7);
    EXPECT_EQ(State().LocalDataKey(), "6");
}

TEST_F(UserStateTest, ALoadWithoutAStateFailsOnce) {
    int finished = 0;
    // With no local changes this becomes a load. The counter catches a callback that runs twice,
    // once for the bad reply and once for the end of the operation.
    State().Synchronise([&](bool success, SyncState, const JsonObject&, const JsonObject&) {
        EXPECT_FALSE(success);
        ++finished;
    });
    Answer("/user/state/load", "{}");
    EXPECT_EQ(finished, 1);
}

TEST_F(UserStateTest, PublicStatesAreSharedObjects) {
    auto& states = Service<PublicUserStateService>();
    states.SetCurrentUserState("idle", 0);
    EXPECT_EQ(Answer("/public/user/state/update", "{}").Find("fac"), nullptr);
    states.FetchStates({4});
    // The second id is a string, so that entry is skipped without spoiling the first: state 4 is
    // stored, and GetState(5) still finds nothing at the end.
    Answer("/public/user/state/get", R"({"states": [{"id": 4, "state": "a"}, {"id": "5", "state": "b"}]})");
    const auto first = states.GetState(4);
    ASSERT_NE(first, nullptr);
    auto again = states.FetchStates({4});
    Answer("/public/user/state/get", R"({"states": [{"id": 4, "state": "b"}]})");
    ASSERT_TRUE(again->Data());
    // A later fetch updates the stored object in place, so a holder of the earlier pointer sees
    // "b" without asking again.
    EXPECT_EQ(again->Data()->front(), first);
    EXPECT_EQ(first->State, "b");
    EXPECT_EQ(states.GetState(5), nullptr);
}

} // namespace
} // namespace vusk::Vorlan::Tessix::Services
