/*
 * Covers the value types beneath the platform client, with no engine or network. RequestStatus
 * turns an error object or an HTTP status line into an error code, Request carries arguments out
 * and a single outcome back, and the operation types combine the outcomes of their requests with a
 * result of their own. The tests call Complete by hand where a transport would.
 */
#include "vorlan/tessix/Request.h"
#include "base/Json.h"
#include "vorlan/tessix/AsyncTessixOperation.h"

#include <gtest/gtest.h>

namespace vusk::Vorlan::Tessix {
namespace {

TEST(RequestStatusTest, AFailureNeverReadsAsASuccess) {
    const struct {
        const char* error;
        Error expected;
        std::optional<std::string> description;
    } cases[] = {
        {R"({"code": 1150, "message": "too old"})", Error::OldAppVersion, "too old"},
        {R"({"code": 1101.0})", Error::ExpiredSession, std::nullopt},
        {R"({"code": 4242, "message": 7})", Error::Unknown, std::nullopt},
        {R"({"message": "no code"})", Error::Unknown, "no code"},
        {R"({"code": "1101"})", Error::Unknown, std::nullopt},
        // The code of success inside "error" is still an error.
        {R"({"code": 0})", Error::Unknown, std::nullopt},
        {R"("broken")", Error::Unknown, std::nullopt},
    };
    // A whole number written as 1101.0 still counts as code 1101, while the text "1101" does not.
    // The message is read separately from the code: it survives when the code is absent, and a
    // message that is not text gives no description.
    for (const auto& [error, expected, description] : cases) {
        const RequestStatus status = RequestStatus::FromError(JSON::Deserialise(error));
        EXPECT_EQ(status.TessixError, expected) << error;
        EXPECT_EQ(status.Description, description) << error;
        EXPECT_EQ(status.HttpStatusCode, 0) << error;
    }
}

TEST(RequestStatusTest, TheStatusLineMarksOnlyAnUnexplainedHttpFailure) {
    const struct {
        Error before;
        const char* line;
        int http;
        Error after;
    } cases[] = {
        {Error::None, "HTTP/1.1 404 Not Found", 404, Error::HTTPUnhandled},
        {Error::ExpiredSession, "HTTP/1.1 404 Not Found", 404, Error::ExpiredSession},
        {Error::None, "HTTP/1.1 200 OK", 200, Error::None},
        {Error::None, "HTTP/1.1 399", 399, Error::None},
        {Error::None, "HTTP/1.1 abc", 0, Error::None},
        {Error::None, "HTTP/1.1", 0, Error::None},
    };
    // A 404 becomes HTTPUnhandled only if no error was known before; an ExpiredSession keeps its
    // more exact meaning and just gains the number. A status of 399 is not yet a failure, and a
    // line without a readable number leaves the status at 0.
    for (const auto& [before, line, http, after] : cases) {
        RequestStatus status(before, "");
        status.SetStatusFromHeader(line);
        EXPECT_EQ(status.HttpStatusCode, http) << line;
        EXPECT_EQ(status.TessixError, after) << line;
    }
}

TEST(RequestTest, ItCompletesOnceAndLetsItsCallbackGo) {
    int calls = 0;
    auto request = Request::Make("/time", nullptr, [&](Request&) { ++calls; });
    EXPECT_EQ(request->RunTime(), 0);
    request->Complete(std::nullopt, JsonObject{{"utc", 5}}, false);
    // This second outcome is a failure and must be dropped whole: the callback count, the success
    // and the response data all stay as the first call left them.
    request->Complete(RequestStatus("late"), std::nullopt, false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->IsSuccessful());
    ASSERT_NE(request->ResponseData(), nullptr);
    EXPECT_EQ(JsonValue(*request->ResponseData())["utc"].AsInt(), 5);
}

TEST(RequestTest, AnArgumentSetAgainKeepsItsPlace) {
    Request request("/x");
    request.SetArgument("a", 1);
    request.SetArgument("b", 2);
    // Setting a again replaces its value in place, so the order is a, b and not b, a.
    request.SetArgument("a", 3);
    EXPECT_EQ(JSON::Serialise(JsonValue(request.RequestData())), R"({"a":3,"b":2})");
}

TEST(AsyncTessixOperationTest, SuccessNeedsEveryRequestAndTheResult) {
    auto failed = Request::Make("/a");
    failed->Complete(RequestStatus(Error::InternalError, "x"), std::nullopt, false);
    auto good = Request::Make("/b");
    good->Complete(std::nullopt, JsonObject{}, false);

    AsyncTessixOperation<bool> single(failed);
    single.Complete(true);
    EXPECT_TRUE(single.IsComplete());
    EXPECT_FALSE(single.IsSuccessful());

    AsyncTessixOperation<bool> alone;
    EXPECT_FALSE(alone.IsSuccessful());
    // Success speaks of the requests and not of the value, so a result of false is still a
    // success. With no request at all, completing the operation is enough.
    alone.Complete(false);
    EXPECT_TRUE(alone.IsSuccessful());

    MultiPartAsyncTessixOperation<int> parts(good);
    parts.AddRequest(failed);
    // The failed request sits between two good ones, so looking at only the first or the last
    // would wrongly report success. GetRequest still returns the one given to the constructor.
    parts.AddRequest(good);
    parts.Complete(3);
    EXPECT_FALSE(parts.IsSuccessful());
    EXPECT_EQ(parts.GetRequest(), good.get());
}

} // namespace
} // namespace vusk::Vorlan::Tessix
