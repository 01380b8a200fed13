/*
 * Sends requests to claim or create a reward and turns each reply into a typed result. When the
 * reply is handled, the returned operation is completed first and the optional callback runs after
 * it. The requests are made for the user that UserService holds at the moment of the call, or for
 * no user when Start found no such service.
 */
#include "vorlan/tessix/services/RewardService.h"

#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeRewardService() {
    return std::make_unique<Services::RewardService>();
}

namespace Services {

void RewardService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

std::shared_ptr<AsyncTessixOperation<RewardService::RewardClaimedData>> RewardService::ClaimReward(
    const std::string& guid,
    std::function<void(const std::optional<Vorlan::Tessix::RequestStatus>&, const RewardRef&)> onRewardClaimed) {
    const auto request = Request::Make("/reward/award", m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("guid", guid);
    const auto operation = AsyncTessixOperation<RewardClaimedData>::Make(request);
    // Holds the operation and the callback but not the service, so handling the reply touches none
    // of its members.
    request->SetCompleteCallback([operation, callback = std::move(onRewardClaimed)](Request& done) {
        // The status is passed on for a failed claim too; Reward stays null unless the request
        // succeeded with an object.
        RewardClaimedData claimed{.RequestStatus = done.Status()};
        if (done.IsSuccessful() && done.ResponseData()) {
            claimed.Reward = Reward::CreateFromDataTree(JsonValue(*done.ResponseData()));
        }
        operation->Complete(claimed);
        if (callback) {
            callback(claimed.RequestStatus, claimed.Reward);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<std::string>>
RewardService::CreateReward(std::int64_t userId, std::int32_t amount, std::int32_t rewardItemType, JsonValue rewardData,
                            std::function<void(bool, const std::string&)> onRewardCreated) {
    const auto request = Request::Make("/reward/create", m_userService ? m_userService->CurrentUser() : nullptr);
    // The "user" here comes from userId and need not be the current user, for whom the request is
    // made.
    request->SetArgument(
        "reward",
        JsonObject{{"user", userId}, {"amount", amount}, {"item", rewardItemType}, {"data", std::move(rewardData)}});
    const auto operation = AsyncTessixOperation<std::string>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(onRewardCreated)](Request& done) {
        // Stays empty on failure. The callback's flag tells only whether the request succeeded, so
        // true can come with empty text when the reply has no "guid".
        std::string guid;
        if (done.IsSuccessful() && done.ResponseData()) {
            Helpers::TryGetTypedValue(*done.ResponseData(), "guid", guid);
        }
        operation->Complete(guid);
        if (callback) {
            callback(done.IsSuccessful(), guid);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
