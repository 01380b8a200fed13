#pragma once

#include "base/JsonValue.h"
#include "vorlan/store/IAPManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vusk::platform {
class IBilling;
}

namespace vusk::Vorlan {

/// The billing service's details of one store product: its title and price.
class AndroidSkuInfo final : public IPurchaseInformation {
public:
    /// Nothing for a text that is not a JSON object.
    static std::optional<AndroidSkuInfo> Parse(std::string_view json);

    std::string Title, Price, Type, Description, ProductId, PriceCurrencyCode;
    std::int64_t PriceAmountMicros = 0;

    Decimal GetPrice() const override;
    std::string GetLocalisedPrice() const override { return Price; }
    std::string GetCurrencyCode() const override { return PriceCurrencyCode; }
};

/// One purchase record of the billing service, with the raw text that its signature covers.
class AndroidPurchase {
public:
    enum class AndroidPurchaseState { Purchased = 0, Canceled = 1, Refunded = 2 };

    /// Nothing for a text that is not a JSON object, or whose state or time is not a number.
    static std::optional<AndroidPurchase> Parse(std::string json, std::string signature);

    std::string PackageName, OrderId, ProductId, DeveloperPayload, Type, PurchaseToken, Signature, Json;
    std::int32_t PurchaseState = 0;
    std::int64_t PurchaseTime = 0;
};

/// What a purchase record must show before it is believed: signed by the billing service's key, bought (not
/// cancelled or refunded), and for this game.
struct PurchaseVerification {
    /// The billing service's public key (Ed25519, PEM).
    std::string publicKeyPem;
    std::string packageName;

    /// Empty when the record passes; otherwise why not.
    std::string Check(const AndroidPurchase& purchase) const;
};

/// Receives the billing service's notices sent to its message object, reads each answer's data through the interface
/// object, and raises one event per kind of answer.
class AndroidStoreInterface final : public Tracked {
public:
    static constexpr std::string_view AndroidStoreMessageObjectName = "AndroidStoreMessageObject";

    explicit AndroidStoreInterface(platform::IBilling& store);

    Event<> iapSupportedEvent, subsSupportedEvent, iapNotSupportedEvent, subsNotSupportedEvent;
    Event<const std::vector<AndroidSkuInfo>&> queryIapSuccess;
    Event<const std::string&> queryIapFail;
    Event<const AndroidPurchase&> purchaseIapSuccess;
    Event<const std::string&> purchaseIapFailed;
    Event<const std::vector<AndroidPurchase>&> queryPurchaseSuccess;
    Event<const std::string&> queryPurchaseFailed;
    Event<const std::shared_ptr<Transaction>&> consumeSuccess;
    Event<const std::string&> consumeFailed;

    /// The catalogue that a consumed purchase is looked up in.
    void SetCatalogue(const ProductCatalogue* catalogue) { m_catalogue = catalogue; }

private:
    void OnMessage(const std::string& object, const std::string& message);

    platform::IBilling& m_store;
    const ProductCatalogue* m_catalogue = nullptr;
};

/// The back end over the device's billing service.
class IAPManager_AndroidNative final : public IAPManager {
public:
    static constexpr std::string_view STORE_UNAVAILABLE = "Store is currently unavailable.";

    IAPManager_AndroidNative(ProductCatalogue& catalogue, platform::IBilling& store, PurchaseVerification verification);

    bool StoreReady() const override { return m_iapBillingSupported || m_subsBillingSupported; }
    void Init() override;
    void RequestInfoForProducts() override;
    bool PurchaseProduct(const std::shared_ptr<StoreProduct>& product, const Purchasing* purchasing) override;
    void RestorePurchases() override;
    void FinishTransaction(const std::shared_ptr<Transaction>& transaction) override;

private:
    void OnProductInfo(const std::vector<AndroidSkuInfo>& details);
    void OnPurchase(const AndroidPurchase& purchase);
    void OnOwnedPurchases(const std::vector<AndroidPurchase>& purchases);
    std::shared_ptr<Transaction> TransactionForAndroidPurchase(const AndroidPurchase& purchase) const;

    platform::IBilling& m_store;
    PurchaseVerification m_verification;
    std::unique_ptr<AndroidStoreInterface> m_interface;
    bool m_iapBillingSupported = false;
    bool m_subsBillingSupported = false;
    bool m_shouldRestorePurchases = true;
};

} // namespace vusk::Vorlan
