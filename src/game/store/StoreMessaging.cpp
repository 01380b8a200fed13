/*
 * Turns the sale messages of the online inbox into sales that the store manager applies.
 * ProcessStoreMessages rebuilds the whole set on each call: it disables the sales of the previous
 * run, then parses and enables those in the inbox now. Sales() is one shared map that carries the
 * set from one run to the next.
 */
#include "game/store/StoreMessaging.h"

#include "base/Json.h"
#include "engine/Global.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/tessix/services/Message.h"
#include "vorlan/tessix/services/MessagingService.h"

namespace vusk::game {

using Vorlan::SaleInformation;

std::map<std::string, std::shared_ptr<const SaleInformation>>& StoreMessaging::Sales() {
    return engine::Global<std::map<std::string, std::shared_ptr<const SaleInformation>>>();
}

std::shared_ptr<SaleInformation> StoreMessaging::ProcessSaleMessage(const Vorlan::Tessix::Message& saleMessage) {
    if (!saleMessage.Data) {
        return nullptr;
    }
    // The sale is JSON text inside the message's own JSON, so it is parsed a second time. A text
    // of {"name":"A","productsIdentifiers":["p1"]} gives a sale named A with priority 0 and the
    // product p1. Without a name there is no sale, as the name is its key in Sales().
    const std::optional<std::string> text = MemberOf(*saleMessage.Data, "sale").AsString();
    if (!text || text->empty()) {
        return nullptr;
    }
    const JsonValue sale = JSON::Deserialise(*text);
    const std::optional<std::string> name = sale["name"].AsString();
    if (!sale.AsObject() || !name) {
        return nullptr;
    }
    auto information = std::make_shared<SaleInformation>();
    information->Name = *name;
    information->Priority = sale["priority"].AsInt64().value_or(0);
    information->Expires = saleMessage.ExpiryTime;
    if (const JsonArray* products = sale["productsIdentifiers"].AsArray()) {
        for (const JsonValue& product : *products) {
            if (const auto identifier = product.AsString()) {
                information->ProductsIdentifiers.push_back(*identifier);
            }
        }
    }
    information->Data = *saleMessage.Data;
    return information;
}

void StoreMessaging::ProcessStoreMessages() {
    Vorlan::ZVKLog::Debug("StoreMessaging: Messages Received");
    if (!Vorlan::StoreManager::Exists()) {
        return;
    }
    Vorlan::StoreManager& store = *Vorlan::StoreManager::Instance();
    // The exchange empties the shared map before the loop starts, so the old sales are gone from
    // it even when no messaging service is found below and the function ends there.
    for (const auto& [name, sale] : std::exchange(Sales(), {})) {
        store.DisableSale(sale);
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const auto* messaging = online ? online->GetTessixService<Vorlan::Tessix::Services::MessagingService>() : nullptr;
    if (!messaging) {
        return;
    }
    for (const Vorlan::Tessix::MessageRef& message : messaging->AllMessages()) {
        if (message->Type != SALE_MESSAGE_TYPE) {
            continue;
        }
        if (const auto sale = ProcessSaleMessage(*message)) {
            Sales()[sale->Name] = sale;
            store.EnableSale(sale);
        }
    }
}

} // namespace vusk::game
