#pragma once

#include "base/Event.h"
#include "engine/Global.h"
#include "vorlan/store/StoreProduct.h"

namespace vusk::game {

/// Takes a purchase from the button to the granted goods.
// TODO(store): buying. Until then nothing is ever raised.
class PurchaseManager {
public:
    using TransactionEvent = Event<const Vorlan::StoreProduct&, const Vorlan::Purchasing*>;

    /// Raised once the goods have been granted.
    static TransactionEvent& TransactionCompleted() { return engine::Global<Events>().transactionCompleted; }

private:
    struct Events {
        TransactionEvent transactionCompleted;
    };
};

} // namespace vusk::game
