/*
 * Connects the platform's billing service with the game's purchase handling. AndroidStoreInterface
 * receives named messages, fetches the data that belongs to each, parses its JSON and raises a
 * typed event. IAPManager_AndroidNative subscribes to those events in its constructor and sends
 * its own requests to the store, so most answers arrive later through an event rather than as a
 * return value. A purchase must pass PurchaseVerification before it is reported as succeeded, and
 * FinishTransaction then either consumes it or reports it finished.
 */
#include "vorlan/store/AndroidStore.h"

#include "base/Json.h"
#include "base/RecordSigning.h"
#include "platform/IBilling.h"
#include "vorlan/core/ZVKLog.h"

#include <charconv>
#include <cstdio>

namespace vusk::Vorlan {
namespace {

// A string is given as it is and null as an empty text. Anything else is given as its JSON, so the
// number 12 becomes "12".
std::string TextOf(const JsonValue& value) {
    if (const auto text = value.AsString()) {
        return *text;
    }
    return value.IsNull() ? std::string() : JSON::Serialise(value);
}

// Accepts a number written either plainly or as a string, so 5 and "5" both give 5, and null gives
// 0. The whole text must be used up: "12a", "1.5", an empty string and a number too large for the
// type all give nullopt.
template <class Number>
std::optional<Number> NumberOf(const JsonValue& value) {
    if (value.IsNull()) {
        return Number{0};
    }
    const std::string text = TextOf(value);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace

std::optional<AndroidSkuInfo> AndroidSkuInfo::Parse(std::string_view json) {
    const JsonValue parsed = JSON::Deserialise(json);
    if (!parsed.AsObject()) {
        return std::nullopt;
    }
    AndroidSkuInfo info;
    info.Title = parsed["title"].AsString().value_or("");
    info.Price = parsed["price"].AsString().value_or("");
    info.Type = parsed["type"].AsString().value_or("");
    info.Description = parsed["description"].AsString().value_or("");
    info.ProductId = parsed["productId"].AsString().value_or("");
    info.PriceCurrencyCode = parsed["price_currency_code"].AsString().value_or("");
    info.PriceAmountMicros = parsed["price_amount_micros"].AsInt64().value_or(0);
    return info;
}

Decimal AndroidSkuInfo::GetPrice() const {
    // In single precision, as the service's own figure is: about seven significant digits.
    const float price = static_cast<float>(PriceAmountMicros) / 1000000.0f;
    char text[32];
    // Going through text drops the noise of the binary fraction. 4990000 micros become the float
    // nearest to 4.99, which is slightly off, but seven digits print it as "4.99", and that is
    // what the Decimal gets.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(price));
    return Decimal::Parse(text).value_or(Decimal());
}

std::optional<AndroidPurchase> AndroidPurchase::Parse(std::string json, std::string signature) {
    const JsonValue parsed = JSON::Deserialise(json);
    if (!parsed.AsObject()) {
        return std::nullopt;
    }
    const auto state = NumberOf<std::int32_t>(parsed["purchaseState"]);
    const auto time = NumberOf<std::int64_t>(parsed["purchaseTime"]);
    // A state or time that is no whole number makes the whole record unreadable, rather than
    // leaving a default that could pass for a real state.
    if (!state || !time) {
        return std::nullopt;
    }
    AndroidPurchase purchase;
    purchase.PackageName = TextOf(parsed["packageName"]);
    purchase.OrderId = TextOf(parsed["orderId"]);
    purchase.ProductId = TextOf(parsed["productId"]);
    purchase.DeveloperPayload = TextOf(parsed["developerPayload"]);
    purchase.Type = parsed["type"].AsString().value_or("");
    purchase.PurchaseState = *state;
    purchase.PurchaseTime = *time;
    purchase.PurchaseToken = TextOf(parsed["purchaseToken"]);
    // A signature inside the record takes precedence over the one that was delivered beside it.
    purchase.Signature = parsed.Find("signature") ? TextOf(parsed["signature"]) : std::move(signature);
    // The text is kept exactly as it was received, because the signature is checked against these
    // bytes. Serialising the parsed record again could change spacing or order and make the check
    // fail.
    purchase.Json = std::move(json);
    return purchase;
}

// Returns why the purchase is refused, or an empty text when it is accepted, so callers test for
// emptiness. The signature comes first: the state and package name were parsed from the same JSON,
// and mean little unless it holds.
std::string PurchaseVerification::Check(const AndroidPurchase& purchase) const {
    if (!VerifyRecord(publicKeyPem, purchase.Json, purchase.Signature)) {
        return "the purchase record's signature does not hold";
    }
    if (purchase.PurchaseState != static_cast<int>(AndroidPurchase::AndroidPurchaseState::Purchased)) {
        return "the purchase was cancelled or refunded";
    }
    if (purchase.PackageName != packageName) {
        return "the purchase was made for another package";
    }
    return {};
}

AndroidStoreInterface::AndroidStoreInterface(platform::IBilling& store) : m_store(store) {
    m_store.OnMessage.Add(this, &AndroidStoreInterface::OnMessage);
}

void AndroidStoreInterface::OnMessage(const std::string& object, const std::string& message) {
    if (object != AndroidStoreMessageObjectName) {
        return;
    }
    // A message carries only its name; the data that goes with it is fetched here, while the
    // message is being handled. A name that matches no branch below is ignored.
    const platform::IBillingInterface& data = m_store.GetInterface();
    if (message == "RequestOnIAPSupported") {
        iapSupportedEvent.Raise();
    } else if (message == "RequestOnIAPNotSupported") {
        iapNotSupportedEvent.Raise();
    } else if (message == "RequestOnSubsSupported") {
        subsSupportedEvent.Raise();
    } else if (message == "RequestOnSubsNotSupported") {
        subsNotSupportedEvent.Raise();
    } else if (message == "RequestProductInfoReceived") {
        const platform::IBillingInterface::ProductInfo info = data.GetProductInfo();
        std::vector<AndroidSkuInfo> details;
        // One-time products and subscriptions end up in one list, in that order. Texts that are
        // not JSON objects are left out, and the event is raised even if none remain.
        for (const auto* texts : {&info.iap, &info.subs}) {
            for (const std::string& text : *texts) {
                if (auto detail = AndroidSkuInfo::Parse(text)) {
                    details.push_back(std::move(*detail));
                }
            }
        }
        queryIapSuccess.Raise(details);
    } else if (message == "RequestProductInfoFailed") {
        queryIapFail.Raise(data.GetProductInfoFailedMessage());
    } else if (message == "RequestPurchaseSuccess") {
        platform::IBillingInterface::SinglePurchaseData single = data.GetSinglePurchaseData();
        if (auto purchase = AndroidPurchase::Parse(std::move(single.purchaseData), std::move(single.dataSignature))) {
            purchaseIapSuccess.Raise(*purchase);
        } else {
            // A record that cannot be read is no purchase; the purchase still gets its one answer.
            purchaseIapFailed.Raise("The purchase record could not be read.");
        }
    } else if (message == "RequestPurchaseFailed") {
        purchaseIapFailed.Raise(data.GetPurchaseFailedMessage());
    } else if (message == "RequestPurchaseInfoReceived") {
        platform::IBillingInterface::PurchasesInfo info = data.GetPurchasesInfo();
        std::vector<AndroidPurchase> purchases;
        for (std::size_t i = 0; i < info.purchaseDataList.size(); ++i) {
            // Purchases and signatures are paired by index. If the second list is shorter, the
            // purchases beyond its end get an empty signature instead of a read out of bounds.
            std::string signature = i < info.purchaseSignatureList.size() ? info.purchaseSignatureList[i] : "";
            if (auto purchase = AndroidPurchase::Parse(std::move(info.purchaseDataList[i]), std::move(signature))) {
                purchases.push_back(std::move(*purchase));
            }
        }
        queryPurchaseSuccess.Raise(purchases);
    } else if (message == "RequestPurchaseInfoFailed") {
        queryPurchaseFailed.Raise(data.GetPurchaseInfoFailedMessage());
    } else if (message == "RequestConsumeSuccess") {
        const platform::IBillingInterface::ConsumeData consumed = data.GetConsumeData();
        consumeSuccess.Raise(
            Transaction::Builder()
                .SetProduct(m_catalogue ? m_catalogue->GetProductFromPurchaseProductIdentifier(consumed.productId)
                                        : nullptr)
                .SetReceipt(consumed.purchaseToken)
                .SetTransactionId(consumed.transactionId)
                .SetProductIdentifier(consumed.productId)
                .Build());
    } else if (message == "RequestConsumeFailed") {
        consumeFailed.Raise(data.GetConsumeFailedMessage());
    }
}

IAPManager_AndroidNative::IAPManager_AndroidNative(ProductCatalogue& catalogue, platform::IBilling& store,
                                                   PurchaseVerification verification)
    : IAPManager(catalogue),
      m_store(store),
      m_verification(std::move(verification)),
      m_interface(std::make_unique<AndroidStoreInterface>(store)) {
    m_interface->SetCatalogue(&catalogue);
    // Subscribing here, before Init is called, means that the listeners are in place for the
    // support messages that set the billing flags.
    AndroidStoreInterface& events = *m_interface;
    events.iapSupportedEvent.Add(this, [this] { m_iapBillingSupported = true; });
    events.iapNotSupportedEvent.Add(this, [this] { m_iapBillingSupported = false; });
    events.subsSupportedEvent.Add(this, [this] { m_subsBillingSupported = true; });
    events.subsNotSupportedEvent.Add(this, [this] { m_subsBillingSupported = false; });
    events.queryIapSuccess.Add(this, &IAPManager_AndroidNative::OnProductInfo);
    events.queryIapFail.Add(this, [this](const std::string& error) { OnProductInformationRequestFailed(error); });
    events.purchaseIapSuccess.Add(this, &IAPManager_AndroidNative::OnPurchase);
    events.purchaseIapFailed.Add(this, [this](const std::string& error) { OnPurchaseFailed(error); });
    events.queryPurchaseSuccess.Add(this, &IAPManager_AndroidNative::OnOwnedPurchases);
    events.queryPurchaseFailed.Add(this, [this](const std::string& error) {
        // Cleared before the failure is reported, so whatever reacts to it no longer finds a
        // restore under way.
        m_restoringPurchases = false;
        OnRestorePurchasesFailed(error);
    });
    events.consumeSuccess.Add(
        this, [this](const std::shared_ptr<Transaction>& transaction) { OnPurchaseFinished(transaction); });
    events.consumeFailed.Add(this, [](const std::string& error) {
        ZVKLog::Warning("IAPManager_AndroidNative: consumption failed - {0}", error);
    });
}

void IAPManager_AndroidNative::Init() {
    // This is the name that OnMessage compares with. The two must stay the same, or the answers
    // would be ignored.
    m_store.Init(false, std::string(AndroidStoreInterface::AndroidStoreMessageObjectName));
}

void IAPManager_AndroidNative::RequestInfoForProducts() {
    if (!StoreReady()) {
        OnProductInformationRequestFailed(std::string(STORE_UNAVAILABLE));
        return;
    }
    // The store takes the two kinds in separate lists. A product may add several identifiers, one
    // for each entry that has a Google Play one, and entries without one are skipped.
    std::vector<std::string> oneTime;
    std::vector<std::string> subscriptions;
    for (const auto& product : Catalogue().Products()) {
        for (const Purchasing& entry : product->ProductPurchasing()) {
            if (entry.GooglePlay) {
                (product->Subscription ? subscriptions : oneTime).push_back(*entry.GooglePlay);
            }
        }
    }
    m_store.RequestProductInfo(oneTime, subscriptions);
}

void IAPManager_AndroidNative::OnProductInfo(const std::vector<AndroidSkuInfo>& details) {
    const std::vector<Purchasing*> entries = Catalogue().StoreIdentifiers();
    for (const AndroidSkuInfo& detail : details) {
        const auto pricing = std::make_shared<const AndroidSkuInfo>(detail);
        for (Purchasing* entry : entries) {
            // Several entries may share an identifier, and each gets the same pricing object. An
            // entry without a Google Play identifier equals no text, so it keeps the pricing that
            // it had.
            if (entry->GooglePlay == detail.ProductId) {
                entry->Pricing = pricing;
            }
        }
    }
    OnProductInformationRequestSucceeded();
    // A restore that was waiting for the product information starts now. RestorePurchases clears
    // the flag once the store is ready, so it runs once for each request.
    if (m_shouldRestorePurchases) {
        RestorePurchases();
    }
}

bool IAPManager_AndroidNative::PurchaseProduct(const std::shared_ptr<StoreProduct>& product,
                                               const Purchasing* purchasing) {
    // Support is tracked for each kind, so one-time purchases can work where subscriptions do not.
    // An entry passed in by the caller wins over the product's own. The return value tells whether
    // the store is ready, not how this purchase went: that is reported through OnPurchaseFailed or
    // the purchase events.
    const bool supported = product->Subscription ? m_subsBillingSupported : m_iapBillingSupported;
    const Purchasing* entry = purchasing ? purchasing : product->PurchaseInformation();
    if (supported && entry) {
        m_store.Purchase(entry->ProductIdentifier(), product->Subscription);
    } else {
        OnPurchaseFailed(std::string(STORE_UNAVAILABLE));
    }
    return StoreReady();
}

std::shared_ptr<Transaction>
IAPManager_AndroidNative::TransactionForAndroidPurchase(const AndroidPurchase& purchase) const {
    // It must be the Android builder, because FinishTransaction consumes only what it can cast to
    // AndroidTransaction, and takes the purchase token from there. The product is null if the
    // catalogue does not know the identifier, so callers check it.
    AndroidTransaction::AndroidBuilder builder;
    builder.SetSignature(purchase.Signature).SetPurchaseData(purchase.Json).SetPurchaseToken(purchase.PurchaseToken);
    builder.SetProduct(Catalogue().GetProductFromPurchaseProductIdentifier(purchase.ProductId))
        .SetReceipt(purchase.Json)
        .SetTransactionId(purchase.OrderId)
        .SetProductIdentifier(purchase.ProductId)
        .SetBundleName(Catalogue().GetBundleNameFromPurchaseProductIdentifier(purchase.ProductId).value_or(""));
    return builder.Build();
}

void IAPManager_AndroidNative::OnPurchase(const AndroidPurchase& purchase) {
    // A record that is not signed by the service, not bought, or not for this game grants nothing, and is neither
    // finished nor consumed.
    if (const std::string refused = m_verification.Check(purchase); !refused.empty()) {
        ZVKLog::Warning("IAPManager_AndroidNative: purchase {0} refused: {1}", purchase.ProductId, refused);
        OnPurchaseFailed("Purchase refused: " + refused);
        return;
    }
    const std::shared_ptr<Transaction> transaction = TransactionForAndroidPurchase(purchase);
    if (transaction->Product()) {
        OnPurchaseSucceeded(transaction);
        return;
    }
    // The purchase is genuine, but there is nothing to grant. Without a product FinishTransaction
    // cannot take its consuming branch, so the transaction is reported as finished right after the
    // failure.
    ZVKLog::Error("IAPManager_AndroidNative: no product for {0}", purchase.ProductId);
    OnPurchaseFailed("Purchase succeeded but product " + purchase.ProductId + " not found in dictionary!");
    FinishTransaction(transaction);
}

void IAPManager_AndroidNative::RestorePurchases() {
    if (!StoreReady()) {
        OnRestorePurchasesFailed(std::string(STORE_UNAVAILABLE));
        return;
    }
    m_shouldRestorePurchases = false;
    // Set before the query, so that an answer arriving during the call is not overwritten. Both
    // the success and the failure event clear it again.
    m_restoringPurchases = true;
    m_store.QueryPurchases();
}

// Reports each accepted purchase as succeeded, just as a new one would be. A refused one is logged
// and skipped without ending the restore, and one whose product is unknown is passed over. The end
// is reported once, even for an empty list.
void IAPManager_AndroidNative::OnOwnedPurchases(const std::vector<AndroidPurchase>& purchases) {
    for (const AndroidPurchase& purchase : purchases) {
        if (const std::string refused = m_verification.Check(purchase); !refused.empty()) {
            ZVKLog::Warning("IAPManager_AndroidNative: owned purchase {0} skipped: {1}", purchase.ProductId, refused);
            continue;
        }
        const std::shared_ptr<Transaction> transaction = TransactionForAndroidPurchase(purchase);
        if (transaction->Product()) {
            OnPurchaseSucceeded(transaction);
        }
    }
    m_restoringPurchases = false;
    OnRestorePurchasesFinished();
}

void IAPManager_AndroidNative::FinishTransaction(const std::shared_ptr<Transaction>& transaction) {
    // The cast gives null for a null transaction as well as for another type, and both then go to
    // OnPurchaseFinished. For a consumable product that call has to wait: it follows when the
    // store answers with consumeSuccess.
    const auto* android = dynamic_cast<const AndroidTransaction*>(transaction.get());
    if (android && transaction->Product() && transaction->Product()->Consumable) {
        // The transaction carries all that consuming needs, whatever the product's entries say.
        m_store.Consume(android->PurchaseToken(), transaction->ProductIdentifier(), transaction->TransactionId());
        return;
    }
    OnPurchaseFinished(transaction);
}

} // namespace vusk::Vorlan
