#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/offers/SubscriptionManager.h"
#include "game/profile/IProfileDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class StoreProduct;
}

namespace vusk::game {

class Chest;
class RewardDefinition;

/// One monthly card: the days still to pay, when the next falls due, and the spells of its row while days remain.
class MonthlyCard final : public StoredBenefit<MonthlyCard> {
public:
    static constexpr int MESSAGE_DURATION = 30;
    static constexpr std::string_view LIST_KEY = "monthlyCards:ids";
    static constexpr std::string_view RECORD_KEY_PREFIX = "monthlyCards:card:";

    VUSK_NESTED_ENUM(CheckRewardsBehaviour, Get = 0, Commit = 1);

    explicit MonthlyCard(std::string productId) : StoredBenefit(std::move(productId)) {}

    /// A new card bought now: its first day is paid a day later.
    static std::shared_ptr<MonthlyCard> ConstructFromID(std::string productId);
    /// The stored entries; missing times read as the device's time now, and a missing count as 0.
    void Read(const Vorlan::DictionaryValue& stored);
    void Write(Vorlan::DictionaryValue& stored) const;

    void ExtendByMonth();
    /// The days due by the processed time, without moving anything.
    int CheckRewardsDue() const { return CountDue(CheckRewardsBehaviour::Get); }
    /// Pays every due day; the count of days paid.
    int RewardAllDailyChestsDue(const SubscriptionDatabase* database);
    void RewardDailyChest(const SubscriptionDatabase* database);
    const SubscriptionDefinition* CacheDefinition(const SubscriptionDatabase* database);
    void Cast(const SubscriptionDatabase* database, ISpellCaster& caster);
    void Stop() { m_spell.Stop(); }

    DateTime ProcessedTime() const { return m_processedTimeStamp; }
    DateTime NextRewardTime() const { return m_nextRewardTimeStamp; }
    int DailyRewardsRemaining() const { return m_rewardsRemaining; }
    void SetProcessedTime(DateTime time) { m_processedTimeStamp = time; }
    void SetNextRewardTime(DateTime time) { m_nextRewardTimeStamp = time; }
    void SetDailyRewardsRemaining(int days) { m_rewardsRemaining = days; }

private:
    int CountDue(CheckRewardsBehaviour behaviour) const;

    DateTime m_processedTimeStamp;
    mutable DateTime m_nextRewardTimeStamp;
    int m_rewardsRemaining = 0;
    BenefitSpells m_spell;
    std::shared_ptr<const SubscriptionDefinition> m_definition;
};

/// The player's monthly cards. A card is bought once for thirty days (again for thirty more); each day that falls due
/// puts a message with the card's daily chest into the inbox, where the player claims it, and while days remain the
/// card runs the spells of its row. Days are counted by the server's time, and a used-up card goes only while that time
/// is trusted.
///
/// Paying a day saves the card with the inbox's message, so that a crash neither pays that day again nor loses it.
class MonthlyCardManager final : public engine::Component,
                                 public IInitialised,
                                 public IProfileDelegate,
                                 public IDataLoadable,
                                 public IUpdatable {
public:
    static constexpr int DAYS_IN_MONTH = 30;
    static constexpr int UPSELL_DAYS = 7;
    static constexpr std::string_view CARD_CATEGORY = "MonthlyCard";

    /// With the card's product identifier and whether it has days left.
    static Event<const std::string&, bool>& CardChanged();

    std::shared_ptr<MonthlyCard> GetMonthlyCard(std::string_view productId) const;
    std::shared_ptr<MonthlyCard> GetOrLoadMonthlyCard(const std::string& productId);
    void AddMonthly(const std::string& productId);
    void AcquireMonthlyCard(const std::shared_ptr<Vorlan::StoreProduct>& product, const std::shared_ptr<Chest>& chest,
                            const std::shared_ptr<const RewardDefinition>& reward);
    void RefreshActiveCardSpells();
    void CheckExpiry(const std::shared_ptr<MonthlyCard>& card);
    void UpdateCheckDelay(const MonthlyCard& card);
    const std::vector<std::shared_ptr<MonthlyCard>>& Cards() const { return m_monthlyCards.All(); }
    const SubscriptionDatabase* Database() const { return m_subDatabase.get(); }
    double CheckDelayRemaining() const { return m_checkDelayRemaining; }

    /// For tests: the table, as if it had been loaded.
    void UseDatabase(std::shared_ptr<const SubscriptionDatabase> database);

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "MonthlyCardManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double deltaTime) override;

private:
    bool Ready() const { return m_profileLoaded && m_dataLoaded; }

    bool m_profileLoaded = false;
    bool m_dataLoaded = false;
    StoredBenefits<MonthlyCard> m_monthlyCards;
    std::shared_ptr<const SubscriptionDatabase> m_subDatabase;
    std::unique_ptr<BenefitCaster> m_caster;
    double m_checkDelayRemaining = 0;
};

/// Watches one card for the store's prompts to renew it.
class WatchedCardManager : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    int DailyRewardsRemainingOfCard() const { return m_card ? m_card->DailyRewardsRemaining() : 0; }
    bool CanShowExpireUpsell() const;
    bool CanShowDaysLeftUpsell() const;
    bool DaysLeftUpsellReady() const { return m_daysLeftUpsellReady; }
    bool ExpireUpsellReady() const { return m_expireUpsellReady; }
    void SetDaysLeftUpsellReady(bool ready);
    void SetExpireUpsellReady(bool ready);
    const std::shared_ptr<MonthlyCard>& Card() const { return m_card; }

    void Initialise() override;
    void Shutdown() override;
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

protected:
    WatchedCardManager(std::string_view cardId, std::string_view daysLeftKey, std::string_view expireKey)
        : m_cardId(cardId), m_daysLeftKey(daysLeftKey), m_expireKey(expireKey) {}
    virtual void OnCardChanged(bool active);

    std::string_view m_cardId;
    std::string_view m_daysLeftKey;
    std::string_view m_expireKey;
    bool m_daysLeftUpsellReady = false;
    bool m_expireUpsellReady = false;
    std::shared_ptr<MonthlyCard> m_card;
};

/// The gem card "MonthlyCard": its prompts, and whether the player holds it, for the player's group in analytics.
class MonthlyGemCardManager final : public WatchedCardManager {
public:
    static constexpr std::string_view MonthlyCardID = "MonthlyCard";

    MonthlyGemCardManager()
        : WatchedCardManager(MonthlyCardID, "MonthlyGemCardManager.DaysLeftUpsellIsReady",
                             "MonthlyGemCardManager.ExpireUpsellIsReady") {}

    bool DaysHaveBeenCollected() const { return m_daysHaveBeenCollected; }
    void SetDaysHaveBeenCollected(bool collected) { m_daysHaveBeenCollected = collected; }

    /// When a chest sequence ends: reminds of the last days of a card whose days were collected.
    static void ShowDaysLeftUpsell();
    /// The gem card's days still to come; 0 without the card.
    static int DailyRewardsRemaining();
    /// Whether the billing service priced any monthly card.
    static bool PricingAvailable();

    std::string Id() const override { return "MonthlyGemCardManager"; }

private:
    void OnCardChanged(bool active) override;

    bool m_daysHaveBeenCollected = false;
};

/// The investment card "MonthlyInvestmentPlan": its prompts.
class MonthlyInvestmentManager final : public WatchedCardManager {
public:
    static constexpr std::string_view MonthlyCardID = "MonthlyInvestmentPlan";

    MonthlyInvestmentManager()
        : WatchedCardManager(MonthlyCardID, "MonthlyInvestmentManager.DaysLeftUpsellIsReady",
                             "MonthlyInvestmentManager.ExpireUpsellIsReady") {}

    std::string Id() const override { return "MonthlyInvestmentManager"; }
};

} // namespace vusk::game
