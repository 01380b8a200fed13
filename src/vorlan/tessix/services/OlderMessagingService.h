#pragma once

#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/Message.h"

#include <vector>

namespace vusk::Vorlan::Tessix::Services {
class UserService;
}

namespace vusk::Vorlan::Tessix::Services::Deprecated::V1 {

/// The first form of the platform's inbox, for a client whose service list asks for it: one list of the messages
/// for every player and for this one, with the server's read flags. Only the player's own messages can be marked.
class MessagingService final : public OnlineService, public IMessageMarkReadService {
public:
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    const std::vector<MessageRef>& Messages() const { return m_messages; }

    std::shared_ptr<AsyncTessixOperation<bool>>
    RefreshMessages(std::function<void(bool)> messageDataReceived = nullptr);
    std::shared_ptr<AsyncTessixOperation<bool>> MarkMessageRead(Message& message,
                                                                MarkedRead messageMarkedRead) override;
    std::shared_ptr<AsyncTessixOperation<bool>>
    SendUserMessageWithPush(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                            std::int32_t expiryDays, const std::string& pushTitle, const std::string& pushMessage,
                            const std::string& pushDeeplink,
                            std::function<void(bool, std::int64_t)> messageSentCallback = nullptr);
    std::shared_ptr<AsyncTessixOperation<bool>>
    SendUserMessage(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                    std::int32_t expiryDays, std::function<void(bool, std::int64_t)> messageSentCallback = nullptr);

private:
    std::shared_ptr<User> CurrentUser() const;

    UserService* m_userService = nullptr;
    std::vector<MessageRef> m_messages;
};

} // namespace vusk::Vorlan::Tessix::Services::Deprecated::V1
