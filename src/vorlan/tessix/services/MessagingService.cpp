/*
 * Fetches the player's inbox, tells the platform which messages were read, and sends messages to
 * other players. Each call follows one path: build a request for the current user, tie an
 * operation to it, set the completion callback, send it, and return the operation while the reply
 * is pending. On completion the operation is finished first and the caller's callback, if there is
 * one, runs after it. A refresh that succeeds replaces the combined list and the three lists by
 * recipient together; one that fails leaves the earlier messages in place.
 */
#include "vorlan/tessix/services/MessagingService.h"

#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeMessagingService() {
    return std::make_unique<Services::MessagingService>();
}

namespace Services {

void MessagingService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    // The pointer may be null, and the code below checks it before each use, making requests with
    // a null user in that case.
    m_userService = serviceManager.GetService<UserService>();
}

std::shared_ptr<AsyncTessixOperation<bool>> MessagingService::RefreshMessages(Received messageDataReceived) {
    const auto request = Request::Make(GetServiceURL("get"), m_userService ? m_userService->CurrentUser() : nullptr);
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    // The lambda holds `this` as a plain pointer, so the service must still exist when the reply
    // comes. The operation is shared, which keeps it alive even if the caller drops the returned
    // one.
    request->SetCompleteCallback([this, operation, callback = std::move(messageDataReceived)](Request& done) {
        OnMessagesRefreshed(done, operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void MessagingService::OnMessagesRefreshed(Request& request,
                                           const std::shared_ptr<AsyncTessixOperation<bool>>& operation,
                                           const Received& callback) {
    const bool success = request.IsSuccessful();
    if (success) {
        // All four lists are cleared together because the combined one holds the same message
        // objects as the other three. Messages that callers still hold stay valid through their
        // shared pointers, but they are no longer the ones in the lists.
        m_messages.clear();
        m_appMessages.clear();
        m_userMessages.clear();
        m_allianceMessages.clear();
        const JsonObject* reply = request.ResponseData();
        // A successful reply without a body gives null for each name, so the lists simply end up
        // empty.
        const auto member = [reply](std::string_view name) { return reply ? reply->Find(std::string(name)) : nullptr; };
        // The user is looked up when the reply arrives, not when the request was sent; with no
        // user the recipient id is 0.
        const std::shared_ptr<User> user = m_userService ? m_userService->CurrentUser() : nullptr;
        // The order of these calls is the order of the combined list: with 2 app, 0 user and 1
        // alliance message it holds 3, the app ones first.
        ProcessMessageList(member("app"), MessageRecipientType::App, 0, m_appMessages);
        ProcessMessageList(member("user"), MessageRecipientType::User, user ? user->TessixID() : 0, m_userMessages);
        ProcessMessageList(member("alliance"), MessageRecipientType::Alliance, 0, m_allianceMessages);
    }
    // The lists are filled before this, so whoever is told of the completion already finds the new
    // messages there.
    operation->Complete(success);
    if (callback) {
        callback(success);
    }
}

// Expects `into` to be empty on entry, since the whole of it is appended to the combined list at
// the end; leftovers would be added there a second time. A missing list, or one that is not an
// array, adds nothing.
void MessagingService::ProcessMessageList(const JsonValue* list, MessageRecipientType recipientType,
                                          std::int64_t recipientId, std::vector<MessageRef>& into) {
    const JsonArray* elements = list ? list->AsArray() : nullptr;
    if (!elements) {
        return;
    }
    for (const JsonValue& element : *elements) {
        if (const JsonObject* object = element.AsObject()) {
            // An element that is not an object or lacks a required member is skipped without
            // failing the rest, so a list can be shorter than the reply's array.
            if (MessageRef message = Message::CreateFromDataTree(this, *object, recipientType, recipientId)) {
                into.push_back(std::move(message));
            }
        }
    }
    m_messages.insert(m_messages.end(), into.begin(), into.end());
}

std::shared_ptr<AsyncTessixOperation<bool>> MessagingService::MarkMessageRead(Message& message,
                                                                              MarkedRead messageMarkedRead) {
    // This early return does not run the callback, so a caller has to look at the null result to
    // learn that nothing will follow.
    if (message.RecipientType == MessageRecipientType::App) {
        return nullptr;
    }
    const bool toUser = message.RecipientType == MessageRecipientType::User;
    const auto request = Request::Make(GetServiceURL(toUser ? "set_read/user" : "set_read/alliance"),
                                       m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("id", message.TypedMessageID);
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    // The number and type are copied out of the message, which may therefore be gone by the time
    // the reply comes.
    request->SetCompleteCallback([operation, id = message.TypedMessageID, type = message.RecipientType,
                                  callback = std::move(messageMarkedRead)](Request& done) {
        OnMessageMarkedRead(done, *operation, id, type, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void MessagingService::OnMessageMarkedRead(Request& request, AsyncTessixOperation<bool>& operation, std::int32_t id,
                                           MessageRecipientType type, const MarkedRead& callback) {
    operation.Complete(request.IsSuccessful());
    if (callback) {
        callback(request.IsSuccessful(), id, type);
    }
}

void MessagingService::OnMessageSent(Request& request, AsyncTessixOperation<bool>& operation,
                                     std::int64_t destinationUserId, const Sent& callback) {
    operation.Complete(request.IsSuccessful());
    if (callback) {
        callback(request.IsSuccessful(), destinationUserId);
    }
}

// Needs both a title and a text; a deeplink alone gives no notification.
std::optional<JsonObject> PushNotification(const std::string& title, const std::string& message,
                                           const std::string& deeplink) {
    if (title.empty() || message.empty()) {
        return std::nullopt;
    }
    JsonObject push{{"title", title}, {"message", message}};
    if (!deeplink.empty()) {
        push.insert_or_assign("deeplink", deeplink);
    }
    return push;
}

std::shared_ptr<AsyncTessixOperation<bool>>
MessagingService::SendUserMessageWithPush(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                                          std::int32_t expiryMinutes, const std::string& pushTitle,
                                          const std::string& pushMessage, const std::string& pushDeeplink,
                                          Sent messageSentCallback) {
    const auto request =
        Request::Make(GetServiceURL("send_message/user"), m_userService ? m_userService->CurrentUser() : nullptr);
    request->SetArgument("content", std::move(content));
    request->SetArgument("type", messageType);
    request->SetArgument("user_id", destinationUserId);
    request->SetArgument("expiry_mins", expiryMinutes);
    // Without a notification the argument is left out altogether and the message is still sent.
    if (std::optional<JsonObject> push = PushNotification(pushTitle, pushMessage, pushDeeplink)) {
        request->SetArgument("push_notification", std::move(*push));
    }
    const auto operation = AsyncTessixOperation<bool>::Make(request);
    // The recipient's id is captured so that the callback can tell which player the result is for,
    // which helps when several sends are pending at once.
    request->SetCompleteCallback([operation, destinationUserId, callback = std::move(messageSentCallback)](
                                     Request& done) { OnMessageSent(done, *operation, destinationUserId, callback); });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<bool>>
MessagingService::SendUserMessage(std::int64_t destinationUserId, JsonObject content, std::int32_t messageType,
                                  std::int32_t expiryDays, Sent messageSentCallback) {
    // The three empty strings are the push title, text and deeplink, so this form sends its
    // message without a notification.
    return SendUserMessageWithPush(destinationUserId, std::move(content), messageType, expiryDays, {}, {}, {},
                                   std::move(messageSentCallback));
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
