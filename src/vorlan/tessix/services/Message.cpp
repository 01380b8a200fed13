/*
 * Builds inbox messages from the platform's JSON and passes the player's reading of one on to the
 * service that made it. Both factories start from the same shared reader, which turns away a tree
 * without its two required members, and then add what their own form holds. Each message keeps a
 * plain pointer to its service, so that service has to live for as long as the message may be
 * marked read.
 */
#include "vorlan/tessix/services/Message.h"

#include "base/Enum.h"
#include "base/Format.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::Vorlan::Tessix {
namespace {

/// The members that both forms share, with a "type" of 64 bits whose low half counts.
std::shared_ptr<Message> ReadCommon(const JsonObject& tree) {
    std::string guid;
    std::int64_t type = 0;
    // Only these two members are required; the reads below are optional, and their failure does
    // not reject the message.
    if (!Helpers::TryGetTypedValue(tree, "guid", guid) || !Helpers::TryGetTypedValue(tree, "type", type)) {
        return nullptr;
    }
    auto message = std::make_shared<Message>();
    message->GUID = std::move(guid);
    // Going through the unsigned type keeps the low 32 bits: 4294967306, which is 2^32 + 10,
    // becomes 10, and -1 stays -1.
    message->Type = static_cast<std::int32_t>(static_cast<std::uint32_t>(type));
    Helpers::TryGetTypedValue(tree, "expires", std::int64_t{0}, message->ExpiryTime);
    // The object is copied, so the message does not depend on the reply's tree afterwards. A
    // "data" that is not an object leaves Data unset.
    if (const JsonValue* data = tree.Find("data"); data && data->AsObject()) {
        message->Data = *data->AsObject();
    }
    if (const JsonValue* payload = tree.Find("payload")) {
        message->Payload = PayloadDescription::CreateFromDataTree(*payload);
    }
    return message;
}

} // namespace

std::shared_ptr<Message> Message::CreateFromDataTree(IMessageMarkReadService* messagingService,
                                                     const JsonObject& dataTree, MessageRecipientType recipientType,
                                                     std::int64_t recipientId) {
    std::shared_ptr<Message> message = ReadCommon(dataTree);
    if (!message) {
        return nullptr;
    }
    Helpers::TryGetTypedValue(dataTree, "id", std::int32_t{-1}, message->TypedMessageID);
    Helpers::TryGetTypedValue(dataTree, "event_id", std::int32_t{0}, message->EventID);
    // Only an alliance message replaces the caller's recipientId; the other types store it as
    // given.
    if (recipientType == MessageRecipientType::Alliance) {
        Helpers::TryGetTypedValue(dataTree, "alliance_id", std::int64_t{0}, recipientId);
    }
    message->m_messagingService = messagingService;
    message->RecipientType = recipientType;
    message->RecipientID = recipientId;
    return message;
}

std::shared_ptr<Message> Message::CreateFromOlderDataTree(IMessageMarkReadService* messagingService,
                                                          const JsonObject& dataTree) {
    std::shared_ptr<Message> message = ReadCommon(dataTree);
    if (!message) {
        return nullptr;
    }
    Helpers::TryGetTypedValue(dataTree, "read", false, message->IsRead);
    Helpers::TryGetTypedValue(dataTree, "msg_id", std::int32_t{-1}, message->TypedMessageID);
    message->m_messagingService = messagingService;
    // The missing-number default of -1 falls on the App side, as 0 does, while 7 gives User.
    // RecipientID and EventID keep their 0 in this form.
    message->RecipientType = message->TypedMessageID > 0 ? MessageRecipientType::User : MessageRecipientType::App;
    return message;
}

std::shared_ptr<AsyncTessixOperation<bool>>
Message::MarkMessageRead(IMessageMarkReadService::MarkedRead messageMarkedRead) {
    // The flag is set before the service is asked and is not taken back here if the request fails.
    IsRead = true;
    return m_messagingService ? m_messagingService->MarkMessageRead(*this, std::move(messageMarkedRead)) : nullptr;
}

std::shared_ptr<AsyncTessixOperation<bool>>
Message::MarkMessageRead(std::function<void(bool, std::int32_t)> messageMarkedRead) {
    IMessageMarkReadService::MarkedRead full;
    // An empty callback must leave `full` empty too. Wrapped in the lambda it would pass the
    // service's check for a callback, and calling it would then throw.
    if (messageMarkedRead) {
        full = [callback = std::move(messageMarkedRead)](bool success, std::int32_t id, MessageRecipientType) {
            callback(success, id);
        };
    }
    return MarkMessageRead(std::move(full));
}

std::string Message::ToString() const {
    return Format("[Message: GUID={0}, TypedMessageID={1}, RecipientType={2}, Type={3}, ExpiryTime={4}, "
                  "PayloadDescription={5}, IsRead={6}, RecipientID={7}]",
                  GUID, TypedMessageID, static_cast<int>(RecipientType), Type, ExpiryTime,
                  Payload ? Payload->ToString() : std::string(), IsRead, RecipientID);
}

} // namespace vusk::Vorlan::Tessix
