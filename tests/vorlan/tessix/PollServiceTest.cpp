/*
 * Drives the poll service over the fixture's hand-answered HTTP and checks how replies turn into
 * results, polls and status requests. A test makes the call first, which leaves one request
 * waiting; Answer then replies to it, runs the frame that reads the reply and returns the message
 * that was sent. The service's lists reflect a reply only after that step.
 */
#include "vorlan/tessix/services/PollService.h"
#include "PlatformFixture.h"

namespace vusk::Vorlan::Tessix {
namespace {

using Services::PollService;

class PollServiceTest : public test::PlatformFixture {
protected:
    PollService& Polls() { return Service<PollService>(); }

    // The number 2 among the responses is deliberate: the service is expected to turn it into the
    // text "2".
    static std::string Question(const std::string& name) {
        return R"({"language": "en", "name": ")" + name + R"(", "responses": ["red", 2], "results": [1, 4]})";
    }
};

TEST_F(PollServiceTest, ResultsComeFromTheReplysFirstMemberWhateverItIsCalled) {
    Polls().GetResult(5);
    Answer("/poll/v1.2/results",
           R"({"first": [)" + Question("a") + ", " + Question("b") + R"(], "second": [)" + Question("c") + "]}");
    ASSERT_EQ(Polls().PollResults().size(), 2u);
    EXPECT_EQ(Polls().PollResults()[1]->Name, "b");
    EXPECT_EQ(Polls().PollResults()[0]->Responses, (std::vector<std::string>{"red", "2"}));
    EXPECT_EQ(Polls().PollResults()[0]->Results, (std::vector<std::int32_t>{1, 4}));

    // The first member is now the number 3, so the list must end empty although a later member
    // holds a question, and the two results of the earlier call must not linger.
    Polls().GetResult(5);
    Answer("/poll/v1.2/results", R"({"count": 3, "first": [)" + Question("a") + "]}");
    EXPECT_TRUE(Polls().PollResults().empty()) << "the first member is not a list";
}

TEST_F(PollServiceTest, APollWithoutACompletionDateIsNoneButANullOneReads) {
    const std::string event = R"({"id": 1, "name": "e", "start_time": "2027-01-01T00:00:00Z",
                                   "end_time": "2027-01-08T00:00:00Z", "data": "", "meta": ""})";
    const std::string questions = R"("data": [{"language": "en", "name": "q", "responses": ["a"]}])";
    const auto operation = Polls().GetAll();
    EXPECT_TRUE(Polls().AllPolls().empty()) << "emptied at once";
    // The polls differ in their id and in completion_date. Leaving it out makes the whole entry
    // null, yet the entry keeps its place, so the list still has two; an explicit null gives a
    // poll with an empty date.
    Answer("/poll/v1.2/all", R"({"polls": [{"event": )" + event + R"(, "poll": {"id": 2, "name": "p", )" + questions +
                                 R"(}}, {"event": )" + event + R"(, "poll": {"id": 3, "name": "p", )" + questions +
                                 R"(, "completion_date": null}}]})");
    ASSERT_EQ(operation->Data().size(), 2u);
    EXPECT_EQ(operation->Data()[0], nullptr);
    ASSERT_NE(operation->Data()[1], nullptr);
    EXPECT_FALSE(operation->Data()[1]->Poll->CompletionDate);
    EXPECT_EQ(operation->Data()[1]->Event->EndTime.Day(), 8);
}

TEST_F(PollServiceTest, AResponseIsAskedForThePlayerUnlessAnotherIsNamed) {
    Polls().GetUserResponse(5, 42);
    EXPECT_EQ(Answer("/poll/v1.2/user/status", "{}")["user_id"].AsInt64(), 42);
    Polls().GetUserResponse(5, 0);
    EXPECT_EQ(Answer("/poll/v1.2/user/status", "{}")["user_id"].AsInt64(), 0) << "nobody is logged in here";
}

} // namespace
} // namespace vusk::Vorlan::Tessix
