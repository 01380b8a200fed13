#pragma once

#include "base/JsonValue.h"
#include "base/Tracked.h"
#include "engine/scene/Ref.h"
#include "platform/IBilling.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

namespace vusk::engine {
class IFileSystem;
}

namespace vusk::desktop {

class LocalSheet;

/// Stands in for the device's billing service. A purchase is a sheet in the window with the product, its price and
/// Confirm and Cancel; a confirmed purchase goes into a ledger on disk (owner-only) under a new order identifier before
/// it is reported, and every record is signed with the stand-in's private key, as the real service signs with its own.
/// The key is a setting of the stand-in, not of the game: an owner-only file beside the ledger, written from the
/// shipped default when it is first needed and read from there afterwards, so that a machine can give it a key of its
/// own (the game believes whatever its public-key setting verifies). A subscription's record carries its start and
/// expiry, and is renewed at its expiry under a new order identifier. The owned-purchase query returns what was not
/// consumed and the subscriptions that run now. Every Purchase is answered exactly once. Nothing leaves the machine.
/// A payment is written before the sheet closes, as a service that keeps it whatever becomes of the game; every later
/// change (a consumption, a renewal, a late delivery handed over) is written and synced on another thread, one write
/// after another, so that the disk holds up no frame, and its answer comes on a later frame, once the write has landed.
///
/// Switches, as preferences set to 1 (or through the setters): "LocalBilling.FailPurchase" refuses every purchase;
/// "LocalBilling.FailConsume" and "LocalBilling.FailQuery" make consumption and the owned-purchase query fail;
/// "LocalBilling.LateDelivery" reports a confirmed purchase as failed, and hands it over at the next query, as real
/// billing can; "LocalBilling.StopRenewing" lets subscriptions lapse. "LocalBilling.ClockOffset" moves the stand-in's
/// clock on by that many seconds.
class LocalBilling final : public platform::IBilling, public platform::IBillingInterface, public Tracked {
public:
    static constexpr std::string_view LEDGER_PATH = "billing/ledger.json";
    static constexpr std::string_view KEY_PATH = "billing/stand-in-key.pem";
    static constexpr double SUBSCRIPTION_SECONDS = 30 * 86400.0;

    struct Price {
        std::int64_t micros = 0;
        std::string currency = "USD";
        std::string title;
    };
    struct Options {
        /// The signing key; when empty, the settings file's, made from `shippedKeyPath` on first use.
        std::string privateKeyPem;
        std::string shippedKeyPath;
        std::string packageName;
        std::map<std::string, Price> prices;
    };

    /// How long an answer that waits for the ledger gives the disk, in the game's own time, before it takes whatever
    /// of the write is left: seldom less than a sync takes, and the same on any machine, so that scripted runs agree.
    static constexpr double WRITE_SECONDS = 0.25;

    LocalBilling(std::shared_ptr<engine::IFileSystem> files, Options options);
    /// Waits for the ledger's last write.
    ~LocalBilling() override;

    /// The stand-in's shipped key and price list from the folder that holds them; empty when they cannot be read, so
    /// that nothing it signs is believed and nothing is for sale.
    static Options ReadOptions(const std::string& folder);
    /// Where the stand-in's shipped key lies in that folder.
    static std::string ShippedKeyPath(const std::string& folder);

    /// The settings file's key in `files`, which is first written, and synced, from the shipped one; empty when there
    /// is none. What goes wrong is told to `warn`, so that it can be done before anyone listens to the log.
    static std::string LoadOrMakeKey(engine::IFileSystem& files, const std::string& shippedKeyPath,
                                     const std::function<void(std::string_view)>& warn);

    enum class Switch { FailPurchase, FailConsume, FailQuery, LateDelivery, StopRenewing };
    void Set(Switch which, bool on) { m_switches[which] = on; }

    /// Confirms or cancels the sheet that is open; for tests and scripts without a window.
    bool ConfirmSheet();
    bool CancelSheet();
    bool IsSheetOpen() const { return m_sheetOpen; }

    /// The ledger's records, for tests: the signed text of each, and whether it was consumed.
    struct Record {
        std::string data;
        std::string signature;
        bool consumed = false;
        bool delivered = true;
    };
    std::vector<Record> Ledger() const { return m_ledger; }

    // IBilling
    void Init(bool debug, const std::string& messageObjectName) override;
    platform::IBillingInterface& GetInterface() override { return *this; }
    void RequestProductInfo(const std::vector<std::string>& oneTimeIds,
                            const std::vector<std::string>& subscriptionIds) override;
    void Purchase(const std::string& storeId, bool isSubscription) override;
    void QueryPurchases() override;
    void Consume(const std::string& purchaseToken, const std::string& storeId, const std::string& orderId) override;

    // IBillingInterface
    ProductInfo GetProductInfo() const override { return m_productInfo; }
    std::string GetProductInfoFailedMessage() const override { return m_productInfoFailed; }
    SinglePurchaseData GetSinglePurchaseData() const override { return m_singlePurchase; }
    std::string GetPurchaseFailedMessage() const override { return m_purchaseFailed; }
    PurchasesInfo GetPurchasesInfo() const override { return m_purchasesInfo; }
    std::string GetPurchaseInfoFailedMessage() const override { return m_purchaseInfoFailed; }
    ConsumeData GetConsumeData() const override { return m_consumeData; }
    std::string GetConsumeFailedMessage() const override { return m_consumeFailed; }

    /// The price as a store writes it: "$4.99".
    static std::string PriceText(const Price& price);

private:
    bool IsOn(Switch which) const;
    double Now() const;
    void Send(std::string message, std::function<void(LocalBilling&)> fill = nullptr);
    /// Fills in the answer's data and raises it now.
    void Answer(std::string message, std::function<void(LocalBilling&)> fill = nullptr);
    void LoadLedger();
    /// Writes the ledger as it stands now, after any write before it, on another thread; the answer is whether the
    /// write landed.
    std::shared_future<bool> SaveLedger();
    /// Calls `then` with whether `write` landed, on a later frame once it has (at once when no engine runs).
    void AfterWrite(std::shared_future<bool> write, std::function<void(LocalBilling&, bool)> then);
    Record* FindOrder(const std::string& orderId);
    Record MakeRecord(const std::string& storeId, bool isSubscription, double start);
    /// Whether any subscription was renewed.
    bool RenewSubscriptions();
    void EndSheet(bool confirmed);

    std::shared_ptr<engine::IFileSystem> m_files;
    Options m_options;
    std::map<Switch, bool> m_switches;
    std::string m_messageObject;
    std::vector<Record> m_ledger;
    std::int64_t m_nextOrder = 1;
    std::shared_future<bool> m_lastWrite;

    bool m_sheetOpen = false;
    engine::Ref<LocalSheet> m_sheet;
    std::string m_sheetStoreId;
    bool m_sheetIsSubscription = false;

    ProductInfo m_productInfo;
    std::string m_productInfoFailed;
    SinglePurchaseData m_singlePurchase;
    std::string m_purchaseFailed;
    PurchasesInfo m_purchasesInfo;
    std::string m_purchaseInfoFailed;
    ConsumeData m_consumeData;
    std::string m_consumeFailed;
};

} // namespace vusk::desktop
