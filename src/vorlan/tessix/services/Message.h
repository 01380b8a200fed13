#pragma once

#include "base/JsonValue.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/services/PayloadDescription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vusk::Vorlan::Tessix {

class Message;

/// The message type numbers that the platform itself knows; the game adds its own.
struct MessageTypes {
    static constexpr std::int32_t MessageTypeBackground = 0;
    static constexpr std::int32_t MessageTypeInbox = 1;
    static constexpr std::int32_t MessageTypePopup = 2;
    static constexpr std::int32_t MessageTypeFullScreen = 3;
    static constexpr std::int32_t MessageTypeSale = 10;
    static constexpr std::int32_t MessageTypeStore = 11;
    static constexpr std::int32_t MessageTypeCatalogue = 12;
    static constexpr std::int32_t MessageTypeCustom = 100;
};

/// What can tell the platform that the player has read a message: the inbox service that read it.
class IMessageMarkReadService {
public:
    enum class MessageRecipientType : std::int32_t { App = 0, User = 1, Alliance = 2, ClientOnly = 3 };
    /// (success, the message's number, the list it came from)
    using MarkedRead = std::function<void(bool, std::int32_t, MessageRecipientType)>;

    virtual ~IMessageMarkReadService() = default;

    /// Null, with nothing sent, for a message that the server cannot mark.
    virtual std::shared_ptr<AsyncTessixOperation<bool>> MarkMessageRead(Message& message,
                                                                        MarkedRead messageMarkedRead) = 0;
};

/// One message of the platform's inbox: for every player of the app, for one player, or for an alliance.
///
/// The read flag lives on the device: the inbox's reply never carries it, and every read makes new messages.
class Message {
public:
    using MessageRecipientType = IMessageMarkReadService::MessageRecipientType;

    /// Null without a text "guid" or a whole "type". `recipientId` is the reader's platform id for a user message;
    /// an alliance message takes its own "alliance_id".
    static std::shared_ptr<Message> CreateFromDataTree(IMessageMarkReadService* messagingService,
                                                       const JsonObject& dataTree, MessageRecipientType recipientType,
                                                       std::int64_t recipientId);
    /// The older inbox's form: the read flag is the server's "read", the number is "msg_id", and only a message with
    /// a number above 0 is the player's own.
    static std::shared_ptr<Message> CreateFromOlderDataTree(IMessageMarkReadService* messagingService,
                                                            const JsonObject& dataTree);

    std::string GUID;
    /// Its number in its list on the server; -1 when it has none.
    std::int32_t TypedMessageID = -1;
    std::int32_t Type = 0;
    /// Seconds since 1970; 0 when it does not expire.
    std::int64_t ExpiryTime = 0;
    std::shared_ptr<PayloadDescription> Payload;
    std::optional<JsonObject> Data;
    bool IsRead = false;
    MessageRecipientType RecipientType = MessageRecipientType::App;
    /// The limited-time event that the message belongs to; 0 for none.
    std::int32_t EventID = 0;
    std::int64_t RecipientID = 0;

    std::int32_t UserMessageID() const { return TypedMessageID; }
    bool IsUserMessage() const { return RecipientType == MessageRecipientType::User; }
    bool LinkedToEvent() const { return EventID > 0; }

    /// Marks it read here at once, then asks the service that read it to tell the server. Null when the server
    /// cannot be told, as for a message to every player.
    std::shared_ptr<AsyncTessixOperation<bool>> MarkMessageRead(IMessageMarkReadService::MarkedRead messageMarkedRead);
    std::shared_ptr<AsyncTessixOperation<bool>>
    MarkMessageRead(std::function<void(bool, std::int32_t)> messageMarkedRead);

    std::string ToString() const;

private:
    IMessageMarkReadService* m_messagingService = nullptr;
};

using MessageRef = std::shared_ptr<Message>;

} // namespace vusk::Vorlan::Tessix
