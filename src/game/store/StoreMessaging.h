#pragma once

#include "vorlan/store/SaleInformation.h"

#include <map>
#include <memory>
#include <string>

namespace vusk::Vorlan::Tessix {
class Message;
}

namespace vusk::game {

/// The store's sale announcements: messages of type 10 in the platform's inbox, each naming a sale, its priority and
/// its products, and ending when the message expires. Every refresh of the inbox replaces the sales of the last one.
class StoreMessaging {
public:
    static constexpr std::int32_t SALE_MESSAGE_TYPE = 10;

    /// Reads the platform's messages again, after the inbox has been refreshed.
    static void ProcessStoreMessages();
    /// The sale of one message, or null when it announces none.
    static std::shared_ptr<Vorlan::SaleInformation> ProcessSaleMessage(const Vorlan::Tessix::Message& saleMessage);

    /// The sales of the last processed inbox, by name.
    static std::map<std::string, std::shared_ptr<const Vorlan::SaleInformation>>& Sales();
};

} // namespace vusk::game
