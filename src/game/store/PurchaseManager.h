#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/Global.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/store/Transaction.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vusk::game {

class Chest;
class GemToGoldDatabase;
class RewardDefinition;
class LimitedTimeOffer;

/// Takes a real-money purchase from the buy button through the billing service to the granted goods, one purchase at a
/// time, and exactly once per order: the order identifiers that were granted are stored in the same save as the
/// goods, so an order that the billing service hands back again (after a crash before it was consumed, or a product
/// that is never consumed) grants nothing the second time.
class PurchaseManager final : public engine::Component,
                              public IInitialised,
                              public IDataLoadable,
                              public IProfileDelegate {
public:
    using StoreProductRef = std::shared_ptr<Vorlan::StoreProduct>;
    using TransactionRef = std::shared_ptr<Vorlan::Transaction>;
    using TransactionEvent = Event<const Vorlan::StoreProduct&, const Vorlan::Purchasing*>;
    using GoodsEvent =
        Event<const StoreProductRef&, const std::shared_ptr<Chest>&, const std::shared_ptr<const RewardDefinition>&>;
    using CTACategory = CTAAnalyticGenerator::CTACategory;

    static constexpr int GEM_PACK_COUNT = 5;
    static constexpr std::string_view GEM_PACK_NAME_FORMAT = "GemPack{0}";
    static constexpr std::string_view GEM_PACK_DISCOUNT_NAME_FORMAT = "GemPack{0}Discount";
    static constexpr std::string_view GEM_PACK_DISCOUNT_PURCHASING_NAME = "default";
    static constexpr std::string_view MONTHLY_CARD_NAME = "MonthlyCard";
    static constexpr std::string_view MONTHLY_CARD_CATEGORY = "MonthlyCard";
    static constexpr std::string_view INVEST_SUB_NAME = "InvestmentScheme";
    static constexpr std::string_view PURCHASE_PROFILE_KEY = "vusk:sm";
    static constexpr std::string_view RECENT_EVENT_PURCHASE_PROFILE_KEY = "vusk:sm:rp";
    static constexpr std::string_view SUBSCRIPTION_STATES_PROFILE_KEY = "vusk:sm:sub";
    /// The order identifiers that were granted and not yet consumed.
    static constexpr std::string_view GRANTED_ORDERS_PROFILE_KEY = "vusk:sm:go";
    static constexpr std::string_view GEM_TO_GOLD_DATABASE_PATH = "Data/GemToGoldDatabase";

    /// The places in the store that it can scroll to.
    VUSK_NESTED_ENUM(StorePosition, Top = 0, Gems = 1, Gold = 2, Investment = 3, MonthlyCard = 4);
    VUSK_NESTED_ENUM(PVPHubPosition, Top = 0, Fomo = 1, Keys = 2);
    VUSK_NESTED_ENUM(PurchaseQueueState, InFlight = 0, Succeeded = 1, Failed = 2);
    VUSK_NESTED_ENUM(SubscriptionPurchaseType, None = 0, FirstTimeSubscription = 1, Renewal = 2, Reactivation = 3);

    /// What led to a purchase, carried to its analytics.
    struct PurchaseAnalyticsData {
        std::string PreviousUI;
        std::string ImpressionName;
        CTACategory Category = CTACategory::IVI;
        std::string SubCategory;
    };

    /// Which offer event and chest an offer purchase bought, kept until the purchase has been granted.
    struct RecentEventPurchase {
        std::string EventId;
        std::string ChestId;
    };

    static void Describe(engine::Type<PurchaseManager>& type);

    /// Where the store scrolls to when it next opens.
    static void SetQueueScoreState(StorePosition position) { engine::Global<Statics>().queuedPosition = position; }
    static StorePosition QueuedPosition() { return engine::Global<Statics>().queuedPosition; }
    static StorePosition QueuedStoreState() { return QueuedPosition(); }
    static void SetQueuePvpScoreState(PVPHubPosition position) {
        engine::Global<Statics>().queuedPvpPosition = position;
    }
    static PVPHubPosition QueuedPvpStoreState() { return engine::Global<Statics>().queuedPvpPosition; }

    /// Raised once a successful transaction is completed, with the entry that was bought.
    static TransactionEvent& TransactionCompleted() { return engine::Global<Statics>().transactionCompleted; }
    /// The game accepted a purchase, before the thank-you popup: cards and offers react to it.
    static GoodsEvent& PurchaseSucceeded() { return engine::Global<Statics>().purchaseSucceeded; }
    /// After the goods were granted and the transaction completed.
    static GoodsEvent& PurchaseAwarded() { return engine::Global<Statics>().purchaseAwarded; }
    static Event<const std::string&>& PurchaseFailed() { return engine::Global<Statics>().purchaseFailed; }

    void PurchaseProductWithChest(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                  std::optional<std::string> bundleName, const std::string& previousUI, bool deferred);
    void PurchaseProductWithChest(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                  std::optional<std::string> bundleName, const PurchaseAnalyticsData& analytics,
                                  bool deferred);
    void PurchaseProductWithReward(const StoreProductRef& product, std::shared_ptr<const RewardDefinition> reward,
                                   std::optional<std::string> bundleName, const std::string& previousUI, bool deferred);
    void PurchaseProduct(const StoreProductRef& product, std::optional<std::string> bundleName,
                         const PurchaseAnalyticsData& analytics, bool deferred);
    void PurchaseProduct(const StoreProductRef& product, const PurchaseAnalyticsData& analytics, bool deferred);

    StoreProductRef TryGetProduct(std::string_view productId) const;
    static std::shared_ptr<Chest> LoadChestFromProduct(const Vorlan::StoreProduct& product);
    static std::shared_ptr<const RewardDefinition> LoadRewardFromProduct(const Vorlan::StoreProduct& product);

    /// Runs again the purchases that came while the game could not take them.
    void FixIncompletedTransactions();
    bool IsProcessingTransaction() const { return m_isProcessingPurchase; }
    int DiscoutLadderIndex() const { return m_discountLadderIndex; }
    bool HasPendingTransactions() const { return !m_pendingTransactions.empty(); }
    /// Whether this order was granted and is kept against a second grant.
    bool WasGranted(const std::string& orderId) const { return m_grantedOrders.contains(orderId); }

    void AddRecentEventPurchase(const std::string& productId, const std::string& bundleName, const std::string& eventId,
                                const std::string& chestId);
    const RecentEventPurchase* GetRecentEventPurchase(const std::string& productId,
                                                      const std::string& bundleName) const;
    /// The chest that the offer record names, or the empty text.
    std::string GetChestIdFromRecentEventPurchase(const std::string& productId, const std::string& bundleName) const;
    void RemoveRecentEventPurchase(const std::string& productId, const std::string& bundleName);
    /// The offer that a purchase started under, rebuilt from its record for what its chest holds; untracked.
    std::shared_ptr<const LimitedTimeOffer> GetRecentLimitedOffer(const Vorlan::Transaction& transaction) const;
    /// The live offer of the purchase's product, when it still sells the purchase's bundle.
    std::shared_ptr<const LimitedTimeOffer> GetCurrentLimitedOffer(const Vorlan::Transaction& transaction) const;
    std::shared_ptr<Chest> GetChestFromRecentOffer(const Vorlan::Transaction& transaction) const;
    static std::string CreateRecentEventPurchaseKey(const std::string& productId, const std::string& bundleName) {
        return productId + ":" + bundleName;
    }
    SubscriptionPurchaseType GetSubscriptionPurchaseState(const std::string& productId) const;
    void SetSubscriptionPurchaseState(const std::string& productId, SubscriptionPurchaseType type);
    bool UpdateDiscountLadder(const Vorlan::StoreProduct& product);
    void DebugResetPurchaseLadder();
    /// A subscription bought while one is active is the same custom continuing, not a sale to report.
    static bool GetShouldSendAnalyticsForSub(bool productSubscription, bool wasAlreadySubscribed) {
        return !(productSubscription && wasAlreadySubscribed);
    }

    /// The offers of gems for gold or raid keys.
    const game::GemToGoldDatabase* GemToGoldDatabase() const { return m_gemToGoldDatabase.get(); }

    // IInitialised
    void Initialise() override;
    void Shutdown() override;
    // IDataLoadable
    void LoadData(IDataLoader& loader) override;
    // IProfileDelegate
    std::string Id() const override { return "PurchaseManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

private:
    struct Statics {
        TransactionEvent transactionCompleted;
        GoodsEvent purchaseSucceeded;
        GoodsEvent purchaseAwarded;
        Event<const std::string&> purchaseFailed;
        StorePosition queuedPosition = StorePosition::Top;
        PVPHubPosition queuedPvpPosition = PVPHubPosition::Top;
    };
    /// What the purchase that a screen started carries, valid until its processing ends.
    struct PurchaseContext {
        std::string productId;
        std::string bundleName;
        std::shared_ptr<Chest> chest;
        std::shared_ptr<const RewardDefinition> reward;
        PurchaseAnalyticsData analytics;
    };

    void OnEnable() override;
    void OnDisable() override;

    void PurchaseProductWithChestImpl(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                      std::optional<std::string> bundleName, const PurchaseAnalyticsData& analytics,
                                      bool deferred);
    void PurchaseProductWithRewardImpl(const StoreProductRef& product, std::shared_ptr<const RewardDefinition> reward,
                                       std::optional<std::string> bundleName, const PurchaseAnalyticsData& analytics,
                                       bool deferred);
    /// Checks that a purchase may start and finds its entry; null when it may not.
    const Vorlan::Purchasing* BeginPurchase(const StoreProductRef& product,
                                            const std::optional<std::string>& bundleName);
    void StartProcessing();
    void StartPlatformPurchase(const StoreProductRef& product, const Vorlan::Purchasing& entry, bool deferred);

    void OnPurchaseSucceeded(const TransactionRef& transaction);
    void OnPurchaseFailed(const std::string& error);
    void OnPurchaseFinished(const TransactionRef& transaction);
    engine::Routine PurchaseSucceededFlow(TransactionRef transaction);
    engine::Routine ClaimChest(std::shared_ptr<Chest> chest, TransactionRef transaction, const LimitedTimeOffer* offer);
    void ClaimReward(const RewardDefinition& reward, const TransactionRef& transaction);
    /// The store identifier that the purchase's goods are reported under.
    static std::string DetermineIAPId(const Vorlan::Transaction& transaction);
    void CompleteTransaction(const TransactionRef& transaction, bool successful);
    /// What a completed transaction changes besides the save: the events, the offers, the ladder and its records.
    void RecordCompletion(const Vorlan::Transaction& transaction, bool successful);
    /// Tells billing that the purchase is done once what was saved for it is on disk.
    engine::Routine FinishWhenStored(TransactionRef transaction, bool saved);
    bool ShouldShowUI(const Vorlan::Transaction& transaction) const;
    void EndPurchaseProcessing();
    /// Whether the transaction is the purchase that the context in hand was made for.
    bool OwnsContext(const Vorlan::Transaction& transaction) const;
    /// Turns saving back on, unless a purchase is handing out its goods.
    void ResumeSaving();
    void SetState(const Vorlan::Transaction& transaction, PurchaseQueueState state);
    void UpdateSubscription(const Vorlan::Transaction& transaction);
    /// Reports a purchase that went through, with what led to it.
    void SendPurchaseAnalytics(const Vorlan::Transaction& transaction, const PurchaseAnalyticsData& analytics) const;
    engine::Routine FixIncompletedTransactionsFlow(std::vector<TransactionRef> transactions);
    engine::Routine ShowTessixErrorPopup();
    engine::Routine ShowErrorPopup(std::string titleKey, std::string messageKey);
    /// Another run of the transaction is under way.
    bool GetShouldDelayTransactionProcessing(const std::string& transactionId) const;
    /// The transaction was granted and completed in this run.
    bool GetTransactionProcessedSuccessfully(const std::string& transactionId) const;
    void MarkOffersAsPurchased(const Vorlan::StoreProduct& product, const std::string& bundleName);
    void ShowDarkenator(bool show);

    std::shared_ptr<const game::GemToGoldDatabase> m_gemToGoldDatabase;
    std::optional<PurchaseContext> m_context;
    bool m_isProcessingPurchase = false;
    bool m_isProcessingDeferredPurchase = false;
    bool m_isFixingTransaction = false;
    std::vector<TransactionRef> m_pendingTransactions;
    std::map<std::string, PurchaseQueueState> m_processedTransactions;
    std::set<std::string> m_grantedOrders;
    /// The purchases whose goods are being handed out and are not yet stored with their orders.
    std::set<const Vorlan::Transaction*> m_grantsInHand;
    /// Purchases completed while another was still handing out its goods, with whether they succeeded: they are
    /// completed with that one, in its save.
    std::vector<std::pair<TransactionRef, bool>> m_unstored;
    engine::RoutineHandle m_finishing;
    /// A purchase's thank-you is loading: another that asks meanwhile waits and takes it once it is up.
    bool m_loadingThankYou = false;

    int m_discountLadderIndex = 0;
    std::map<std::string, RecentEventPurchase> m_recentEventPurchases;
    std::optional<std::pair<std::string, std::string>> m_mostRecentPurchase;
    std::vector<std::pair<std::string, SubscriptionPurchaseType>> m_subscriptionPurchaseStates;
};

} // namespace vusk::game
