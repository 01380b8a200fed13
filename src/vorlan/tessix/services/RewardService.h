#pragma once

#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/Reward.h"

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// Claims a prize that the platform holds for the player, and creates one for a player.
class RewardService final : public OnlineService {
public:
    struct RewardClaimedData {
        RewardRef Reward;
        std::optional<Vorlan::Tessix::RequestStatus> RequestStatus;
    };

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    std::shared_ptr<AsyncTessixOperation<RewardClaimedData>> ClaimReward(
        const std::string& guid,
        std::function<void(const std::optional<Vorlan::Tessix::RequestStatus>&, const RewardRef&)> onRewardClaimed =
            nullptr);
    /// Gives the new prize's identifier, or empty text when it failed.
    std::shared_ptr<AsyncTessixOperation<std::string>>
    CreateReward(std::int64_t userId, std::int32_t amount, std::int32_t rewardItemType, JsonValue rewardData,
                 std::function<void(bool, const std::string&)> onRewardCreated = nullptr);

private:
    UserService* m_userService = nullptr;
};

} // namespace vusk::Vorlan::Tessix::Services
