/*
 * Feeds hand-built messages to ProcessSaleMessage and checks the sale that comes back, or that
 * none does. SaleMessage parses only the outer JSON into the message's data; the sale inside stays
 * a string, which ProcessSaleMessage has to parse itself. The single test goes from a full sale,
 * through one with just a name, to inputs that must give no sale.
 */
#include "game/store/StoreMessaging.h"
#include "base/Json.h"
#include "vorlan/tessix/services/Message.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::ElementsAre;

// Empty `data` leaves Data as constructed; other text must be a JSON object, because the result of
// AsObject is dereferenced.
Vorlan::Tessix::Message SaleMessage(std::string_view data, std::int64_t expires = 0) {
    Vorlan::Tessix::Message message;
    message.Type = StoreMessaging::SALE_MESSAGE_TYPE;
    message.ExpiryTime = expires;
    if (!data.empty()) {
        message.Data = *JSON::Deserialise(data).AsObject();
    }
    return message;
}

// A sale is announced as the JSON text of its object under "sale", and ends when its message expires.
TEST(StoreMessaging, ASaleMessageNamesItsSaleItsPriorityAndItsProductsAndEndsWithTheMessage) {
    const auto sale = StoreMessaging::ProcessSaleMessage(SaleMessage(
        R"({"sale": "{\"name\": \"spring\", \"priority\": 5, \"productsIdentifiers\": [\"GemPack1\", 3, \"GemPack2\"]}",
            "payload": {}})",
        1'800'000'000));
    // ASSERT ends the test here if there is no sale, before the lines below dereference it.
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->Name, "spring");
    EXPECT_EQ(sale->Priority, 5);
    EXPECT_EQ(sale->Expires, 1'800'000'000);
    EXPECT_THAT(sale->ProductsIdentifiers, ElementsAre("GemPack1", "GemPack2")) << "what is not a name is skipped";
    EXPECT_TRUE(sale->Data.contains("payload")) << "the message's data goes with the sale";

    // Only the name is required: priority and products fall back to 0 and an empty list.
    const auto plain = StoreMessaging::ProcessSaleMessage(SaleMessage(R"({"sale": "{\"name\": \"plain\"}"})"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Priority, 0);
    EXPECT_EQ(plain->Expires, 0) << "without an end it is over at the first look";
    EXPECT_TRUE(plain->ProductsIdentifiers.empty());

    // In turn: an object instead of text, empty text, no "sale" key, no name, an array, text that
    // is not JSON, and a message without data.
    for (const std::string_view data :
         {R"({"sale": {"name": "spring"}})", R"({"sale": ""})", R"({"other": 1})", R"({"sale": "{\"priority\": 5}"})",
          R"({"sale": "[\"spring\"]"})", R"({"sale": "not json"})", ""}) {
        EXPECT_FALSE(StoreMessaging::ProcessSaleMessage(SaleMessage(data))) << "no sale in " << data;
    }
}

} // namespace
} // namespace vusk::game
