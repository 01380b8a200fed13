#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/ICollectable.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/fomo/FomoDefinitions.h"
#include "game/profile/IProfileDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::Vorlan {
class StoreProduct;
struct Purchasing;
} // namespace vusk::Vorlan

namespace vusk::game {

class IInboxMessage;
class LimitedTimeOfferManager;
struct TopEmployeeEvent;

/// Builds the live offers on request from the offer messages that the manager keeps, the catalogue and the offer
/// definitions: which purchase option is offered now, on which day of the offer the player is, which popup rule and
/// daily-store override apply today, and which tournament period and prizes the offer belongs to. It keeps nothing
/// but the last list of today's offers, so every answer follows the current messages, purchases and time.
class LimitedTimeOfferFactory final : public engine::Component, public IProfileDelegate {
public:
    using LeaderboardReward = LimitedTimeOffer::LeaderboardReward;
    using OfferRef = std::shared_ptr<const LimitedTimeOffer>;

    /// Offers that end within this many minutes of a tournament's start do not count for it.
    static constexpr double LEADERBOARD_MIN_OVERLAP = 30;

    /// The purchase option chosen for a product now.
    struct EventBundleData {
        std::string BundleName;
        std::shared_ptr<const LimitedTimeOfferDefinition::BundleData> BundleData;
        const Vorlan::Purchasing* PurchaseData = nullptr;
    };

    /// An offer's replacement for the collectable of one daily store slot.
    struct FomoRewardOverride {
        FomoOfferType CollectableType = FomoOfferType::None;
        std::shared_ptr<ICollectable> Collectable;
        std::string CollectableId;
        std::shared_ptr<const LimitedTimeOffer> Offer;
    };

    /// The replacements that one offer makes, by rarity: 0 unused, then common, rare and epic.
    struct FomoRewardOverrides {
        std::vector<FomoRewardOverride> Overrides = std::vector<FomoRewardOverride>(4);
        std::shared_ptr<const LimitedTimeOffer> Offer;
        const FomoRewardOverride& Common() const { return Overrides[1]; }
        const FomoRewardOverride& Rare() const { return Overrides[2]; }
        const FomoRewardOverride& Epic() const { return Overrides[3]; }
    };

    void Initialize(LimitedTimeOfferManager* manager) { m_ltoManager = manager; }

    /// Rebuilt at each call; the same list object each time.
    const std::vector<OfferRef>& GetTodaysOffers();
    void RefreshTodaysMessagesCache();
    OfferRef GetOffer(const std::string& eventID, const std::string& productID, int daysPast,
                      int lastPurchasedBundleIndex = -1) const;
    OfferRef GetOfferByProductID(const std::string& productId) const;
    OfferRef GetOfferByEventID(const std::string& eventID, int daysPast) const;
    std::vector<OfferRef> GetOffersByEventID(const std::vector<std::string>& eventIDs) const;
    OfferRef GetMostRecentOffer();
    OfferRef CreateLimitedTimeOffer(const IInboxMessage& message, const Vorlan::StoreProduct& storeProduct,
                                    const std::string& productID, const std::string& eventID,
                                    int lastPurchasedBundleIndex, int leaderboardIndex, int bundleTier, int daysPast,
                                    std::shared_ptr<const LimitedTimeOfferDefinition> def) const;

    bool MeetsVersionRequirements(const LimitedTimeOfferDefinition& def) const;
    static int GetDaysPast(const IInboxMessage& message, const LimitedTimeOfferDefinition& def);
    static PopupDisplayFrequency GetDisplayFrequency(const LimitedTimeOfferDefinition& definition, int day);
    static std::shared_ptr<const LimitedTimeOfferDefinition::FomoData>
    GetFomoData(int index, const LimitedTimeOfferDefinition& definition);
    static std::shared_ptr<const LimitedTimeOfferDefinition::BundleData>
    GetBundleData(int index, const LimitedTimeOfferDefinition& definition);
    static LimitedTimeOffer::PurchaseState GetPurchasedState(int lastPurchasedBundleIndex) {
        return {lastPurchasedBundleIndex >= 0, lastPurchasedBundleIndex};
    }

    std::optional<EventBundleData> GetEventBundleData(const Vorlan::StoreProduct& product, int bundleTier,
                                                      std::shared_ptr<const LimitedTimeOfferDefinition> def) const;
    int GetBundleTier(const Vorlan::StoreProduct& product, const LimitedTimeOfferDefinition& def) const;
    int GetBundleTier(const Vorlan::StoreProduct& product, const LimitedTimeOfferDefinition& def,
                      int lastPurchasedIndex) const;
    int GetBundleFromAverageSpendings(const Vorlan::StoreProduct& product, const LimitedTimeOfferDefinition& def) const;
    int GetBundleLadderTier(const Vorlan::StoreProduct& product, const LimitedTimeOfferDefinition& def,
                            int lastPurchasedBundleIndex) const;
    int GetBundleOnceTier(const Vorlan::StoreProduct& product, const LimitedTimeOfferDefinition& def) const;
    static int GetNextBundleTier(const LimitedTimeOfferDefinition& def, int lastPurchasedBundleIndex);
    int GetBaseBundleTier(const Vorlan::StoreProduct& product) const;
    int GetBundleDataIndex(const std::string& productID, const std::string& bundleName) const;
    std::shared_ptr<const LimitedTimeOfferDefinition::BundleData>
    GetBundleData(const std::string& productID, const std::string& bundleName, const std::string* eventID) const;

    /// A tournament that ends Monday to Thursday is a weekday one, of three days; the others last four.
    static bool IsWeekdayEvent(const TopEmployeeEvent& lbEvent);
    static DateTime SubtractTime(DateTime time, bool isWeekDayEvent);
    int GetLeaderboardIndex(const LimitedTimeOfferDefinition& definition, const IInboxMessage& message) const;
    std::vector<OfferRef> GetOffersForLeaderboard(const TopEmployeeEvent& lbEvent);
    std::shared_ptr<const LeaderboardReward> GetLeaderboardReward(const std::string& eventID,
                                                                  int leaderboardIndex) const;
    /// Only the tiers whose prize holds the offer's collectable.
    static void PopulateLeaderboardRewardTiers(std::vector<LimitedTimeOfferDefinition::RewardTierData>& list,
                                               const LimitedTimeOfferDefinition::LeaderboardData& leaderboard);
    std::vector<std::shared_ptr<const LeaderboardReward>> GetCurrentLeaderboardRewards() const;
    /// For debug tools: the event's offer as if the given option had been bought last and the given day were current.
    OfferRef DEBUG_GetOffer(const std::string& eventID, int lastPurchasedBundleIndex, int daysPast) const;
    std::optional<FomoRewardOverrides> GetFomoRewardOverrides(const std::vector<OfferRef>& offers) const;

    /// For tests: the average spend per purchase that the tier rule compares prices with, in place of the player's.
    void UseAverageSpendings(std::optional<double> average) { m_averageOverride = average; }
    /// For tests: the tournament that counts, in place of the tournament manager's.
    void UseCurrentTournament(std::shared_ptr<const TopEmployeeEvent> tournament) {
        m_tournamentOverride = std::move(tournament);
        m_hasTournamentOverride = true;
    }

    std::string Id() const override { return "LimitedTimeOfferFactory"; }
    void SaveProfile() override {}
    void LoadProfile() override {}
    void PostLoadProfile() override {}

private:
    std::shared_ptr<const TopEmployeeEvent> CurrentTournament() const;
    double AverageSpendings() const;

    LimitedTimeOfferManager* m_ltoManager = nullptr;
    std::vector<OfferRef> m_cachedMessages;
    std::optional<double> m_averageOverride;
    std::shared_ptr<const TopEmployeeEvent> m_tournamentOverride;
    bool m_hasTournamentOverride = false;
};

} // namespace vusk::game
