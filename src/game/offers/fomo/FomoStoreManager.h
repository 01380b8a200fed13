#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/JsonValue.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/offers/LimitedTimeOfferFactory.h"
#include "game/offers/fomo/FomoDefinitions.h"
#include "game/offers/fomo/FomoRandom.h"
#include "game/profile/IProfileDelegate.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class ICollectableManager;

namespace AppServer {
class Request;
}

/// One slot of the daily store: what it sells, and how often it was bought since the offers changed.
struct FomoOffer {
    int PurchaseCount = 0;
    FomoOfferType Type = FomoOfferType::None;
    std::string Id;
    std::shared_ptr<ICollectable> Collectable;

    bool IsInitialised() const { return Type != FomoOfferType::None; }
    void Clear() { *this = FomoOffer(); }
};

/// The daily store: three collectables, a common, a rare and an epic one, sold for raid keys at a price that rises
/// with each purchase. The game server hands out a seed and an end time; the offers follow from the seed, the day of
/// the week and that day's row of the cycle table, and stay until a reply brings another seed.
class FomoStoreManager final : public engine::Component,
                               public IInitialised,
                               public IProfileDelegate,
                               public IDataLoadable,
                               public IUpdatable {
public:
    static constexpr int OFFER_COUNT = 3;
    static constexpr std::string_view PROFILE_KEY = "FOMO";

    /// A candidate for one slot while new offers are made.
    struct FomoOfferMetaData {
        std::string Id;
        bool IsBoolean = false;
        FomoOfferType Type = FomoOfferType::None;
        int Weight = 1;
        game::Rarity Rarity = game::Rarity::None;
        std::shared_ptr<ICollectable> Collectable;
    };

    const std::array<FomoOffer, OFFER_COUNT>& Offers() const { return m_offers; }
    std::int64_t Seed() const { return m_seed; }
    std::int64_t ResetTimestamp() const { return m_resetTimestamp; }
    /// Seconds until the offers end by the server's clock; never below 0.
    double TimeRemaining() const;
    bool IsTimerActive() const { return TimeRemaining() > 0; }
    /// False shows the new-offers badge.
    bool HasSeenNewOffers() const { return m_hasSeenNewOffers; }
    const game::FomoValues& FomoValues() const { return m_fomoValues; }

    /// Reads the store's seed from any game-server reply that carries one.
    void ProcessStoreResponse(const AppServer::Request& request);
    void ProcessStoreResponse(const JsonObject& response);

    /// Buys one unit of a slot for raid keys; the override, when there is one, replaces what the slot sells.
    bool PurchaseOffer(FomoOffer& offer, const LimitedTimeOfferFactory::FomoRewardOverride* offerOverride);
    /// Opens the confirmation of a purchase of one slot.
    engine::Routine OpenPurchaseConfirmation(int offerIndex,
                                             std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride);
    void MarkNewOffersAsSeen();
    /// Asks the server for a new seed, with the screen darkened. While one request waits, another is not sent. Once
    /// the player has put the request-failed question away, the next requests go without it, until one gets through
    /// or AskAgainOnFailedReset.
    void ForceResetOffers();
    bool IsResetting() const { return m_reset.IsRunning(); }
    /// The store is shown anew: a failed request may ask the player again.
    void AskAgainOnFailedReset() { m_resetDeclined = false; }

    int GetPriceForOffer(const FomoOffer& offer) const;
    int GetMaxStockForOffer(const FomoOffer& offer) const;
    int GetRarityCostForRarity(game::Rarity rarity) const;
    int GetMaxStockForRarity(game::Rarity rarity) const;
    std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> GetFomoRewardOverrides() const;
    ICollectableManager* GetColletableManagerFromType(FomoOfferType type) const;
    std::shared_ptr<ICollectable> GetColletableFromId(FomoOfferType type, std::string_view id) const;

    void DebugResetOffers() {
        m_resetDeclined = false;
        ForceResetOffers();
    }
    void DebugSetDayOfWeek(bool useDebugDay, DayOfWeek day);
    void DebugResetNewBadge();

    /// For tests and tools: the tables and the collections to choose from.
    void UseTables(std::shared_ptr<const FomoCycleDatabase> cycle, game::FomoValues values);
    void UseCollectableManager(FomoOfferType type, ICollectableManager* manager);
    const std::vector<std::string>& SeenList(FomoOfferType type, game::Rarity rarity) const;

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "FomoStoreManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void UpdateTime(double deltaTime) override;
    void AddTime(double /*deltaTime*/) override {}

    Event<> ItemPurchased;
    Event<> NewBadgeCleared;
    Event<> NewOffersGenerated;

private:
    using Key = std::pair<FomoOfferType, game::Rarity>;

    void GenerateNewOffers(std::int64_t seed, std::int64_t endTimestamp);
    std::optional<FomoOfferMetaData> GetOfferMetaDataForSlot(const FomoCycleDefinition& day, game::Rarity rarity);
    std::shared_ptr<ICollectable> FindCollectableForOfferMetaData(ICollectableManager* manager,
                                                                  const FomoOfferMetaData& candidate,
                                                                  const std::vector<FomoOfferMetaData>& earlier,
                                                                  bool canHaveOffersFromYesterday,
                                                                  bool canHaveOffersFromSameCycle);
    int CountChoosable(FomoOfferType type, game::Rarity rarity) const;
    engine::Routine ResetRoutine();
    void ApplyPendingReply();
    void QueueSave();

    std::int64_t m_seed = 0;
    std::int64_t m_resetTimestamp = 0;
    bool m_hasSeenNewOffers = false;
    std::array<FomoOffer, OFFER_COUNT> m_offers;
    std::map<FomoOfferType, ICollectableManager*> m_managers;
    std::shared_ptr<const FomoCycleDatabase> m_fomoCycleDatabase;
    game::FomoValues m_fomoValues;
    FomoRandom m_random;
    std::optional<DayOfWeek> m_debugDayOfWeek;
    std::map<Key, std::vector<std::string>> m_seen;
    std::map<Key, std::string> m_lastSeen;
    engine::RoutineHandle m_reset;
    /// A failed request asked the player, who did not retry it.
    bool m_resetDeclined = false;
    bool m_profileLoaded = false;
    /// The clock moves only once the game is there to be seen.
    bool m_gameRunning = false;
    /// A reply's seed and end time that came before the tables or the stored offers.
    std::optional<std::pair<std::int64_t, std::int64_t>> m_pendingReply;
};

} // namespace vusk::game
