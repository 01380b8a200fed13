#pragma once

#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/PollServiceModel.h"

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// The platform's polls: lists them, sends the player's vote, and reads a poll's results and the player's answers.
/// Each call empties its list at once and fills it from the reply; an entry that cannot be read stays as none.
class PollService final : public OnlineService {
public:
    using Polls = std::vector<std::shared_ptr<PollServiceModel::PollAndEvent>>;
    using Results = std::vector<std::shared_ptr<PollServiceModel::QuestionAndResult>>;

    std::string ServiceURLName() const override { return "poll"; }
    std::string ServiceVersionString() const override { return "v1.2"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    const Polls& AllPolls() const { return m_allPolls; }
    const Results& VoteResults() const { return m_voteResults; }
    const Results& PollResults() const { return m_pollResults; }
    const Results& UserResponse() const { return m_userResponse; }

    std::shared_ptr<AsyncTessixOperation<Polls>> GetAll(std::function<void(const Polls&)> onServiceCompleted = nullptr);
    /// `response` maps each answer's text to its count.
    std::shared_ptr<AsyncTessixOperation<Results>>
    Vote(std::int32_t eventId, JsonObject response, std::function<void(const Results&)> onServiceCompleted = nullptr);
    std::shared_ptr<AsyncTessixOperation<Results>>
    GetResult(std::int32_t eventId, std::function<void(const Results&)> onServiceCompleted = nullptr);
    /// A `userId` below 1 asks for the current player.
    std::shared_ptr<AsyncTessixOperation<Results>>
    GetUserResponse(std::int32_t eventId, std::int32_t userId,
                    std::function<void(const Results&)> onServiceCompleted = nullptr);

private:
    std::shared_ptr<AsyncTessixOperation<Results>> SendForResults(std::shared_ptr<Request> request, Results& list,
                                                                  std::function<void(const Results&)> callback);

    UserService* m_userService = nullptr;
    Polls m_allPolls;
    Results m_voteResults;
    Results m_pollResults;
    Results m_userResponse;
};

} // namespace vusk::Vorlan::Tessix::Services
