#pragma once

#include "base/Event.h"

#include <string>
#include <vector>

namespace vusk::platform {

/// The data behind the billing service's latest answer of each kind. A notice names the answer; its data is read
/// from here while the notice is handled.
class IBillingInterface {
public:
    virtual ~IBillingInterface() = default;

    /// Product details as JSON texts: the one-time products, then the subscriptions.
    struct ProductInfo {
        std::vector<std::string> iap;
        std::vector<std::string> subs;
    };
    /// One purchase record as JSON text, and the service's signature of exactly that text.
    struct SinglePurchaseData {
        std::string purchaseData;
        std::string dataSignature;
    };
    /// The owned purchases: the i-th signature belongs to the i-th record.
    struct PurchasesInfo {
        std::vector<std::string> purchaseDataList;
        std::vector<std::string> purchaseSignatureList;
    };
    struct ConsumeData {
        std::string purchaseToken;
        std::string productId;
        std::string transactionId;
    };

    virtual ProductInfo GetProductInfo() const = 0;
    virtual std::string GetProductInfoFailedMessage() const = 0;
    virtual SinglePurchaseData GetSinglePurchaseData() const = 0;
    virtual std::string GetPurchaseFailedMessage() const = 0;
    virtual PurchasesInfo GetPurchasesInfo() const = 0;
    virtual std::string GetPurchaseInfoFailedMessage() const = 0;
    virtual ConsumeData GetConsumeData() const = 0;
    virtual std::string GetConsumeFailedMessage() const = 0;
};

/// The device's billing service: prices, purchases, the purchases the player owns, and consuming what was granted.
/// It answers on a later frame by notices that name the answer ("RequestPurchaseSuccess", ...), sent to the message
/// object named at Init; the answer's data is then read through the interface object.
class IBilling {
public:
    virtual ~IBilling() = default;

    virtual void Init(bool debug, const std::string& messageObjectName) = 0;
    virtual IBillingInterface& GetInterface() = 0;
    virtual void RequestProductInfo(const std::vector<std::string>& oneTimeIds,
                                    const std::vector<std::string>& subscriptionIds) = 0;
    virtual void Purchase(const std::string& storeId, bool isSubscription) = 0;
    virtual void QueryPurchases() = 0;
    virtual void Consume(const std::string& purchaseToken, const std::string& storeId, const std::string& orderId) = 0;

    /// With the name of the message object, then the name of the answer.
    Event<const std::string&, const std::string&> OnMessage;
};

} // namespace vusk::platform
