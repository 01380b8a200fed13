/*
 * Tests the machine that runs server tasks one after another, the runner that updates it each
 * frame, and the log-in sequences built from it. A task only sets its state; the machine looks at
 * it in a later update, finishes the task and starts the one linked to that outcome, or ends with
 * a result and calls back once. The log-in tests run real sequences against faked replies and pass
 * values in and out through the machine's metadata.
 */
#include "PlatformFixture.h"
#include "vorlan/tessix/AuthServiceManager.h"
#include "vorlan/tessix/RegisterTypes.h"
#include "vorlan/tessix/login/UserLoginTasks.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using Result = ServerTaskMachine::Result;
using testing::ElementsAre;

// The token "made" is what the following log-in request must carry, which links the two replies.
constexpr const char* CREATED = R"({"user": {"id": 3, "name": "", "alias": "",
    "services": [{"type": "guid", "id": "g", "token": "made", "primary": true}]}})";
constexpr const char* LOGGED_IN = R"({"login": {"session_id": "s", "user": {"id": 3, "name": "", "alias": "",
    "services": [{"type": "guid", "id": "g", "token": "made", "primary": true}]}}})";

/// A task that decides when the test says, and counts what happens to it.
struct Step final : ServerTask {
    // The log is held by reference, so it must outlive the step.
    explicit Step(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Start(ServerTaskMachine& runner) override {
        ServerTask::Start(runner);
        log.push_back("start " + name);
        // Applied after the base class's Start, so nothing that Start sets can overwrite the
        // decision.
        if (decideAtStart) {
            m_currentState = *decideAtStart;
        }
    }
    void Finish(ServerTaskMachine& runner) override {
        ServerTask::Finish(runner);
        log.push_back("finish " + name);
    }
    // Only records the decision; the machine acts on it at its next update.
    void Decide(State state) { m_currentState = state; }

    std::vector<std::string>& log;
    std::string name;
    std::optional<State> decideAtStart;
};

TEST(ServerTaskMachineTest, ATaskThatDecidesAtOnceIsFollowedOnlyAtTheNextStep) {
    std::vector<std::string> log;
    auto first = std::make_shared<Step>(log, "a");
    auto second = std::make_shared<Step>(log, "b");
    first->decideAtStart = ServerTask::State::Failure;
    ServerTaskMachine machine;
    machine.AddLinearSuccessServerTasks({first, second});
    // Both outcomes of a now lead to b, so a failure goes on to b and does not end the machine.
    ServerTaskMachine::LinkServerTask(*first, second.get(), second.get());
    int finished = 0;
    machine.Begin([&](ServerTaskMachine&) { ++finished; });
    // Begin starts a and leaves its decision alone, although it was made inside Start. This keeps
    // one task from following another within a single call.
    EXPECT_THAT(log, ElementsAre("start a"));
    machine.Update();
    EXPECT_THAT(log, ElementsAre("start a", "finish a", "start b"));
    machine.Update();
    EXPECT_EQ(machine.TaskResult(), Result::Undetermined);
    second->Decide(ServerTask::State::Success);
    machine.Update();
    // The result is that of the last task; the failure of a was dealt with by its link.
    EXPECT_EQ(machine.TaskResult(), Result::Success);
    EXPECT_EQ(finished, 1);
    machine.Update();
    // Updating an ended machine is harmless and does not call back again.
    EXPECT_EQ(finished, 1);
}

class RunnerTest : public test::EngineTest {
protected:
    RunnerTest() { RegisterTessixTypes(m_engine->Types()); }
};

TEST_F(RunnerTest, TheRunnerIsMadeUnderItsOwnNameAndLetsAMachineGoInTheFrameItEnds) {
    std::vector<std::string> log;
    auto step = std::make_shared<Step>(log, "a");
    auto machine = std::make_shared<ServerTaskMachine>();
    machine->AddServerTask(step);
    // Watches the machine without keeping it alive, so it tells whether the runner still holds it.
    const std::weak_ptr<ServerTaskMachine> held = machine;
    int finished = 0;
    // The last argument hands the machine to the runner, so no Update is called in this test.
    machine->Begin([&](ServerTaskMachine&) { ++finished; }, {}, true);
    machine.reset();
    EXPECT_EQ(ServerTaskMachineRunner::Instance()->Name(), ServerTaskMachineRunner::NODE_NAME);
    Frames(2);
    EXPECT_FALSE(held.expired()) << "the runner holds a machine that runs";
    step->Decide(ServerTask::State::Success);
    Frames();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(held.expired()) << "and lets it go in the frame in which it ended";
}

class LoginTasksTest : public test::PlatformFixture {
protected:
    LoginTasksTest() {
        Spawn(R"(
AuthServiceManager: {authServiceHandlers: [Guid]}
children:
  Guid: {GUIDAuthHandler: {}}
)");
    }

    // Makes sure that the client exists before the first task can use it, then lets the runner
    // drive the machine. The machine is returned so that the test can still read its result after
    // the runner has let it go.
    std::shared_ptr<ServerTaskMachine> Run(std::shared_ptr<ServerTaskMachine> machine,
                                           ServerTaskMachine::MetaData meta = {}) {
        Manager();
        machine->Begin([this](ServerTaskMachine&) { ++m_finished; }, std::move(meta), true);
        return machine;
    }

    int m_finished = 0;
};

TEST_F(LoginTasksTest, AnAutomaticLogInWithNobodyStoredMakesADeviceAccountFirst) {
    auto machine = Run(UserLoginTaskMachineFactory::CreateAutoLogin());
    Frames();
    Answer("/user/login/create", CREATED);
    Frames();
    // The token comes from the create reply, so the new account is used at once for the log-in.
    EXPECT_EQ(JSON::Serialise(Answer("/user/login/login", LOGGED_IN)["login"]["token"]), R"("made")");
    Frames(2);
    EXPECT_EQ(machine->TaskResult(), Result::Success);
    EXPECT_EQ(m_finished, 1);
    ASSERT_NE(machine->MetaUser(), nullptr);
    // The session is known only from the log-in reply, so the user in the metadata has been
    // brought up to date by it.
    EXPECT_EQ(machine->MetaUser()->SessionID(), "s");
    EXPECT_FALSE(machine->RelevantRequestStatus());
}

TEST_F(LoginTasksTest, AFailedOrEmptyCreateEndsTheLogIn) {
    // An error, a user without any service, and a service without a token: each leaves nothing to
    // log in with, so no log-in may be sent.
    for (const char* reply : {R"({"error": {"code": 50003, "message": "no"}})",
                              R"({"user": {"id": 3, "name": "", "alias": "", "services": []}})",
                              R"({"user": {"id": 3, "name": "", "alias": "",
                                  "services": [{"type": "guid", "id": "g", "primary": true}]}})"}) {
        // All passes share one fixture, so the count starts again for each reply.
        m_finished = 0;
        auto machine = Run(UserLoginTaskMachineFactory::CreateAutoLogin());
        Frames();
        Answer("/user/login/create", reply);
        Frames(2);
        EXPECT_EQ(machine->TaskResult(), Result::Failure) << reply;
        EXPECT_EQ(m_finished, 1) << reply;
        EXPECT_EQ(Sent("/user/login/login"), 0) << reply;
    }
}

TEST_F(LoginTasksTest, ARefusedProviderTokenIsFetchedAgainOnce) {
    const struct {
        int code;
        int logins;
        Result result;
    } cases[] = {{1201, 2, Result::Success}, {1100, 1, Result::Failure}};
    for (const auto& c : cases) {
        // Forgets the transfers of the pass before, because the number of log-ins is checked for
        // each case.
        http->transfers.clear();
        ServerTaskMachine::MetaData meta;
        // A user in the metadata takes the place of a stored one, so no account is created first.
        meta["user"] = std::make_shared<User>("guid", "g", "stored");
        auto machine = Run(UserLoginTaskMachineFactory::CreateAutoLogin(), std::move(meta));
        Frames();
        Answer("/user/login/login", R"({"error": {"code": )" + std::to_string(c.code) + R"(, "message": "no"}})");
        Frames(3);
        if (c.logins == 2) {
            // The device's provider answers "0", but a device account keeps the token that it was given.
            EXPECT_EQ(Answer("/user/login/login", LOGGED_IN)["login"]["token"].AsString(), "stored");
            Frames(2);
        } else {
            // The failed request's status stays on the machine, so the caller can learn why the
            // log-in ended.
            ASSERT_TRUE(machine->RelevantRequestStatus());
            EXPECT_EQ(machine->RelevantRequestStatus()->TessixError, Error::InvalidSession);
        }
        EXPECT_EQ(Sent("/user/login/login"), c.logins) << c.code;
        EXPECT_EQ(machine->TaskResult(), c.result) << c.code;
    }
}

TEST_F(LoginTasksTest, ASignInWithAProviderThatIsNotThereFailsAtOnce) {
    ServerTaskMachine::MetaData meta;
    // The provider is there as "guid", but names must match exactly, so this one is not found.
    meta["service"] = std::string("Guid");
    auto machine = Run(UserLoginTaskMachineFactory::CreateSignInWith(), std::move(meta));
    // The failure is decided in the first task, but the result is set only when the runner updates
    // the machine in the next frame.
    EXPECT_EQ(machine->TaskResult(), Result::Undetermined);
    Frames();
    EXPECT_EQ(machine->TaskResult(), Result::Failure);
    EXPECT_EQ(http->Waiting().size(), 0u);
}

} // namespace
} // namespace vusk::Vorlan::Tessix
