/*
 * Pays monthly cards day by day and keeps the prompts that invite their owner to renew. A purchase
 * adds a card or extends it; the timed update then works out which days are due by the server's
 * clock, sends a chest message for each, and drops a card with no days left. Nothing is paid until
 * both the profile and the subscription table are loaded. Purchases and removals raise one shared
 * event, through which the watching managers refresh their card pointer and prompt flags. Those
 * flags are saved apart from the cards.
 */
#include "game/offers/MonthlyCardManager.h"

#include "engine/Global.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/offers/MonthlyCardUpsellPopup.h"
#include "game/offers/views/SubscriptionItems.h"
#include "game/profile/Profile.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::Localisation;
using Vorlan::ZVKLog;

namespace {

// The longest wait between two checks; UpdateCheckDelay shortens it when a day falls due sooner.
constexpr double PROCESS_INTERVAL_SECONDS = 600;

// The product's "sub_id" property is the key into the subscription table. Without a store, a
// catalogue entry or the property it yields "UNDEFINED", so callers get a string to look up or log
// in each case.
std::string SubIdOf(std::string_view productId) {
    if (Vorlan::StoreManager::Exists()) {
        if (const auto product = Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(productId)) {
            return product->Property("sub_id").value_or("UNDEFINED");
        }
    }
    return "UNDEFINED";
}

} // namespace

// One card.

std::shared_ptr<MonthlyCard> MonthlyCard::ConstructFromID(std::string productId) {
    auto card = std::make_shared<MonthlyCard>(std::move(productId));
    // The device's clock stands in only while the server's time isn't trusted. A card bought on
    // Monday at noon has its first day due on Tuesday at noon, with all 30 days still to pay.
    card->m_processedTimeStamp = ZVKTime::ShouldTrustServerTime() ? ZVKTime::GetCurrentServerTime() : ZVKTime::UtcNow();
    card->m_nextRewardTimeStamp = card->m_processedTimeStamp.AddDays(1);
    card->m_rewardsRemaining = MonthlyCardManager::DAYS_IN_MONTH;
    return card;
}

// The keys and the count's type must match those in Write. A record without a count reads as 0
// days, which CheckExpiry treats as used up.
void MonthlyCard::Read(const Vorlan::DictionaryValue& stored) {
    m_processedTimeStamp = stored.Get<DateTime>("processedTimeStamp", ZVKTime::UtcNow());
    m_nextRewardTimeStamp = stored.Get<DateTime>("nextRewardTimeStamp", ZVKTime::UtcNow());
    m_rewardsRemaining = stored.Get<std::int32_t>("rewardsRemaining", 0);
}

void MonthlyCard::Write(Vorlan::DictionaryValue& stored) const {
    stored.BulkSet("processedTimeStamp", m_processedTimeStamp);
    stored.BulkSet("nextRewardTimeStamp", m_nextRewardTimeStamp);
    stored.BulkSet("rewardsRemaining", std::int32_t{m_rewardsRemaining});
}

void MonthlyCard::ExtendByMonth() {
    // Only the count grows, and the next reward time stays put: a card with 4 days left goes to 34
    // and keeps its daily rhythm.
    m_rewardsRemaining += MonthlyCardManager::DAYS_IN_MONTH;
}

// Steps a copy of the next reward time forward a day at a time until it passes the processed time
// or the remaining days run out. With the next reward on the 1st at 10:00, a processed time on the
// 3rd at 12:00 and enough days left, 3 are due and the copy ends on the 4th at 10:00. With only 2
// days left it stops at 2.
int MonthlyCard::CountDue(CheckRewardsBehaviour behaviour) const {
    DateTime next = m_nextRewardTimeStamp;
    int count = 0;
    while (count < m_rewardsRemaining && next <= m_processedTimeStamp) {
        next = next.AddDays(1);
        ++count;
    }
    if (behaviour == CheckRewardsBehaviour::Commit) {
        // The field is mutable so that this const method can move it. Only the schedule advances
        // here; the remaining count falls in RewardDailyChest, so a commit has to be followed by
        // that many payments.
        m_nextRewardTimeStamp = next;
    }
    return count;
}

int MonthlyCard::RewardAllDailyChestsDue(const SubscriptionDatabase* database) {
    // The number is fixed before the loop, because each payment lowers the remaining count that
    // CountDue is bounded by.
    const int due = CountDue(CheckRewardsBehaviour::Commit);
    for (int day = 0; day < due; ++day) {
        RewardDailyChest(database);
    }
    return due;
}

// The row is looked up until it is found and then kept, so a null database or a failed lookup is
// tried again on the next call. The card shares ownership of the row, which keeps the returned raw
// pointer valid while the card holds it.
const SubscriptionDefinition* MonthlyCard::CacheDefinition(const SubscriptionDatabase* database) {
    if (!m_definition && database) {
        m_definition = database->GetDefinitionByStringId(SubIdOf(ProductID), false);
    }
    return m_definition.get();
}

void MonthlyCard::RewardDailyChest(const SubscriptionDatabase* database) {
    // Counted down first, so the message tells the days left after this one: the first day of a
    // new card reads 29.
    --m_rewardsRemaining;
    const SubscriptionDefinition* row = CacheDefinition(database);
    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (!row || row->DailyChestId().empty() || !inbox) {
        return;
    }
    std::string text = std::to_string(m_rewardsRemaining) + " " +
                       Localisation::Translate(m_rewardsRemaining == 1 ? "SINGLEDAY_REMAINING" : "DAYS_REMAINING") +
                       ".";
    // At 7 to 1 days left the text gains the warning that the card expires soon, and at 0 the
    // invitation to top up. The singular wording above is for exactly 1, so 0 takes the plural.
    if (m_rewardsRemaining <= MonthlyCardManager::UPSELL_DAYS) {
        text +=
            " " + Localisation::Translate(m_rewardsRemaining == 0 ? "MONTHLY_CARD_TOP_UP" : "MONTHLY_CARD_EXPIRE_SOON");
    }
    inbox->AddClientOnlyMessage(InboxManagerHelpers::MonthlyCardMessage(
        Localisation::Translate("STORE_IAP_NAME_MONTHLY_CARD"), text, row->DailyChestId(), MESSAGE_DURATION));
}

void MonthlyCard::Cast(const SubscriptionDatabase* database, ISpellCaster& caster) {
    const SubscriptionDefinition* row = CacheDefinition(database);
    if (!row) {
        ZVKLog::Error("MonthlyCard: No spell definition found for product '{0}', sub_id '{1}'", ProductID,
                      SubIdOf(ProductID));
    }
    m_spell.Cast(row, caster);
}

// The cards.

Event<const std::string&, bool>& MonthlyCardManager::CardChanged() {
    struct Tag {
        Event<const std::string&, bool> changed;
    };
    return engine::Global<Tag>().changed;
}

void MonthlyCardManager::Initialise() {
    PurchaseManager::PurchaseSucceeded().Add(this, &MonthlyCardManager::AcquireMonthlyCard);
}

void MonthlyCardManager::Shutdown() {
    PurchaseManager::PurchaseSucceeded().RemoveAll(this);
}

void MonthlyCardManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<SubscriptionDatabase> database;
    // A failed load leaves the current table and the loaded flag as they were.
    if (loader.Load(SubscriptionManager::DATABASE_PATH, database)) {
        UseDatabase(std::move(database));
    }
}

void MonthlyCardManager::UseDatabase(std::shared_ptr<const SubscriptionDatabase> database) {
    m_subDatabase = std::move(database);
    // A null table turns the flag off again, which halts payments and spell refreshes through
    // Ready.
    m_dataLoaded = m_subDatabase != nullptr;
}

std::shared_ptr<MonthlyCard> MonthlyCardManager::GetMonthlyCard(std::string_view productId) const {
    return m_monthlyCards.Find(productId);
}

std::shared_ptr<MonthlyCard> MonthlyCardManager::GetOrLoadMonthlyCard(const std::string& productId) {
    return m_monthlyCards.GetOrLoad(productId);
}

void MonthlyCardManager::AcquireMonthlyCard(const std::shared_ptr<Vorlan::StoreProduct>& product,
                                            const std::shared_ptr<Chest>& /*chest*/,
                                            const std::shared_ptr<const RewardDefinition>& /*reward*/) {
    // Purchases of other categories pass through this handler too and are ignored.
    if (product && product->Category == CARD_CATEGORY) {
        AddMonthly(product->Identifier);
    }
}

void MonthlyCardManager::AddMonthly(const std::string& productId) {
    std::shared_ptr<MonthlyCard> card = GetMonthlyCard(productId);
    if (card) {
        card->ExtendByMonth();
    } else {
        card = MonthlyCard::ConstructFromID(productId);
        m_monthlyCards.Add(card);
    }
    RefreshActiveCardSpells();
    UpdateCheckDelay(*card);
    // Raised last, since WatchedCardManager answers by fetching the card with GetMonthlyCard and
    // must find it in the list.
    CardChanged().Raise(productId, true);
}

void MonthlyCardManager::AddTime(double /*deltaTime*/) {
    if (!Ready()) {
        return;
    }
    bool paid = false;
    // Walks a copy, because CheckExpiry may remove the card from the list in the middle of the
    // loop. The copy's pointers also keep a removed card alive until its event has been raised.
    for (const auto& card : std::vector(m_monthlyCards.All().rbegin(), m_monthlyCards.All().rend())) {
        card->SetProcessedTime(ZVKTime::GetCurrentServerTime());
        // The call stands left of the || so that it runs for each card; the other way round, one
        // paid card would keep the later ones from being paid.
        paid = card->RewardAllDailyChestsDue(m_subDatabase.get()) > 0 || paid;
        UpdateCheckDelay(*card);
        CheckExpiry(card);
    }
    // The days paid go to disk with their messages, which the inbox queued.
    if (const auto profile = Profile::Instance(); paid && profile) {
        profile->QueueSave(this);
    }
}

void MonthlyCardManager::UpdateTime(double deltaTime) {
    if (!Ready()) {
        return;
    }
    m_checkDelayRemaining -= deltaTime;
    if (m_checkDelayRemaining <= 0) {
        // Reset before AddTime, which may shorten the wait through UpdateCheckDelay; resetting
        // afterwards would overwrite that.
        m_checkDelayRemaining = PROCESS_INTERVAL_SECONDS;
        AddTime(0);
    }
}

void MonthlyCardManager::UpdateCheckDelay(const MonthlyCard& card) {
    const double seconds = (card.NextRewardTime() - card.ProcessedTime()).TotalSeconds();
    if (seconds < m_checkDelayRemaining) {
        // With 600 seconds to wait and a reward due in 120, the wait becomes 120.1. The extra
        // tenth puts the check just after the due time rather than just before it.
        m_checkDelayRemaining = seconds + 0.1;
    }
}

void MonthlyCardManager::CheckExpiry(const std::shared_ptr<MonthlyCard>& card) {
    // While the server's time isn't trusted, a card with no days left stays in the list and is
    // looked at again on a later check.
    if (!ZVKTime::ShouldTrustServerTime() || card->DailyRewardsRemaining() >= 1) {
        return;
    }
    card->Stop();
    // Removing the card from the list and clearing its stored record are separate steps, and both
    // come before the save is queued.
    MonthlyCard::ClearProfile(card->ProductID);
    m_monthlyCards.Remove(card);
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
    CardChanged().Raise(card->ProductID, false);
}

// Runs after a purchase and once the profile is loaded. The caster is made on first use and shared
// by all the cards.
void MonthlyCardManager::RefreshActiveCardSpells() {
    if (!Ready()) {
        return;
    }
    if (!m_caster) {
        m_caster = std::make_unique<BenefitCaster>();
    }
    for (const auto& card : m_monthlyCards.All()) {
        if (card->DailyRewardsRemaining() < 1) {
            card->Stop();
        } else {
            card->Cast(m_subDatabase.get(), *m_caster);
        }
    }
}

void MonthlyCardManager::SaveProfile() {
    m_monthlyCards.Save();
}

void MonthlyCardManager::LoadProfile() {
    m_monthlyCards.Load();
}

void MonthlyCardManager::PostLoadProfile() {
    m_profileLoaded = true;
    RefreshActiveCardSpells();
}

// The watched cards.

void WatchedCardManager::Initialise() {
    // The handler captures this, so Shutdown must take it off the event before the manager goes
    // away.
    MonthlyCardManager::CardChanged().Add(this, [this](const std::string& productId, bool active) {
        if (productId == m_cardId) {
            OnCardChanged(active);
        }
    });
}

void WatchedCardManager::Shutdown() {
    MonthlyCardManager::CardChanged().RemoveAll(this);
}

void WatchedCardManager::OnCardChanged(bool active) {
    const auto cards = ManagerCollection::Get<MonthlyCardManager>();
    if (active) {
        m_card = cards ? cards->GetMonthlyCard(m_cardId) : nullptr;
        m_daysLeftUpsellReady = true;
        m_expireUpsellReady = true;
    } else {
        m_card = nullptr;
        // The expiry flag is left set on purpose of the check below: with the card gone,
        // CanShowExpireUpsell needs it to be true.
        m_daysLeftUpsellReady = false;
    }
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

bool WatchedCardManager::CanShowExpireUpsell() const {
    // A missing card counts as run out. The flag starts false and is raised by a purchase, so a
    // player who never held the card isn't prompted by default.
    return m_expireUpsellReady && (!m_card || m_card->DailyRewardsRemaining() == 0);
}

bool WatchedCardManager::CanShowDaysLeftUpsell() const {
    return m_daysLeftUpsellReady && m_card && m_card->DailyRewardsRemaining() >= 1 &&
           m_card->DailyRewardsRemaining() <= 6;
}

void WatchedCardManager::SetDaysLeftUpsellReady(bool ready) {
    m_daysLeftUpsellReady = ready;
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void WatchedCardManager::SetExpireUpsellReady(bool ready) {
    m_expireUpsellReady = ready;
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void WatchedCardManager::SaveProfile() {
    KeyValueStorage::SetValue(m_daysLeftKey, m_daysLeftUpsellReady);
    KeyValueStorage::SetValue(m_expireKey, m_expireUpsellReady);
}

void WatchedCardManager::LoadProfile() {
    m_daysLeftUpsellReady = KeyValueStorage::GetValue<bool>(m_daysLeftKey, false);
    m_expireUpsellReady = KeyValueStorage::GetValue<bool>(m_expireKey, false);
}

void WatchedCardManager::PostLoadProfile() {
    // Looked up here and not in LoadProfile, because MonthlyCardManager fills its list in its own
    // LoadProfile.
    const auto cards = ManagerCollection::Get<MonthlyCardManager>();
    m_card = cards ? cards->GetMonthlyCard(m_cardId) : nullptr;
}

void MonthlyGemCardManager::OnCardChanged(bool active) {
    // The base goes first, so that the card pointer is current when analytics is told.
    WatchedCardManager::OnCardChanged(active);
    m_daysHaveBeenCollected = false;
    Tracking::TrackUserGroupAnalytics();
}

void MonthlyGemCardManager::ShowDaysLeftUpsell() {
    const auto manager = ManagerCollection::Get<MonthlyGemCardManager>();
    if (!manager) {
        return;
    }
    // The card's chests collected together open one sequence after another: the reminder waits for the end of the
    // last of them, rather than coming up among them after the first.
    if (manager->m_daysHaveBeenCollected && MonthlyCardPopulator::CardMessagesExist()) {
        // Leaves the collected flag set, so the end of a later chest sequence can still bring the
        // reminder.
        return;
    }
    const int remaining = manager->DailyRewardsRemainingOfCard();
    if (manager->m_daysLeftUpsellReady && manager->m_daysHaveBeenCollected && remaining >= 1 &&
        remaining <= MonthlyCardManager::UPSELL_DAYS) {
        // Lowered before the popup opens, which limits the reminder to one until the next purchase
        // raises the flag again.
        manager->SetDaysLeftUpsellReady(false);
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            MonthlyCardUpsellPopup::ShowRoutine(*scenes, remaining);
        }
    }
    manager->m_daysHaveBeenCollected = false;
}

int MonthlyGemCardManager::DailyRewardsRemaining() {
    const auto manager = ManagerCollection::Get<MonthlyGemCardManager>();
    return manager ? manager->DailyRewardsRemainingOfCard() : 0;
}

bool MonthlyGemCardManager::PricingAvailable() {
    if (!Vorlan::StoreManager::Exists()) {
        return false;
    }
    for (const auto& product : Vorlan::StoreManager::Instance()->Catalogue().Products()) {
        const Vorlan::Purchasing* entry = product ? product->PurchaseInformation() : nullptr;
        // One card with a price is enough; a catalogue entry alone doesn't count.
        if (product && product->Category == MonthlyCardManager::CARD_CATEGORY && entry && entry->Pricing) {
            return true;
        }
    }
    return false;
}

} // namespace vusk::game
