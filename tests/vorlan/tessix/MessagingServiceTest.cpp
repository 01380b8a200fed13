/*
 * Tests the inbox: reading its three lists, replacing them, marking messages as read and sending
 * messages. A refresh parses the reply into lists for everyone, for the user and for the alliance,
 * and a reply that cannot be used leaves the old lists in place. A message knows which list it
 * came from, and marking it read uses that to choose the request or to send none. The last test
 * reads single messages in the older form, without a service.
 */
#include "vorlan/tessix/services/MessagingService.h"
#include "PlatformFixture.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/tessix/services/OlderMessagingService.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using Services::MessagingService;
using testing::ElementsAre;
using Type = Message::MessageRecipientType;

class MessagingServiceTest : public test::PlatformFixture {
protected:
    MessagingServiceTest() { m_engine->Provide<engine::IFileSystem>(m_disk); }

    /// The client's default list has the older inbox; the game's has this one.
    MessagingService& Inbox() {
        auto* inbox = Manager().GetService<MessagingService>();
        return inbox ? *inbox : Manager().AddService(std::make_unique<MessagingService>());
    }

    /// The identifiers of what the inbox holds, in its order.
    std::vector<std::string> Guids() const {
        std::vector<std::string> guids;
        // Inbox() may add the service and so cannot be const; the cast keeps this helper usable
        // from const code.
        for (const MessageRef& message : const_cast<MessagingServiceTest*>(this)->Inbox().AllMessages()) {
            guids.push_back(message->GUID);
        }
        return guids;
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();

    // Three of the user entries must be skipped: one has no guid, one has its type as a text, and
    // one is a bare number. The second payload has no CRC, while the first has the largest one
    // that 32 bits can hold.
    static constexpr const char* FULL_INBOX = R"({
        "app": [{"guid": "a1", "type": 10, "expires": 1900000000, "data": {"sale": {"name": "spring"}}}],
        "user": [{"type": 200}, {"guid": "bad-type", "type": "200"}, 7,
                 {"guid": "u1", "type": 200, "id": 3, "event_id": 12,
                  "payload": {"guid": "p", "id": 1, "url": "https://x.invalid/a.bundle", "hash": "h", "alias": "a",
                              "crc": 4294967295, "version": 2}},
                 {"guid": "u2", "type": 100, "payload": {"guid": "p", "id": 1, "url": "u", "hash": "h", "alias": "a",
                                                         "version": 2}}],
        "alliance": [{"guid": "l1", "type": 1, "id": 4, "alliance_id": 77}]})";
};

TEST_F(MessagingServiceTest, ItReadsTheThreeListsAndSkipsWhatItCannotRead) {
    const auto operation = Inbox().RefreshMessages();
    Answer("/inbox/v1.1/get", FULL_INBOX);
    ASSERT_TRUE(operation->IsSuccessful());
    // The lists are joined in the order app, user, alliance, and each keeps the order of the
    // server.
    EXPECT_THAT(Guids(), ElementsAre("a1", "u1", "u2", "l1"));
    ASSERT_EQ(Inbox().UserMessages().size(), 2u);

    const Message& sale = *Inbox().AppMessages()[0];
    EXPECT_EQ(sale.RecipientType, Type::App);
    // A message to everyone has no number of its own, and -1 marks that.
    EXPECT_EQ(sale.TypedMessageID, -1);
    EXPECT_EQ(sale.ExpiryTime, 1900000000);
    EXPECT_FALSE(sale.LinkedToEvent());
    const Message& report = *Inbox().UserMessages()[0];
    EXPECT_EQ(report.TypedMessageID, 3);
    EXPECT_EQ(report.EventID, 12);
    ASSERT_NE(report.Payload, nullptr);
    // The value does not fit into a signed 32-bit number, so it has to be read as unsigned.
    EXPECT_EQ(report.Payload->CRC, 4294967295u);
    // Only the payload is dropped; the message around it stays.
    EXPECT_EQ(Inbox().UserMessages()[1]->Payload, nullptr) << "a payload without a CRC is none";
    // The recipient of an alliance message is the alliance, so alliance_id is what ends up here.
    EXPECT_EQ(Inbox().AllianceMessages()[0]->RecipientID, 77);
    EXPECT_FALSE(report.IsRead);
}

TEST_F(MessagingServiceTest, OnlyAGoodReplyReplacesTheMessages) {
    Inbox().RefreshMessages();
    Answer("/inbox/v1.1/get", FULL_INBOX);
    const struct {
        const char* what;
        // Two replies are valid JSON of the wrong shape, one is an error from the server, and one
        // breaks off in the middle.
        std::string reply;
    } bad[] = {
        {"a list", "[1, 2]"},
        {"a text", R"("inbox")"},
        {"an error", R"({"error": {"code": 1101, "message": "expired"}})"},
        {"damaged JSON", R"({"app": [)"},
    };
    for (const auto& [what, reply] : bad) {
        // Starts as true, so the false below can only have come from the callback.
        bool heard = true;
        const auto operation = Inbox().RefreshMessages([&](bool success) { heard = success; });
        Answer("/inbox/v1.1/get", reply);
        EXPECT_TRUE(operation->IsComplete()) << what;
        EXPECT_FALSE(operation->IsSuccessful()) << what;
        EXPECT_FALSE(heard) << what;
        EXPECT_EQ(Guids().size(), 4u) << what << " kept the last messages";
    }
    const auto failed = Inbox().RefreshMessages();
    Answer("/inbox/v1.1/get", "[]");
    // The transfer itself went well, so the error is put on the request afterwards, when the list
    // turns out not to be an object.
    EXPECT_EQ(failed->GetRequest()->Status()->TessixError, Error::Unknown);

    // An empty body is a good reply of nothing.
    const auto empty = Inbox().RefreshMessages();
    Answer("/inbox/v1.1/get", "");
    EXPECT_TRUE(empty->IsSuccessful());
    EXPECT_TRUE(Guids().empty());
}

TEST_F(MessagingServiceTest, AMessageIsMarkedWhereItCameFrom) {
    Inbox().RefreshMessages();
    Answer("/inbox/v1.1/get", FULL_INBOX);
    const int sentBefore = static_cast<int>(http->transfers.size());
    Message& sale = *Inbox().AppMessages()[0];
    bool called = false;
    // No operation is returned because there is nothing to wait for, and the callback is not
    // called. A caller must be ready for null here.
    EXPECT_EQ(sale.MarkMessageRead([&](bool, std::int32_t, Type) { called = true; }), nullptr);
    EXPECT_TRUE(sale.IsRead);
    EXPECT_EQ(static_cast<int>(http->transfers.size()), sentBefore) << "a message to everyone is marked here alone";

    std::vector<std::tuple<bool, std::int32_t, Type>> heard;
    const auto record = [&](bool success, std::int32_t id, Type type) { heard.emplace_back(success, id, type); };
    Inbox().UserMessages()[0]->MarkMessageRead(record);
    // The request carries the message's number within its list, not its guid.
    EXPECT_EQ(Answer("/inbox/v1.1/set_read/user", "{}")["id"].AsInt(), 3);
    Inbox().AllianceMessages()[0]->MarkMessageRead(record);
    EXPECT_EQ(Answer("/inbox/v1.1/set_read/alliance", R"({"error": {"code": 110002}})")["id"].AsInt(), 4);
    // The callback gets the number and the kind in both cases, so one callback can serve several
    // messages and tell which one failed.
    EXPECT_THAT(heard, ElementsAre(std::tuple(true, 3, Type::User), std::tuple(false, 4, Type::Alliance)));
    // Checked only after the other requests have been answered, so a late call would show as well.
    EXPECT_FALSE(called);
}

TEST_F(MessagingServiceTest, APushGoesOnlyWithATitleAndAText) {
    Inbox().SendUserMessageWithPush(42, JsonObject{{"gift", 1}}, 1, 60, "Title", "", "vusk://x");
    const JsonValue plain = Answer("/inbox/v1.1/send_message/user", "{}");
    EXPECT_EQ(JSON::Serialise(plain["content"]), R"({"gift":1})");
    EXPECT_EQ(plain["user_id"].AsInt64(), 42);
    EXPECT_EQ(plain["expiry_mins"].AsInt(), 60);
    // The key itself must be absent: the push is left out as a whole and not sent in part.
    EXPECT_EQ(plain.Find("push_notification"), nullptr);

    Inbox().SendUserMessageWithPush(42, {}, 1, 60, "Title", "Text", "");
    const JsonValue pushed = Answer("/inbox/v1.1/send_message/user", "{}");
    EXPECT_EQ(JSON::Serialise(pushed["push_notification"]), R"({"title":"Title","message":"Text"})");
}

TEST(OlderMessageTest, TheOlderFormTakesTheServersReadFlagAndItsNumber) {
    const auto mine = Message::CreateFromOlderDataTree(
        nullptr, JsonObject{{"guid", "g"}, {"type", 1}, {"msg_id", 7}, {"read", true}});
    ASSERT_NE(mine, nullptr);
    // In the older form msg_id decides the recipient: a message with one belongs to the user, and
    // one without it, as below, is for everyone and gets the number -1.
    EXPECT_EQ(mine->RecipientType, Type::User);
    EXPECT_TRUE(mine->IsRead);
    const auto everyones = Message::CreateFromOlderDataTree(nullptr, JsonObject{{"guid", "g"}, {"type", 1}});
    EXPECT_EQ(everyones->RecipientType, Type::App);
    EXPECT_EQ(everyones->TypedMessageID, -1);
}

} // namespace
} // namespace vusk::Vorlan::Tessix
