#pragma once

#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/Message.h"

#include <vector>

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// The platform's inbox: reads the messages for every player, for this player and for the player's alliance in one
/// call, and keeps those of the last good read until the next one. Marks single messages read on the server, and
/// sends messages to other players.
class MessagingService final : public OnlineService, public IMessageMarkReadService {
public:
    using Received = std::function<void(bool)>;
    using Sent = std::function<void(bool, std::int64_t)>;

    std::string ServiceURLName() const override { return "inbox"; }
    std::string ServiceVersionString() const override { return "v1.1"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The messages to every player, then the player's own, then the alliance's.
    const std::vector<MessageRef>& AllMessages() const { return m_messages; }
    const std::vector<MessageRef>& AppMessages() const { return m_appMessages; }
    const std::vector<MessageRef>& UserMessages() const { return m_userMessages; }
    const std::vector<MessageRef>& AllianceMessages() const { return m_allianceMessages; }

    std::shared_ptr<AsyncTessixOperation<bool>> RefreshMessages(Received messageDataReceived = nullptr);
    std::shared_ptr<AsyncTessixOperation<bool>> MarkMessageRead(Message& message,
                                                                MarkedRead messageMarkedRead) override;
    /// The push notification goes only with both a title and a text.
    std::shared_ptr<AsyncTessixOperation<bool>>
    SendUserMessageWithPush(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                            std::int32_t expiryMinutes, const std::string& pushTitle, const std::string& pushMessage,
                            const std::string& pushDeeplink, Sent messageSentCallback = nullptr);
    /// The expiry is passed on as it is given.
    std::shared_ptr<AsyncTessixOperation<bool>> SendUserMessage(std::int64_t destinationUserId, JsonObject content,
                                                                std::int32_t messageType, std::int32_t expiryDays,
                                                                Sent messageSentCallback = nullptr);

private:
    void OnMessagesRefreshed(Request& request, const std::shared_ptr<AsyncTessixOperation<bool>>& operation,
                             const Received& callback);
    static void OnMessageMarkedRead(Request& request, AsyncTessixOperation<bool>& operation, std::int32_t id,
                                    MessageRecipientType type, const MarkedRead& callback);
    static void OnMessageSent(Request& request, AsyncTessixOperation<bool>& operation, std::int64_t destinationUserId,
                              const Sent& callback);
    void ProcessMessageList(const JsonValue* list, MessageRecipientType recipientType, std::int64_t recipientId,
                            std::vector<MessageRef>& into);

    UserService* m_userService = nullptr;
    std::vector<MessageRef> m_messages;
    std::vector<MessageRef> m_appMessages;
    std::vector<MessageRef> m_userMessages;
    std::vector<MessageRef> m_allianceMessages;
};

/// Builds the push notification member of a message that is sent, or nothing.
std::optional<JsonObject> PushNotification(const std::string& title, const std::string& message,
                                           const std::string& deeplink);

} // namespace vusk::Vorlan::Tessix::Services
