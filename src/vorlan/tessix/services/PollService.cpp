/*
 * Fetches polls and poll results for the current player and keeps the last answer of each kind in
 * its own list. GetAll handles its reply itself, while voting, results and user answers differ
 * only in their address, arguments and target list and share SendForResults. Start must run first
 * to supply the user service. The operation and the callback get the list alone, with no success
 * flag, so a failed request looks the same as an empty answer.
 */
#include "vorlan/tessix/services/PollService.h"

#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakePollService() {
    return std::make_unique<Services::PollService>();
}

namespace Services {

using namespace PollServiceModel;

void PollService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

std::shared_ptr<AsyncTessixOperation<PollService::Polls>>
PollService::GetAll(std::function<void(const Polls&)> onServiceCompleted) {
    // Cleared before sending, so AllPolls is empty while the request is under way, and a failure
    // cannot show old polls as new.
    m_allPolls.clear();
    const auto request = Request::Make(GetServiceURL("all"), m_userService ? m_userService->CurrentUser() : nullptr);
    const auto operation = AsyncTessixOperation<Polls>::Make(request);
    request->SetCompleteCallback([this, operation, callback = std::move(onServiceCompleted)](Request& done) {
        const JsonObject* reply = done.ResponseData();
        const JsonArray* polls = reply ? MemberOf(*reply, "polls").AsArray() : nullptr;
        // A reply body alone is not enough: the request must also have succeeded, or the list
        // stays empty.
        if (done.IsSuccessful() && polls) {
            for (const JsonValue& poll : *polls) {
                // An unreadable poll is added as null, so positions match the reply; readers must
                // test each entry before using it.
                m_allPolls.push_back(PollAndEvent::CreateFromDataTree(poll));
            }
        }
        operation->Complete(m_allPolls);
        if (callback) {
            callback(m_allPolls);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<PollService::Results>>
PollService::Vote(std::int32_t eventId, JsonObject response, std::function<void(const Results&)> onServiceCompleted) {
    const auto request =
        Request::Make(GetServiceURL("user/vote"), m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("event_id", eventId);
    request->SetArgument("response", std::move(response));
    // A vote's reply goes to its own list, so it does not disturb the results kept by GetResult.
    return SendForResults(request, m_voteResults, std::move(onServiceCompleted));
}

std::shared_ptr<AsyncTessixOperation<PollService::Results>>
PollService::GetResult(std::int32_t eventId, std::function<void(const Results&)> onServiceCompleted) {
    const auto request =
        Request::Make(GetServiceURL("results"), m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("event_id", eventId);
    return SendForResults(request, m_pollResults, std::move(onServiceCompleted));
}

std::shared_ptr<AsyncTessixOperation<PollService::Results>>
PollService::GetUserResponse(std::int32_t eventId, std::int32_t userId,
                             std::function<void(const Results&)> onServiceCompleted) {
    const std::shared_ptr<User> user = m_userService ? m_userService->CurrentUser() : nullptr;
    const auto request = Request::Make(GetServiceURL("user/status"), user);
    request->SetArgument("event_id", eventId);
    // An id of 42 is sent as it is; 0 or -1 is replaced by the current player's TessixID, or by 0
    // when there is no current user.
    if (userId >= 1) {
        request->SetArgument("user_id", userId);
    } else {
        request->SetArgument("user_id", user ? user->TessixID() : std::int64_t{0});
    }
    return SendForResults(request, m_userResponse, std::move(onServiceCompleted));
}

// `list` must be one of this service's own members: the callback keeps a reference to it and fills
// it when the reply comes, long after this method has returned.
std::shared_ptr<AsyncTessixOperation<PollService::Results>>
PollService::SendForResults(std::shared_ptr<Request> request, Results& list,
                            std::function<void(const Results&)> callback) {
    list.clear();
    const auto operation = AsyncTessixOperation<Results>::Make(request);
    request->SetCompleteCallback([&list, operation, callback = std::move(callback)](Request& done) {
        // The results stand in the reply's first member, whatever it is called.
        const JsonObject* reply = done.ResponseData();
        // The test for an empty reply must come before begin() is read. A reply of {"x": [a, b]}
        // gives two entries, while {} or {"x": 5} gives none.
        const JsonArray* results = reply && !reply->empty() ? reply->begin()->second.AsArray() : nullptr;
        if (done.IsSuccessful() && results) {
            for (const JsonValue& result : *results) {
                list.push_back(QuestionAndResult::CreateFromDataTree(result));
            }
        }
        // Completes on failure too, with the list still empty, so whoever waits on the operation
        // is released.
        operation->Complete(list);
        if (callback) {
            callback(list);
        }
    });
    m_requestManager->SendRequest(std::move(request));
    return operation;
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
