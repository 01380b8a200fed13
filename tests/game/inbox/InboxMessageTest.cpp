/*
 * Checks the inbox message layer without a running game: typed reading of the data fields, expiry,
 * the stored JSON form and the splitting of list fields. Fields hold JSON values of mixed types,
 * and the readers go through their text form, so several expectations hang on how a value is
 * written as text. The stored form is tested as a round trip, from a message to JSON and back to a
 * restored message.
 */
#include "game/inbox/InboxMessage.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/inbox/views/InboxTab.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

using Ext = IInboxMessageExtentions;

// Uses the engine fixture only; messages are built by hand and no inbox manager takes part.
class InboxMessageTest : public test::EngineTest {
protected:
    static LocalInboxMessage With(InboxData data) {
        return LocalInboxMessage(InboxMessageType::CustomerSupport, 1, 0, std::move(data));
    }
};

TEST_F(InboxMessageTest, FieldsReadAsTheirTextAndGiveTheDefaultWhenTheyDoNotConvert) {
    const LocalInboxMessage message = With({{"whole", JsonValue(50.0)},
                                            {"half", JsonValue("1.5")},
                                            {"flag", JsonValue(true)},
                                            {"yes", JsonValue("Yes")},
                                            {"lower", JsonValue("yes")},
                                            {"one", JsonValue(1)},
                                            {"none", JsonValue()},
                                            {"huge", JsonValue("99999999999")}});
    EXPECT_EQ(Ext::Get(message, "whole", ""), "50") << "a whole double is written as a whole number";
    EXPECT_EQ(Ext::GetInt(message, "whole", 0), 50);
    // A fraction is not cut down to 1: text that is not a whole number gives the default.
    EXPECT_EQ(Ext::GetInt(message, "half", 0), 0);
    EXPECT_DOUBLE_EQ(Ext::GetDouble(message, "half", 0), 1.5);
    // 99999999999 is beyond the 32-bit maximum of 2147483647, so the int reader gives its default
    // while the 64-bit reader below succeeds.
    EXPECT_EQ(Ext::GetInt(message, "huge", -1), -1);
    EXPECT_EQ(Ext::GetInt64(message, "huge", -1), 99999999999);
    EXPECT_EQ(Ext::Get(message, "flag", ""), "True");
    EXPECT_EQ(Ext::Get(message, "none", "default"), "default") << "a field without a value is absent";
    EXPECT_EQ(Ext::Get(message, "missing", "default"), "default");

    // A toggle is on for the exact text "Yes" or for 1. A JSON true reads as "True" and stays off,
    // as does the lower-case "yes".
    const std::vector<std::pair<const char*, bool>> toggles{
        {"flag", false}, {"yes", true}, {"lower", false}, {"one", true}, {"missing", false}};
    for (const auto& [key, on] : toggles) {
        EXPECT_EQ(Ext::IsBoolToggled(message, key, false), on) << key;
    }
    EXPECT_TRUE(Ext::IsBoolToggled(message, "missing", true)) << "an absent toggle takes the default";
    // This comparison includes the type: the number 1 does not match the text "1", unlike the
    // readers above.
    EXPECT_TRUE(Ext::HasDataValue(message, "one", JsonValue(1)));
    EXPECT_FALSE(Ext::HasDataValue(message, "one", JsonValue("1")));
}

TEST_F(InboxMessageTest, ExpiryCountsFromTheExpiryTimeUnlessTheMessageNeverExpires) {
    const DateTime now = DateTime::FromUnixSeconds(1'800'000'000);
    LocalInboxMessage message = With({});
    EXPECT_TRUE(Ext::HasExpired(message, now)) << "an expiry of 0 lies in 1970";
    message.SetExpiryDate(now);
    EXPECT_FALSE(Ext::HasExpired(message, now)) << "the very moment has not passed yet";
    EXPECT_TRUE(Ext::HasExpired(message, now + TimeSpan::FromSeconds(1)));
    ClientOnlyInboxMessage forever("id", InboxMessageType::CustomerSupport, 300);
    forever.SetNeverExpires();
    EXPECT_FALSE(Ext::HasExpired(forever, now));
    // The flag is stored as a data field, and adding a key that exists throws, so a second call is
    // an error.
    EXPECT_THROW(forever.SetNeverExpires(), std::invalid_argument) << "a field is added once";
}

TEST_F(InboxMessageTest, TheStoredFormKeepsTheOrderOfTheDataAndGivesWholeNumbersBackAsNumbers) {
    ClientOnlyInboxMessage message("gift-1", InboxMessageType::CustomerSupport, 300,
                                   {{"title", JsonValue("Hi")},
                                    {"PinnedMessage", JsonValue("1")},
                                    {"SoftCurrency", JsonValue(1.5)},
                                    {"empty", JsonValue()}});
    message.SetIsSeen(true);
    // The fraction of .75 is there to show that the stored expiry drops it.
    message.SetExpiryDate(DateTime::FromUnixSeconds(1'800'000'000.75));
    const std::string json = SavedInboxMessage::From(message).ToJson();
    // Position 1 is directly after the opening brace, so IsSeen has to be the first field written.
    EXPECT_EQ(json.find("\"IsSeen\""), 1u) << json;
    EXPECT_LT(json.find("\"TypedMessageID\""), json.find("\"ExpiryTime\"")) << json;

    const std::optional<SavedInboxMessage> saved = SavedInboxMessage::FromJson(json);
    ASSERT_TRUE(saved);
    const std::shared_ptr<LocalInboxMessage> restored = saved->Restore();
    // The restored object has to be of the client-only type again, not just the base type.
    ASSERT_TRUE(std::dynamic_pointer_cast<ClientOnlyInboxMessage>(restored));
    EXPECT_EQ(restored->GUID(), "gift-1");
    EXPECT_TRUE(restored->IsSeen());
    EXPECT_EQ(restored->ExpiryTime(), 1'800'000'000) << "whole seconds";
    std::vector<std::string> keys;
    for (const auto& [key, value] : *restored->Data()) {
        keys.push_back(key);
    }
    // Insertion order is kept; sorted keys would put "PinnedMessage" first. The key without a
    // value survives as well.
    EXPECT_EQ(keys, (std::vector<std::string>{"title", "PinnedMessage", "SoftCurrency", "empty"}));
    // The text "1" comes back as the number 1, so a restored copy pins until the platform's own replaces it.
    EXPECT_TRUE(InboxTab::IsPinned(*restored));
    EXPECT_FALSE(InboxTab::IsPinned(message));
    EXPECT_DOUBLE_EQ(Ext::GetDouble(*restored, "SoftCurrency", 0), 1.5);
    // Text that does not parse gives an empty optional, not an exception.
    EXPECT_FALSE(SavedInboxMessage::FromJson("not json"));
}

TEST_F(InboxMessageTest, ListsSplitAtEverySeparatorAndDropEmptyItems) {
    // Comma, bar, newline and tab each separate, and the space before b is trimmed. The newline
    // followed by a tab, and the run at the end, produce empty items that are dropped.
    EXPECT_EQ(InboxManagerHelpers::SplitList("a, b|c\n\td,,|"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(InboxManagerHelpers::SplitList("").empty());
}

} // namespace
} // namespace vusk::game
