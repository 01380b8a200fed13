#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/JsonValue.h"
#include "vorlan/tessix/services/Message.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::game {

/// What an inbox message is for. The platform sends the number, so the numbers never change; a message may carry a
/// number that has no name here.
VUSK_ENUM(InboxMessageType, SaleAnnouncement = 10, LimitedTimeOffer = 12, DailyLoginEvent = 14, Raided = 100,
          LeaderboardEvent = 200, CustomerSupport = 300, GlobalGift = 301, CommandMessage = 400,
          ExternalDeeplink = 402);

using MessageRecipientType = Vorlan::Tessix::Message::MessageRecipientType;

/// The named values of a message, in the order they came. A value is a text, or a number or a flag when the sender
/// wrote one.
using InboxData = JsonObject;

/// One message of the inbox, whether the platform sent it or the device made it. The features that read messages of
/// their own kind see only this.
class IInboxMessage {
public:
    virtual ~IInboxMessage() = default;

    virtual bool IsSeen() const = 0;
    virtual void SetIsSeen(bool seen) = 0;
    virtual MessageRecipientType RecipientType() const = 0;
    virtual void SetRecipientType(MessageRecipientType type) = 0;
    virtual InboxMessageType MessageType() const = 0;
    /// The platform's number of the message within its list; used to mark it read there.
    virtual std::int32_t TypedMessageID() const = 0;
    /// The limited-time event that the message belongs to; 0 or less for none.
    virtual std::int32_t EventID() const = 0;
    /// Null for a message without data.
    virtual const InboxData* Data() const = 0;
    /// Claimed or dismissed.
    virtual bool IsRead() const = 0;
    virtual void SetIsRead(bool read) = 0;
    bool LinkedToEvent() const { return EventID() > 0; }
    virtual const std::string& GUID() const = 0;
    virtual void SetGUID(std::string guid) = 0;
    /// Whole seconds since 1970, UTC.
    virtual std::int64_t ExpiryTime() const = 0;
    virtual DateTime ExpiryDate() const = 0;
    virtual void MarkMessageRead() = 0;
    virtual void SetExpiryDate(DateTime date) = 0;
};

using InboxMessageRef = std::shared_ptr<IInboxMessage>;

/// A message of the platform's inbox, read through to the platform's own record, which it shares. Only whether the
/// player has seen it is its own; the rest cannot be changed on the device.
class OnlineInboxMessage final : public IInboxMessage {
public:
    explicit OnlineInboxMessage(std::shared_ptr<Vorlan::Tessix::Message> message);

    bool IsSeen() const override { return m_isSeen; }
    void SetIsSeen(bool seen) override { m_isSeen = seen; }
    MessageRecipientType RecipientType() const override { return m_message->RecipientType; }
    void SetRecipientType(MessageRecipientType type) override;
    InboxMessageType MessageType() const override { return static_cast<InboxMessageType>(m_message->Type); }
    std::int32_t TypedMessageID() const override { return m_message->TypedMessageID; }
    std::int32_t EventID() const override { return m_message->EventID; }
    const InboxData* Data() const override { return m_message->Data ? &*m_message->Data : nullptr; }
    bool IsRead() const override { return m_message->IsRead; }
    void SetIsRead(bool read) override;
    const std::string& GUID() const override { return m_message->GUID; }
    void SetGUID(std::string guid) override;
    std::int64_t ExpiryTime() const override { return m_message->ExpiryTime; }
    DateTime ExpiryDate() const override { return m_expiryDate; }
    /// Also tells the platform, for a message to this player or the alliance.
    void MarkMessageRead() override;
    void SetExpiryDate(DateTime date) override;

    const std::shared_ptr<Vorlan::Tessix::Message>& Platform() const { return m_message; }

private:
    std::shared_ptr<Vorlan::Tessix::Message> m_message;
    DateTime m_expiryDate;
    bool m_isSeen = false;
};

/// A message that the device holds itself: a stored copy of a platform message, or a message made by a tool.
class LocalInboxMessage : public IInboxMessage {
public:
    LocalInboxMessage(InboxMessageType type, std::int32_t typedId, std::int32_t eventId, InboxData data);

    bool IsSeen() const override { return m_isSeen; }
    void SetIsSeen(bool seen) override { m_isSeen = seen; }
    MessageRecipientType RecipientType() const override { return m_recipientType; }
    void SetRecipientType(MessageRecipientType type) override { m_recipientType = type; }
    InboxMessageType MessageType() const override { return m_messageType; }
    std::int32_t TypedMessageID() const override { return m_typedMessageId; }
    std::int32_t EventID() const override { return m_eventId; }
    void SetEventID(std::int32_t id) { m_eventId = id; }
    const InboxData* Data() const override { return &m_data; }
    InboxData& MutableData() { return m_data; }
    bool IsRead() const override { return m_isRead; }
    void SetIsRead(bool read) override { m_isRead = read; }
    const std::string& GUID() const override { return m_guid; }
    void SetGUID(std::string guid) override { m_guid = std::move(guid); }
    std::int64_t ExpiryTime() const override { return m_expiryTime; }
    DateTime ExpiryDate() const override { return m_expiryDate; }
    void MarkMessageRead() override { m_isRead = true; }
    /// Whole seconds count; a fraction is cut off.
    void SetExpiryDate(DateTime date) override;

protected:
    InboxMessageType m_messageType;
    std::int32_t m_typedMessageId;
    std::int32_t m_eventId;
    InboxData m_data;
    std::string m_guid;
    bool m_isRead = false;
    bool m_isSeen = false;
    MessageRecipientType m_recipientType = MessageRecipientType::App;
    std::int64_t m_expiryTime = 0;
    DateTime m_expiryDate = DateTime::MinValue();
};

/// A message made on the device, which the platform never hears of. It has expired until it is given an expiry, unless
/// it never expires.
class ClientOnlyInboxMessage final : public LocalInboxMessage {
public:
    ClientOnlyInboxMessage(std::string id, InboxMessageType type, std::int32_t typedId, InboxData data = {});

    // Each adds its fields; a field that is there already throws std::invalid_argument.
    void SetChest(std::string_view chestId);
    void SetMessageText(std::string_view title, std::string_view text);
    void SetShouldLocalise(bool localise);
    void SetNeverExpires();

private:
    void AddField(std::string_view key, JsonValue value);
};

/// The stored form of one message: a JSON object of these fields in this order, with the data as two lists of texts.
struct SavedInboxMessage {
    bool IsSeen = false;
    bool IsLocallyRead = false;
    std::string GUID;
    /// Pairs in the order of the message's data; a value is nothing for a field that had none.
    std::vector<std::pair<std::string, std::optional<std::string>>> Data;
    std::int32_t MessageType = 0;
    std::int32_t RecipientType = 0;
    std::int32_t EventID = 0;
    std::int32_t TypedMessageID = 0;
    std::int64_t ExpiryTime = 0;

    static SavedInboxMessage From(const IInboxMessage& message);
    std::string ToJson() const;
    /// Nothing for a text that is not such an object.
    static std::optional<SavedInboxMessage> FromJson(std::string_view json);
    /// A fresh dictionary on every call: a value that reads as a 32-bit whole number comes back as that number.
    InboxData BuildData() const;
    /// The message as it was, of the kind its recipient says.
    std::shared_ptr<LocalInboxMessage> Restore() const;
};

/// The names of the data fields, and some of their values.
struct InboxFields {
    static constexpr std::string_view Title = "title";
    static constexpr std::string_view Body = "text";
    static constexpr std::string_view PinnedMessage = "PinnedMessage";
    static constexpr std::string_view LocaliseMessage = "LocaliseMessage";
    static constexpr std::string_view ShowTimer = "ShowTimer";
    static constexpr std::string_view RequiredVersion = "RequiredVersion";
    static constexpr std::string_view RequiredVersionParameter = "RequiredVersion_Parameter";
    static constexpr std::string_view RequiredVersionDeleteOnNew = "RequiredVersion_DeleteOnNewVersion";
    static constexpr std::string_view VersionTypeAny = "Any";
    static constexpr std::string_view VersionTypeEqual = "Equal";
    static constexpr std::string_view VersionTypeEqualOrGreater = "EqualOrGreater";
    static constexpr std::string_view VersionTypeGreater = "Greater";
    static constexpr std::string_view VersionTypeEqualOrLower = "EqualOrLower";
    static constexpr std::string_view VersionTypeLower = "Lower";
    static constexpr std::string_view ToggleOn = "Yes";
    static constexpr std::string_view ToggleOff = "No";
    static constexpr std::string_view NeverExpires = "NeverExpires";
    static constexpr std::string_view SoftCurrency = "SoftCurrency";
    static constexpr std::string_view PremiumCurrency = "PremiumCurrency";
    static constexpr std::string_view PrestigeCurrency = "PrestigeCurrency";
    static constexpr std::string_view RaidKeyCurrency = "RaidKeyCurrency";
    static constexpr std::string_view ChestID = "ChestId";
    static constexpr std::string_view DefenderId = "DefenderId";
    static constexpr std::string_view DefenderLevel = "DefenderLevel";
    static constexpr std::string_view DefenderDuplicates = "DefenderDuplicates";
    static constexpr std::string_view DefenderAssignType = "DefenderAssignType";
    static constexpr std::string_view DefenderType = "DefenderType";
    static constexpr std::string_view DefenderTypeDefender = "Defender";
    static constexpr std::string_view DefenderTypeSpellCard = "SpellCard";
    static constexpr std::string_view DefenderTypeTrap = "Trap";
    static constexpr std::string_view DefenderTypeRelic = "Relic";
    static constexpr std::string_view AssignTypeAdd = "Add";
    static constexpr std::string_view AssignTypeSet = "Set";
    static constexpr std::string_view RaidedScore = "score";
    static constexpr std::string_view DeepLink = "Deeplink";
    static constexpr std::string_view Command = "Command";
    static constexpr std::string_view CommandParameter = "CommandParameter";
    static constexpr std::string_view AutoClaim = "AutoClaim";
    static constexpr std::string_view RemoveOnCollect = "RemoveOnCollect";
    static constexpr std::string_view EventID = "EventID";
    static constexpr std::string_view ProductID = "ProductID";
    static constexpr std::string_view PopupDisplayFrequency = "PopupDisplayFrequency";
    static constexpr std::string_view DailyLoginEventType = "DailyLoginEventType";
    static constexpr std::string_view RequiredCountry = "RequiredCountry";
    static constexpr std::string_view MonthlyCardReward = "MonthlyCardReward";
};

/// Typed readers of a message's data fields. A field that cannot be read as asked is logged and gives the default,
/// so no reader ever fails its caller.
struct IInboxMessageExtentions {
    /// The field's text: a number as it is usually written, a flag as "True" or "False". Nothing for a missing field
    /// or one without a value.
    static std::optional<std::string> TextOf(const IInboxMessage& message, std::string_view key);

    static std::string Get(const IInboxMessage& message, std::string_view key, std::string_view ifEmpty);
    static std::string GetOrNull(const IInboxMessage& message, std::string_view key) { return Get(message, key, {}); }
    static int GetInt(const IInboxMessage& message, std::string_view key, int ifEmpty);
    static std::int64_t GetInt64(const IInboxMessage& message, std::string_view key, std::int64_t ifEmpty);
    static double GetDouble(const IInboxMessage& message, std::string_view key, double ifEmpty);

    /// Whether the field is there and holds this very value, of the same kind.
    static bool HasDataValue(const IInboxMessage& message, std::string_view key, const JsonValue& value);
    /// "Yes" or "1" is on; an absent field reads as on or off as told.
    static bool IsBoolToggled(const IInboxMessage& message, std::string_view key, bool defaultValue);
    /// Never for a message that never expires; otherwise once the server's time (the device's, while there is none)
    /// has passed its expiry.
    static bool HasExpired(const IInboxMessage& message);
    static bool HasExpired(const IInboxMessage& message, DateTime now);
    /// The server's time when the platform client has a clock, else the game's own UTC clock. Asked afresh each time,
    /// since the platform client may come later.
    static DateTime CurrentServerTime();
};

} // namespace vusk::game
