/*
 * Sends the inbox requests of the current player and reports each outcome through an operation and
 * an optional callback. Start comes first, as it looks up the user service that names the player
 * for each request. The calls then share one path: make the request, set its arguments, wrap it in
 * an operation, attach the completion callback and hand it to the request manager. Only a refresh
 * touches the kept message list; marking and sending leave it as it was.
 */
#include "vorlan/tessix/services/OlderMessagingService.h"

#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

// Hands the service out as its base type, so the caller owns it without needing the versioned
// class.
std::unique_ptr<OnlineService> MakeOlderMessagingService() {
    return std::make_unique<Services::Deprecated::V1::MessagingService>();
}

namespace Services::Deprecated::V1 {

void MessagingService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

// Null until Start has found a user service; requests are then made with a null user.
std::shared_ptr<User> MessagingService::CurrentUser() const {
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<AsyncTessixOperation<bool>>
MessagingService::RefreshMessages(std::function<void(bool)> messageDataReceived) {
    const auto request = Request::Make("/inbox/get", CurrentUser());
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    // The callback holds `this` as a plain pointer, so the service has to outlive the request,
    // while the shared operation is kept alive by the capture.
    request->SetCompleteCallback([this, operation, callback = std::move(messageDataReceived)](Request& done) {
        const bool success = done.IsSuccessful();
        if (success) {
            // The old list goes only once a good reply is in, so a failed refresh leaves the
            // earlier messages readable. A good reply without a "messages" list leaves it empty.
            m_messages.clear();
            const JsonObject* reply = done.ResponseData();
            if (const JsonArray* messages = reply ? MemberOf(*reply, "messages").AsArray() : nullptr) {
                for (const JsonValue& element : *messages) {
                    const JsonObject* object = element.AsObject();
                    // An element that is no object, or that gives no message, is skipped, so the
                    // list holds no null entries.
                    if (MessageRef message = object ? Message::CreateFromOlderDataTree(this, *object) : nullptr) {
                        m_messages.push_back(std::move(message));
                    }
                }
            }
        }
        // The list is already up to date here, so both the operation's owner and the callback can
        // read the new messages.
        operation->Complete(success);
        if (callback) {
            callback(success);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<bool>> MessagingService::MarkMessageRead(Message& message,
                                                                              MarkedRead messageMarkedRead) {
    // For other recipients nothing is sent, the callback is not called and the result is null, so
    // callers must test the result before using it.
    if (message.RecipientType != MessageRecipientType::User) {
        return nullptr;
    }
    const auto request = Request::Make("/inbox/set_message_read", CurrentUser());
    request->SetArgument("id", message.TypedMessageID);
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    // The id is copied, since `message` is only a reference and may be gone when the reply comes.
    request->SetCompleteCallback(
        [operation, id = message.TypedMessageID, callback = std::move(messageMarkedRead)](Request& done) {
            operation->Complete(done.IsSuccessful());
            if (callback) {
                callback(done.IsSuccessful(), id, MessageRecipientType::User);
            }
        });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<bool>>
MessagingService::SendUserMessageWithPush(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                                          std::int32_t expiryDays, const std::string& pushTitle,
                                          const std::string& pushMessage, const std::string& pushDeeplink,
                                          std::function<void(bool, std::int64_t)> messageSentCallback) {
    const auto request = Request::Make("/inbox/user_send_user_message", CurrentUser());
    request->SetArgument("content", std::move(content));
    request->SetArgument("type", messageType);
    request->SetArgument("user_id", destinationUserId);
    // Counted in days, whereas the newer service's method of the same name takes minutes: 2 here
    // corresponds to 2880 there.
    request->SetArgument("expiry_days", expiryDays);
    if (std::optional<JsonObject> push = PushNotification(pushTitle, pushMessage, pushDeeplink)) {
        request->SetArgument("push_notification", std::move(*push));
    }
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    request->SetCompleteCallback(
        [operation, destinationUserId, callback = std::move(messageSentCallback)](Request& done) {
            operation->Complete(done.IsSuccessful());
            if (callback) {
                callback(done.IsSuccessful(), destinationUserId);
            }
        });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<bool>>
MessagingService::SendUserMessage(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                                  std::int32_t expiryDays,
                                  std::function<void(bool, std::int64_t)> messageSentCallback) {
    // Without a push title and text no push_notification argument is added; the rest of the
    // request is the same.
    return SendUserMessageWithPush(destinationUserId, std::move(content), messageType, expiryDays, {}, {}, {},
                                   std::move(messageSentCallback));
}

} // namespace Services::Deprecated::V1
} // namespace vusk::Vorlan::Tessix
