#include "game/store/PurchaseManager.h"

#include "base/Format.h"
#include "base/ScopeExit.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/EconomyTracking.h"
#include "game/analytics/TrackingStorage.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/store/GemConversions.h"
#include "game/store/ThankYouPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::StoreManager;
using Vorlan::ZVKLog;

namespace {

/// How long a finished purchase gives the disk before billing hears of it: seldom less than a sync takes.
constexpr double STORING_SECONDS = 0.25;

/// A listener that throws is reported, and the purchase goes on: the goods are paid for whatever a screen does.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, std::string_view name, const std::remove_cvref_t<Args>&... args) {
    try {
        event.Raise(args...);
    } catch (const std::exception& exception) {
        ZVKLog::Error("PurchaseManager: a listener of {0} failed: {1}", name, exception.what());
    }
}

bool IsSubscription(const Vorlan::Transaction& transaction) {
    return transaction.Product() && transaction.Product()->Subscription;
}

bool IsOnline() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->IsTessixConnected();
}

bool PurchasesAllowed() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    return restrictions && restrictions->Restrictions().enableIAP;
}

} // namespace

void PurchaseManager::Describe(engine::Type<PurchaseManager>& /*type*/) {}

void PurchaseManager::Initialise() {
    m_recentEventPurchases.clear();
}

void PurchaseManager::Shutdown() {}

void PurchaseManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<game::GemToGoldDatabase> database;
    loader.Load(GEM_TO_GOLD_DATABASE_PATH, database);
    m_gemToGoldDatabase = std::move(database);
}

void PurchaseManager::OnEnable() {
    StoreManager& store = *StoreManager::Instance();
    store.PurchaseSucceeded.Add(this, &PurchaseManager::OnPurchaseSucceeded);
    store.PurchaseFailed.Add(this, &PurchaseManager::OnPurchaseFailed);
    store.PurchaseFinished.Add(this, &PurchaseManager::OnPurchaseFinished);
}

void PurchaseManager::OnDisable() {
    if (StoreManager::Exists()) {
        StoreManager& store = *StoreManager::Instance();
        store.PurchaseSucceeded.RemoveAll(this);
        store.PurchaseFailed.RemoveAll(this);
        store.PurchaseFinished.RemoveAll(this);
    }
}

PurchaseManager::StoreProductRef PurchaseManager::TryGetProduct(std::string_view productId) const {
    return StoreManager::Instance()->Catalogue().TryGetProduct(productId);
}

std::shared_ptr<Chest> PurchaseManager::LoadChestFromProduct(const Vorlan::StoreProduct& product) {
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto id = product.Property("chest_id");
    return chests && id ? chests->MakeChest(*id, false) : nullptr;
}

std::shared_ptr<const RewardDefinition> PurchaseManager::LoadRewardFromProduct(const Vorlan::StoreProduct& product) {
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto id = product.Property("reward_id");
    return rewards && id ? rewards->FindReward(*id) : nullptr;
}

// The entry points.

void PurchaseManager::PurchaseProductWithChest(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                               std::optional<std::string> bundleName, const std::string& previousUI,
                                               bool deferred) {
    PurchaseProductWithChestImpl(product, std::move(chest), std::move(bundleName), {previousUI}, deferred);
}

void PurchaseManager::PurchaseProductWithChest(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                               std::optional<std::string> bundleName,
                                               const PurchaseAnalyticsData& analytics, bool deferred) {
    PurchaseProductWithChestImpl(product, std::move(chest), std::move(bundleName), analytics, deferred);
}

void PurchaseManager::PurchaseProductWithReward(const StoreProductRef& product,
                                                std::shared_ptr<const RewardDefinition> reward,
                                                std::optional<std::string> bundleName, const std::string& previousUI,
                                                bool deferred) {
    PurchaseProductWithRewardImpl(product, std::move(reward), std::move(bundleName), {previousUI}, deferred);
}

void PurchaseManager::PurchaseProduct(const StoreProductRef& product, std::optional<std::string> bundleName,
                                      const PurchaseAnalyticsData& analytics, bool deferred) {
    PurchaseProductWithRewardImpl(product, nullptr, std::move(bundleName), analytics, deferred);
}

void PurchaseManager::PurchaseProduct(const StoreProductRef& product, const PurchaseAnalyticsData& analytics,
                                      bool deferred) {
    PurchaseProductWithRewardImpl(product, nullptr, std::nullopt, analytics, deferred);
}

const Vorlan::Purchasing* PurchaseManager::BeginPurchase(const StoreProductRef& product,
                                                         const std::optional<std::string>& bundleName) {
    if (!product) {
        return nullptr;
    }
    if (!IsOnline()) {
        StartRoutine(ShowTessixErrorPopup());
        return nullptr;
    }
    if (!PurchasesAllowed() || m_isProcessingPurchase) {
        return nullptr;
    }
    // Without a bundle name the entry in use is bought; a product whose default names no entry has none to buy here.
    if (bundleName) {
        return product->GetPurchasingByName(*bundleName);
    }
    return product->PurchaseInformation();
}

void PurchaseManager::StartProcessing() {
    m_isProcessingPurchase = true;
    if (const auto profile = Profile::Instance()) {
        // Nothing is saved until the purchase is over, which lasts as long as the player leaves its sheet or its
        // thanks open. What was played up to it is kept first, so that the game dying meanwhile costs none of it.
        profile->SaveAll();
        profile->SetSavingEnabled(false);
    }
    ShowDarkenator(true);
}

void PurchaseManager::StartPlatformPurchase(const StoreProductRef& product, const Vorlan::Purchasing& entry,
                                            bool deferred) {
    if (deferred) {
        // Deferred purchases come from another platform's store promotions; this one has none to continue.
        m_isProcessingDeferredPurchase = true;
        return;
    }
    if (!StoreManager::Instance()->PurchaseProduct(product, &entry)) {
        EndPurchaseProcessing();
    }
}

void PurchaseManager::PurchaseProductWithChestImpl(const StoreProductRef& product, std::shared_ptr<Chest> chest,
                                                   std::optional<std::string> bundleName,
                                                   const PurchaseAnalyticsData& analytics, bool deferred) {
    const Vorlan::Purchasing* entry = BeginPurchase(product, bundleName);
    if (!entry) {
        return;
    }
    if (chest) {
        chest->SetIsSaveable(false);
    }
    m_context = PurchaseContext{product->Identifier, entry->Name, chest, nullptr, analytics};
    if (chest && chest->Offer() && chest->Definition()) {
        // Kept on disk before the platform purchase begins, so that a purchase that comes back after a restart still
        // finds its offer and chest.
        AddRecentEventPurchase(product->Identifier, bundleName.value_or(""), chest->Offer()->EventID(),
                               chest->Definition()->ID());
        SaveProfile();
        if (const auto profile = Profile::Instance()) {
            profile->ProcessSaveQueueNow(false, true);
        }
    }
    StartProcessing();
    if (!analytics.PreviousUI.empty()) {
        const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
        const std::string eventId =
            (offers ? offers->ProductIDToEventID(product->Identifier) : std::nullopt).value_or(product->Identifier);
        CTAAnalyticGenerator::SendLimitedTimeOfferEvent(
            analytics.PreviousUI, LimitedTimeOffer::GetCTAEventImpressionName(eventId, entry->Name),
            "Purchase Complete", CTAAnalyticGenerator::CountType::Impression);
    }
    StartPlatformPurchase(product, *entry, deferred);
}

void PurchaseManager::PurchaseProductWithRewardImpl(const StoreProductRef& product,
                                                    std::shared_ptr<const RewardDefinition> reward,
                                                    std::optional<std::string> bundleName,
                                                    const PurchaseAnalyticsData& analytics, bool deferred) {
    if (!product || (IsOnline() && PurchasesAllowed() && !m_isProcessingPurchase && !m_pendingTransactions.empty())) {
        return;
    }
    const Vorlan::Purchasing* entry = BeginPurchase(product, bundleName);
    if (!entry) {
        return;
    }
    StartProcessing();
    m_context = PurchaseContext{product->Identifier, entry->Name, nullptr, std::move(reward), analytics};
    StartPlatformPurchase(product, *entry, deferred);
}

// The store's answers.

void PurchaseManager::OnPurchaseSucceeded(const TransactionRef& transaction) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    // The welcome-back message is a popup: while it lies on top, a purchase waits, as one that comes during the start.
    const bool welcomeBack = scenes && (scenes->CurrentSectionType() == PopupType::WelcomeBackMessage ||
                                        scenes->CurrentPopupType() == PopupType::WelcomeBackMessage);
    const bool canProcess = App::CurrentLoadStep() == App::LoadStep::Completed && !welcomeBack;
    if (canProcess || m_isProcessingDeferredPurchase || IsSubscription(*transaction)) {
        StartRoutine(PurchaseSucceededFlow(transaction));
        return;
    }
    const bool parked = std::ranges::any_of(m_pendingTransactions, [&](const TransactionRef& pending) {
        return pending->TransactionId() == transaction->TransactionId();
    });
    if (!parked) {
        m_pendingTransactions.push_back(transaction);
    }
    // Parking ends the processing of the purchase that it parks. One that billing delivered on its own leaves the
    // purchase in hand, and its context, alone.
    if (!m_context || OwnsContext(*transaction)) {
        EndPurchaseProcessing();
    }
}

void PurchaseManager::OnPurchaseFailed(const std::string& error) {
    // The offer record stays: billing may still deliver this purchase later, and it must then find its chest. The next
    // purchase of the same bundle replaces it anyway.
    m_mostRecentPurchase.reset();
    EndPurchaseProcessing();
    PurchaseFailed().Raise(error);
    ResumeSaving();
}

void PurchaseManager::OnPurchaseFinished(const TransactionRef& transaction) {
    // Consumed: the billing service will not hand this order back, so it need not be kept any longer.
    if (transaction->Product() && transaction->Product()->Consumable &&
        m_grantedOrders.erase(transaction->TransactionId())) {
        SaveProfile();
    }
}

void PurchaseManager::SetState(const Vorlan::Transaction& transaction, PurchaseQueueState state) {
    if (!transaction.TransactionId().empty()) {
        m_processedTransactions[transaction.TransactionId()] = state;
    }
}

engine::Routine PurchaseManager::PurchaseSucceededFlow(TransactionRef transaction) {
    const StoreProductRef product = transaction->Product();
    const std::string& id = transaction->TransactionId();
    // A run takes the purchase context only when it is the purchase that the context was made for; a purchase that the
    // billing service delivered on its own leaves another purchase's context and processing alone.
    const bool ownsContext = OwnsContext(*transaction);
    PurchaseContext context = ownsContext ? *m_context : PurchaseContext{};
    const auto endProcessing = [this, ownsContext] {
        if (ownsContext) {
            EndPurchaseProcessing();
        }
    };
    const bool restoring = StoreManager::Instance()->RestoringPurchases();

    if (!id.empty()) {
        while (GetShouldDelayTransactionProcessing(id)) {
            co_await engine::NextFrame();
        }
        if (GetTransactionProcessedSuccessfully(id)) {
            endProcessing();
            co_return;
        }
        m_processedTransactions[id] = PurchaseQueueState::InFlight;
        if (m_grantedOrders.contains(id)) {
            // Granted in an earlier run: nothing is granted or counted again, but billing still hears that it is done.
            if (product && product->Subscription) {
                UpdateSubscription(*transaction);
            }
            StoreManager::Instance()->FinishTransaction(transaction);
            m_processedTransactions[id] = PurchaseQueueState::Succeeded;
            endProcessing();
            co_return;
        }
    }
    if (!m_isProcessingDeferredPurchase) {
        co_await engine::Until([] { return App::CurrentLoadStep() == App::LoadStep::Completed; });
    }
    if (!product) {
        SetState(*transaction, PurchaseQueueState::Failed);
        endProcessing();
        co_return;
    }
    // A subscription bought while another runs is the same custom continuing: it is not a new sale.
    bool wasAlreadySubscribed = false;
    if (product->Subscription) {
        wasAlreadySubscribed = SubscriptionManager::AnyAreActive();
        UpdateSubscription(*transaction);
    }
    if (!restoring && GetShouldSendAnalyticsForSub(product->Subscription, wasAlreadySubscribed)) {
        SendPurchaseAnalytics(*transaction, context.analytics);
    }

    std::shared_ptr<Chest> chest = context.chest;
    std::shared_ptr<const RewardDefinition> reward = context.reward;
    if (!chest) {
        if (product->Category == "LimitedTimeOfferEvent") {
            chest = GetChestFromRecentOffer(*transaction);
            if (!chest) {
                CrashlyticsCustomExceptionLogging::Report("PurchaseException",
                                                          Format("Could not find chest for recent offer: {0}, {1}",
                                                                 product->Identifier, transaction->BundleName()));
                CompleteTransaction(transaction, false);
                endProcessing();
                SetState(*transaction, PurchaseQueueState::Failed);
                co_return;
            }
        } else {
            chest = LoadChestFromProduct(*product);
            if (!chest && !reward) {
                reward = LoadRewardFromProduct(*product);
            }
        }
        if (chest) {
            chest->SetIsSaveable(false);
        }
    }
    const bool hasOngoingRewards = product->Subscription || product->Category == MONTHLY_CARD_CATEGORY;
    if (!hasOngoingRewards && !chest && !reward) {
        CrashlyticsCustomExceptionLogging::Report(
            "PurchaseException", Format("No chest or reward found in product: {0}", product->ToString()));
        endProcessing();
        SetState(*transaction, PurchaseQueueState::Failed);
        co_return;
    }
    // From the first of the goods until the order that paid for them is stored beside them, nothing is saved, also for
    // a purchase that billing handed back on its own: a kill in between then leaves neither on disk, and the next
    // delivery grants the goods once, where it would otherwise find them stored and the order not. The hold lasts
    // until every purchase whose goods are being handed out has finished handing them out.
    m_grantsInHand.insert(transaction.get());
    if (const auto profile = Profile::Instance()) {
        profile->SetSavingEnabled(false);
    }
    RaiseGuarded(PurchaseSucceeded(), "PurchaseSucceeded", product, chest, reward);
    ShowDarkenator(false);
    // A purchase that billing hands over again finds its offer from the record made when it started.
    const std::shared_ptr<const LimitedTimeOffer> recentOffer =
        chest && chest->Offer() ? nullptr : GetRecentLimitedOffer(*transaction);
    const LimitedTimeOffer* offer = chest && chest->Offer() ? chest->Offer() : recentOffer.get();

    if (ShouldShowUI(*transaction)) {
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        engine::Ref<Popup> loaded;
        if (scenes) {
            // Purchases that billing hands over together, as a restore does, ask in the same frame, and a request made
            // while the first one's thank-you loads would be refused: the goods would then come unseen. Asked once it
            // has come up, a purchase takes the thank-you on top, as one that comes while a thank-you shows does, and
            // its goods wait for it as well.
            co_await engine::Until([this] { return !m_loadingThankYou; });
            m_loadingThankYou = true;
            const ScopeExit loadedThankYou([this] { m_loadingThankYou = false; });
            co_await scenes->LoadPopupAysnc(PopupType::ThankYou, loaded);
        }
        // Without the popup the goods are still granted: the purchase has been counted already. Not necessarily on
        // top: a view that came by itself in the same frame, as a save notice does, may lie over it. One that was
        // open already beneath another view could not come up for this purchase, and is not its own.
        if (auto* popup = dynamic_cast<ThankYouPopup*>(loaded.Get())) {
            popup->Initialise(product, offer, chest || reward);
            co_await popup->WaitForClose();
        }
    }
    if (chest) {
        co_await ClaimChest(chest, transaction, offer);
    } else if (reward) {
        ClaimReward(*reward, transaction);
    } else {
        CompleteTransaction(transaction, true);
    }
    // The purchase is in hand until billing has heard that it is done.
    while (m_finishing.IsRunning()) {
        co_await engine::NextFrame();
    }
    RaiseGuarded(PurchaseAwarded(), "PurchaseAwarded", product, chest, reward);
    SetState(*transaction, PurchaseQueueState::Succeeded);
    endProcessing();
}

bool PurchaseManager::ShouldShowUI(const Vorlan::Transaction& transaction) const {
    if (App::CurrentLoadStep() != App::LoadStep::Completed) {
        return false;
    }
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (IsSubscription(transaction) && (!scenes || (scenes->CurrentSectionType() != PopupType::Store &&
                                                    scenes->CurrentSectionType() != PopupType::Settings))) {
        return false;
    }
    if (m_isFixingTransaction) {
        return !IsSubscription(transaction);
    }
    return true;
}

std::string PurchaseManager::DetermineIAPId(const Vorlan::Transaction& transaction) {
    if (!transaction.ProductIdentifier().empty()) {
        return transaction.ProductIdentifier();
    }
    const Vorlan::Purchasing* entry = transaction.Product() ? transaction.Product()->PurchaseInformation() : nullptr;
    if (!entry) {
        ZVKLog::Warning("PurchaseManager: no store identifier for the purchase of {0}",
                        transaction.Product() ? transaction.Product()->Identifier : "");
        return {};
    }
    return entry->ProductIdentifier();
}

engine::Routine PurchaseManager::ClaimChest(std::shared_ptr<Chest> chest, TransactionRef transaction,
                                            const LimitedTimeOffer* offer) {
    // What the goods bring is reported under the purchase that paid for them.
    EconomyTracking::LastIAPId() = DetermineIAPId(*transaction);
    const auto rewards = ManagerCollection::Get<ChestRewardManager>();
    if (rewards && ShouldShowUI(*transaction)) {
        co_await rewards->ObtainChestRoutine(chest, EconomyTracking::Context::IAP, offer, false);
    } else if (rewards) {
        const TrackingStorage::Batch batch;
        rewards->PrepareChest(*chest, offer, EconomyTracking::Context::IAP);
        rewards->CollectChestRewards(*chest);
        CompleteTransaction(transaction, true);
        co_return;
    }
    CompleteTransaction(transaction, true);
}

void PurchaseManager::ClaimReward(const RewardDefinition& reward, const TransactionRef& transaction) {
    EconomyTracking::LastIAPId() = DetermineIAPId(*transaction);
    // What the goods report is saved with the grant, in one write.
    const TrackingStorage::Batch batch;
    if (const auto rewards = ManagerCollection::Get<RewardManager>()) {
        rewards->ApplyReward(reward,
                             MultiplierTypes::Spell | MultiplierTypes::Trophy | MultiplierTypes::Wheel |
                                 MultiplierTypes::OnlyOnline,
                             EconomyTracking::Context::IAP);
    }
    CompleteTransaction(transaction, true);
}

void PurchaseManager::CompleteTransaction(const TransactionRef& transaction, bool successful) {
    m_grantsInHand.erase(transaction.get());
    if (!m_grantsInHand.empty()) {
        // Another purchase is still handing out its goods, and a save now would store them without the order that paid
        // for them. This one is completed with that purchase, in its save, and billing hears of it after that.
        m_unstored.emplace_back(transaction, successful);
        return;
    }
    std::vector<std::pair<TransactionRef, bool>> completed = std::exchange(m_unstored, {});
    completed.emplace_back(transaction, successful);
    for (const auto& [each, eachSuccessful] : completed) {
        RecordCompletion(*each, eachSuccessful);
    }
    // The purchase was counted for its analytics before its goods were handed out, and the count is on disk before the
    // goods are: its write began before the thank-you popup and has landed long since when one was shown.
    TrackingStorage::WaitUntilSaved();
    const auto profile = Profile::Instance();
    if (profile) {
        profile->SetSavingEnabled(true);
        SaveProfile();
        profile->SaveAll();
        // The cloud copy follows at the next save pass.
        profile->ProcessSaveQueueNow(true, !successful);
    }
    completed.pop_back();
    for (const auto& [waiting, waitingSuccessful] : completed) {
        if (waitingSuccessful) {
            StartRoutine(FinishWhenStored(waiting, profile != nullptr));
        }
    }
    if (successful) {
        m_finishing = StartRoutine(FinishWhenStored(transaction, profile != nullptr));
    }
}

void PurchaseManager::RecordCompletion(const Vorlan::Transaction& transaction, bool successful) {
    const StoreProductRef& product = transaction.Product();
    if (successful && product) {
        const Vorlan::Purchasing* entry = product->GetPurchasingByName(transaction.BundleName());
        if (!entry) {
            entry = product->GetPurchasingFromPurchaseProductIdentifier(transaction.ProductIdentifier());
        }
        TransactionCompleted().Raise(*product, entry);
        MarkOffersAsPurchased(*product, transaction.BundleName());
        UpdateDiscountLadder(*product);
        RemoveRecentEventPurchase(product->Identifier, transaction.BundleName());
        if (!transaction.TransactionId().empty()) {
            m_grantedOrders.insert(transaction.TransactionId());
        }
    }
}

engine::Routine PurchaseManager::FinishWhenStored(TransactionRef transaction, bool saved) {
    // The grant and the order that paid for it are on disk before billing hears that the purchase is done. Waiting for
    // the disk can take longer than many frames, so another thread waits; the game gives it a fixed while of its own
    // time, so that a scripted run goes the same way on any machine, and then takes whatever of the wait is left.
    if (saved) {
        std::future<bool> stored = KeyValueStorage::SyncAside();
        co_await engine::RealSeconds(STORING_SECONDS);
        if (!stored.get()) {
            KeyValueStorage::Flush();
        }
    }
    StoreManager::Instance()->FinishTransaction(transaction);
}

void PurchaseManager::EndPurchaseProcessing() {
    m_context.reset();
    m_isFixingTransaction = false;
    m_isProcessingPurchase = false;
    m_isProcessingDeferredPurchase = false;
    ShowDarkenator(false);
    ResumeSaving();
}

void PurchaseManager::ResumeSaving() {
    const auto profile = Profile::Instance();
    if (profile && m_grantsInHand.empty()) {
        profile->SetSavingEnabled(true);
    }
}

bool PurchaseManager::OwnsContext(const Vorlan::Transaction& transaction) const {
    const StoreProductRef& product = transaction.Product();
    return m_context && product && m_context->productId == product->Identifier &&
           (transaction.BundleName().empty() || m_context->bundleName == transaction.BundleName());
}

void PurchaseManager::ShowDarkenator(bool show) {
    if (const auto darkenator = ManagerCollection::Get<FullScreenDarkenator>()) {
        show ? darkenator->ShowDarkenator(DarkenatorFlag::PurchaseManager)
             : darkenator->HideDarkenator(DarkenatorFlag::PurchaseManager);
    }
}

void PurchaseManager::FixIncompletedTransactions() {
    if (m_pendingTransactions.empty() || !IsOnline()) {
        return;
    }
    StartRoutine(FixIncompletedTransactionsFlow(std::exchange(m_pendingTransactions, {})));
}

engine::Routine PurchaseManager::FixIncompletedTransactionsFlow(std::vector<TransactionRef> transactions) {
    while (!transactions.empty()) {
        // A parked purchase runs as the purchase in hand, so it waits for the one in hand to end, and holds off a new
        // one until it ends: a purchase's context, and its processing, are its own until it ends.
        co_await engine::Until([this] { return !m_isProcessingPurchase; });
        const TransactionRef transaction = transactions.back();
        ShowDarkenator(true);
        m_isFixingTransaction = true;
        m_isProcessingPurchase = true;
        if (const auto& product = transaction->Product()) {
            m_context = PurchaseContext{product->Identifier, transaction->BundleName(), nullptr, nullptr, {}};
        }
        OnPurchaseSucceeded(transaction);
        co_await engine::Until([this] { return !m_isFixingTransaction; });
        transactions.pop_back();
        ShowDarkenator(false);
    }
}

engine::Routine PurchaseManager::ShowTessixErrorPopup() {
    co_await ShowErrorPopup("ERROR_PURCHASING_TITLE", "ERROR_SERVER_DOWN_NO_PURCHASING");
}

engine::Routine PurchaseManager::ShowErrorPopup(std::string titleKey, std::string messageKey) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    co_await scenes->LoadPopupAysnc(PopupType::ErrorMessage);
    if (GenericErrorPopup* popup = scenes->GetCurrentPopup<GenericErrorPopup>()) {
        popup->Populate(titleKey, messageKey, GenericErrorPopup::Options::Continue);
        co_await popup->WaitForClose();
    }
}

bool PurchaseManager::GetShouldDelayTransactionProcessing(const std::string& transactionId) const {
    const auto found = m_processedTransactions.find(transactionId);
    return found != m_processedTransactions.end() && found->second == PurchaseQueueState::InFlight;
}

bool PurchaseManager::GetTransactionProcessedSuccessfully(const std::string& transactionId) const {
    const auto found = m_processedTransactions.find(transactionId);
    return found != m_processedTransactions.end() && found->second == PurchaseQueueState::Succeeded;
}

void PurchaseManager::MarkOffersAsPurchased(const Vorlan::StoreProduct& product, const std::string& bundleName) {
    if (const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>()) {
        offers->MarkOfferWithProductIdAsPurchased(product.Identifier, bundleName);
        offers->SaveProfile();
    }
}

} // namespace vusk::game
