#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/Global.h"
#include "vorlan/store/StoreProduct.h"

namespace vusk::game {

/// Takes a purchase from the button to the granted goods.
// TODO(store): buying. Until then nothing is ever raised.
class PurchaseManager {
public:
    using TransactionEvent = Event<const Vorlan::StoreProduct&, const Vorlan::Purchasing*>;

    /// The places in the store that it can scroll to.
    VUSK_NESTED_ENUM(StorePosition, Top = 0, Gems = 1, Gold = 2, Investment = 3, MonthlyCard = 4);

    /// Where the store scrolls to when it next opens.
    // TODO(store): the store does not read it yet.
    static void SetQueueScoreState(StorePosition position) { engine::Global<Events>().queuedPosition = position; }
    static StorePosition QueuedPosition() { return engine::Global<Events>().queuedPosition; }

    /// Raised once the goods have been granted.
    static TransactionEvent& TransactionCompleted() { return engine::Global<Events>().transactionCompleted; }

private:
    struct Events {
        TransactionEvent transactionCompleted;
        StorePosition queuedPosition = StorePosition::Top;
    };
};

} // namespace vusk::game
