/*
 * Holds the two families of inbox messages, their stored form and the readers of their data
 * fields. A platform message passes its getters through to the shared platform record and refuses
 * most changes, while a local one owns its values. To be stored, a message is copied by From and
 * written by ToJson; FromJson and Restore take the same way back and end in a local message,
 * whatever kind went in. The text and number readers go through TextOf, so a field reads alike
 * whether it holds a number or the same number as text.
 */
#include "game/inbox/InboxMessage.h"

#include "base/Format.h"
#include "base/Json.h"
#include "base/Numbers.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/services/TimeService.h"

#include <cmath>
#include <stdexcept>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// A double holds whole seconds exactly up to 2^53, so a stored expiry survives the way through
// DateTime. A platform message calls this once, when it is built, and keeps the date.
DateTime DateOfSeconds(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(static_cast<double>(seconds));
}

std::int64_t WholeSecondsOf(DateTime date) {
    // Cuts towards zero: 100.9 gives 100, and -0.5 gives 0.
    const double seconds = std::trunc(date.ToUnixSeconds());
    // A plain cast of a double outside the 64-bit range would be undefined, hence the saturating
    // one.
    return SaturatingCast<std::int64_t>(seconds);
}

} // namespace

// --- OnlineInboxMessage

OnlineInboxMessage::OnlineInboxMessage(std::shared_ptr<Vorlan::Tessix::Message> message)
    : m_message(std::move(message)), m_expiryDate(DateOfSeconds(m_message->ExpiryTime)) {}

// The setters a platform message refuses only log, so code that works through IInboxMessage
// carries on with the value unchanged.
void OnlineInboxMessage::SetRecipientType(MessageRecipientType /*type*/) {
    ZVKLog::Error("Can not set Server RecipientType!");
}

// The read state belongs to the platform's record; MarkMessageRead is the way to change it.
void OnlineInboxMessage::SetIsRead(bool /*read*/) {
    ZVKLog::Error("Can not set Server isRead!");
}

void OnlineInboxMessage::SetGUID(std::string /*guid*/) {
    ZVKLog::Error("Can not set Server GUID!");
}

void OnlineInboxMessage::MarkMessageRead() {
    // The platform reports the read of a player's or an alliance's message; one to every player is read here only.
    m_message->MarkMessageRead(Vorlan::Tessix::IMessageMarkReadService::MarkedRead{});
}

// The date made in the constructor stays, in step with the record's ExpiryTime.
void OnlineInboxMessage::SetExpiryDate(DateTime /*date*/) {
    ZVKLog::Error("Can not set the expiry of a server message!");
}

// --- LocalInboxMessage and ClientOnlyInboxMessage

LocalInboxMessage::LocalInboxMessage(InboxMessageType type, std::int32_t typedId, std::int32_t eventId, InboxData data)
    : m_messageType(type), m_typedMessageId(typedId), m_eventId(eventId), m_data(std::move(data)) {}

// Sets both forms of the expiry together, so neither can go stale. The date keeps its fraction:
// with 100.9 seconds ExpiryTime is 100, but HasExpired still compares with 100.9 until the message
// has been saved and restored.
void LocalInboxMessage::SetExpiryDate(DateTime date) {
    m_expiryDate = date;
    m_expiryTime = WholeSecondsOf(date);
}

// The event number -1 keeps LinkedToEvent false, which needs a number above 0.
ClientOnlyInboxMessage::ClientOnlyInboxMessage(std::string id, InboxMessageType type, std::int32_t typedId,
                                               InboxData data)
    : LocalInboxMessage(type, typedId, -1, std::move(data)) {
    m_guid = std::move(id);
    // Restore picks the class by this value, so it has to be set for a saved message to come back
    // as this kind.
    m_recipientType = MessageRecipientType::ClientOnly;
}

// The check comes before the write, so a throw leaves the existing value untouched.
void ClientOnlyInboxMessage::AddField(std::string_view key, JsonValue value) {
    if (m_data.contains(std::string(key))) {
        throw std::invalid_argument("The message has a field " + std::string(key) + " already");
    }
    m_data[std::string(key)] = std::move(value);
}

void ClientOnlyInboxMessage::SetChest(std::string_view chestId) {
    AddField(InboxFields::ChestID, JsonValue(chestId));
}

// The title is stored first; if only the body is there already, the throw comes with the title
// added.
void ClientOnlyInboxMessage::SetMessageText(std::string_view title, std::string_view text) {
    AddField(InboxFields::Title, JsonValue(title));
    AddField(InboxFields::Body, JsonValue(text));
}

// Writes the text "Yes" or "No" and not a JSON flag, because IsBoolToggled compares texts: a flag
// would read as "True" and count as off.
void ClientOnlyInboxMessage::SetShouldLocalise(bool localise) {
    AddField(InboxFields::LocaliseMessage, JsonValue(localise ? InboxFields::ToggleOn : InboxFields::ToggleOff));
}

// HasExpired looks at NeverExpires before the date, so the message lasts although its date is
// still the minimum. ShowTimer goes off with it, as there is no time left to show.
void ClientOnlyInboxMessage::SetNeverExpires() {
    AddField(InboxFields::ShowTimer, JsonValue(InboxFields::ToggleOff));
    AddField(InboxFields::NeverExpires, JsonValue(InboxFields::ToggleOn));
}

// --- SavedInboxMessage

SavedInboxMessage SavedInboxMessage::From(const IInboxMessage& message) {
    SavedInboxMessage saved;
    // For a platform message this takes the platform's own read flag as the local one.
    saved.IsLocallyRead = message.IsRead();
    saved.IsSeen = message.IsSeen();
    saved.GUID = message.GUID();
    // Both enums are stored as plain numbers, so a message type without a name here keeps its
    // number.
    saved.RecipientType = static_cast<std::int32_t>(message.RecipientType());
    saved.MessageType = static_cast<std::int32_t>(message.MessageType());
    saved.EventID = message.EventID();
    saved.TypedMessageID = message.TypedMessageID();
    saved.ExpiryTime = message.ExpiryTime();
    // A message without data is stored with an empty list, and Restore gives it an empty
    // dictionary rather than none.
    if (const InboxData* data = message.Data()) {
        for (const auto& [key, value] : *data) {
            std::optional<std::string> text;
            // Null is kept apart from text here, as TextOf gives nothing for it.
            if (!value.IsNull()) {
                // The kind of the value is lost at this point: 50.0 becomes "50" and a flag
                // becomes "True" or "False". BuildData wins back only the whole numbers.
                text = IInboxMessageExtentions::TextOf(message, key);
            }
            saved.Data.emplace_back(key, std::move(text));
        }
    }
    return saved;
}

std::string SavedInboxMessage::ToJson() const {
    JsonArray keys;
    JsonArray values;
    for (const auto& [key, value] : Data) {
        keys.emplace_back(key);
        // A field without a value keeps its place as an empty text, so both lists stay pair by pair.
        values.emplace_back(value.value_or(""));
    }
    JsonObject data;
    // The names m_keys and m_values, like the field names below, must match those that FromJson
    // looks up.
    data["m_keys"] = JsonValue(std::move(keys));
    data["m_values"] = JsonValue(std::move(values));
    JsonObject object;
    object["IsSeen"] = JsonValue(IsSeen);
    object["IsLocallyRead"] = JsonValue(IsLocallyRead);
    object["GUID"] = JsonValue(GUID);
    object["Data"] = JsonValue(std::move(data));
    object["MessageType"] = JsonValue(MessageType);
    object["RecipientType"] = JsonValue(RecipientType);
    object["EventID"] = JsonValue(EventID);
    object["TypedMessageID"] = JsonValue(TypedMessageID);
    object["ExpiryTime"] = JsonValue(ExpiryTime);
    return JSON::Serialise(JsonValue(std::move(object)));
}

std::optional<SavedInboxMessage> SavedInboxMessage::FromJson(std::string_view json) {
    const JsonValue tree = JSON::Deserialise(json);
    if (!tree.AsObject()) {
        return std::nullopt;
    }
    SavedInboxMessage saved;
    // Each field falls back by itself, so one that is missing or of the wrong kind does not lose
    // the whole message.
    saved.IsSeen = tree["IsSeen"].AsBool().value_or(false);
    saved.IsLocallyRead = tree["IsLocallyRead"].AsBool().value_or(false);
    saved.GUID = tree["GUID"].AsString().value_or("");
    saved.MessageType = tree["MessageType"].AsInt().value_or(0);
    saved.RecipientType = tree["RecipientType"].AsInt().value_or(0);
    saved.EventID = tree["EventID"].AsInt().value_or(0);
    saved.TypedMessageID = tree["TypedMessageID"].AsInt().value_or(0);
    saved.ExpiryTime = tree["ExpiryTime"].AsInt64().value_or(0);
    // Both pointers lead into tree, which must outlive the loop.
    const JsonArray* keys = tree["Data"]["m_keys"].AsArray();
    const JsonArray* values = tree["Data"]["m_values"].AsArray();
    if (keys && values) {
        // Stops at the shorter list: three keys with two values give two pairs.
        for (std::size_t index = 0; index < keys->size() && index < values->size(); ++index) {
            // A key that is not a text drops its pair, whereas a value that is not a text keeps
            // the key and leaves it without a value.
            if (const std::optional<std::string> key = (*keys)[index].AsString()) {
                saved.Data.emplace_back(*key, (*values)[index].AsString());
            }
        }
    }
    return saved;
}

InboxData SavedInboxMessage::BuildData() const {
    InboxData data;
    for (const auto& [key, value] : Data) {
        if (!value) {
            data[key] = JsonValue();
        } else if (const std::optional<int> number = ParseInt(*value)) {
            data[key] = JsonValue(*number);
        } else {
            data[key] = JsonValue(*value);
        }
    }
    return data;
}

std::shared_ptr<LocalInboxMessage> SavedInboxMessage::Restore() const {
    const auto recipient = static_cast<MessageRecipientType>(RecipientType);
    const auto type = static_cast<InboxMessageType>(MessageType);
    std::shared_ptr<LocalInboxMessage> message;
    // The recipient alone decides the class; every other recipient gives a plain
    // LocalInboxMessage.
    if (recipient == MessageRecipientType::ClientOnly) {
        message = std::make_shared<ClientOnlyInboxMessage>(GUID, type, MessageType, BuildData());
    } else {
        message = std::make_shared<LocalInboxMessage>(type, TypedMessageID, EventID, BuildData());
        message->SetGUID(GUID);
    }
    message->SetIsSeen(IsSeen);
    message->SetIsRead(IsLocallyRead);
    // Needed for the plain local message, whose recipient is App until it is set.
    message->SetRecipientType(recipient);
    // Goes through the setter so that the date and the whole seconds are both filled from the one
    // stored number.
    message->SetExpiryDate(DateOfSeconds(ExpiryTime));
    return message;
}

// --- IInboxMessageExtentions

std::optional<std::string> IInboxMessageExtentions::TextOf(const IInboxMessage& message, std::string_view key) {
    const InboxData* data = message.Data();
    if (!data) {
        return std::nullopt;
    }
    const auto found = data->find(std::string(key));
    // A null value counts as missing, so the readers give their default for it without a warning.
    if (found == data->end() || found->second.IsNull()) {
        return std::nullopt;
    }
    const JsonValue& value = found->second;
    if (const std::optional<std::string> text = value.AsString()) {
        return text;
    }
    if (const std::optional<bool> flag = value.AsBool()) {
        return *flag ? "True" : "False";
    }
    // Whole numbers are tried before doubles, so a large 64-bit number keeps all its digits.
    if (const std::optional<std::int64_t> whole = value.AsInt64()) {
        return std::to_string(*whole);
    }
    if (const std::optional<double> number = value.AsDouble()) {
        // 50.0 is written "50", so that it still reads as a whole number.
        return Format("{0:R}", *number);
    }
    // What is left, a list or an object, is given as its JSON text.
    return JSON::Serialise(value);
}

// The default stands in for a missing or null field only; a field that holds an empty text returns
// that empty text.
std::string IInboxMessageExtentions::Get(const IInboxMessage& message, std::string_view key, std::string_view ifEmpty) {
    return TextOf(message, key).value_or(std::string(ifEmpty));
}

namespace {

// Shared by the three number readers, which differ in the parser and the type name for the log.
// Parsing the text form lets a field hold 7 or "7" alike.
template <class T>
T ReadNumber(const IInboxMessage& message, std::string_view key, T ifEmpty, std::optional<T> (*parse)(std::string_view),
             std::string_view typeName) {
    const std::optional<std::string> text = IInboxMessageExtentions::TextOf(message, key);
    // An absent field is normal and gives the default silently; only a text that fails to parse is
    // logged.
    if (!text) {
        return ifEmpty;
    }
    if (const std::optional<T> value = parse(*text)) {
        return *value;
    }
    ZVKLog::Warning("Could not convert {0} to type {1}", key, typeName);
    return ifEmpty;
}

} // namespace

int IInboxMessageExtentions::GetInt(const IInboxMessage& message, std::string_view key, int ifEmpty) {
    return ReadNumber<int>(message, key, ifEmpty, &ParseInt, "Int32");
}

std::int64_t IInboxMessageExtentions::GetInt64(const IInboxMessage& message, std::string_view key,
                                               std::int64_t ifEmpty) {
    return ReadNumber<std::int64_t>(message, key, ifEmpty, &ParseInt64, "Int64");
}

double IInboxMessageExtentions::GetDouble(const IInboxMessage& message, std::string_view key, double ifEmpty) {
    return ReadNumber<double>(message, key, ifEmpty, &ParseDouble, "Double");
}

// Compares the stored value itself and not its text, so the number 1 and the text "1" differ here.
bool IInboxMessageExtentions::HasDataValue(const IInboxMessage& message, std::string_view key, const JsonValue& value) {
    const InboxData* data = message.Data();
    const JsonValue* stored = data ? data->Find(key) : nullptr;
    return stored && *stored == value;
}

bool IInboxMessageExtentions::IsBoolToggled(const IInboxMessage& message, std::string_view key, bool defaultValue) {
    // The default is turned into its own text, so one comparison serves both cases. The match is
    // exact: "yes" is off, while the number 1 reads as "1" and is on.
    const std::string text = Get(message, key, defaultValue ? InboxFields::ToggleOn : InboxFields::ToggleOff);
    return text == InboxFields::ToggleOn || text == "1";
}

bool IInboxMessageExtentions::HasExpired(const IInboxMessage& message, DateTime now) {
    if (IsBoolToggled(message, InboxFields::NeverExpires, false)) {
        return false;
    }
    // The comparison is strict, so a message is still valid at the very moment of its expiry.
    return now > message.ExpiryDate();
}

bool IInboxMessageExtentions::HasExpired(const IInboxMessage& message) {
    return HasExpired(message, CurrentServerTime());
}

DateTime IInboxMessageExtentions::CurrentServerTime() {
    // Either the manager or its time service may be absent, and both cases fall through to the
    // game's clock.
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        if (const auto* time = online->GetTessixService<Vorlan::Tessix::Services::TimeService>()) {
            return time->ComputedCurrentServerTime();
        }
    }
    return ZVKTime::UtcNow();
}

} // namespace vusk::game
