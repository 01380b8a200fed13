#pragma once

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferFactory.h"
#include "game/offers/OfferVisualCollection.h"
#include "game/offers/views/LimitedTimeOfferPopup.h"
#include "game/profile/IProfileDelegate.h"
#include "game/ui/PopupType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class IInboxMessage;
class LTOPopupControlller;
struct TopEmployeeEvent;

/// The front of the offers that last for a while. The server announces each with an inbox offer message that names an
/// offer event and a product; this keeps the current messages in three look-ups, remembers which events were bought
/// and at which purchase option, makes the game's own first-time and pet offers, decides when offer popups are queued
/// and shown, and answers what the store, the purchase flow, the tournaments and the daily store ask about offers.
/// The offers themselves are built on request by the factory, and the popups queued and shown by the controller.
class LimitedTimeOfferManager final : public engine::Component,
                                      public IInitialised,
                                      public IDataLoadable,
                                      public IProfileDelegate {
public:
    using OfferRef = std::shared_ptr<const LimitedTimeOffer>;
    using Origin = LimitedTimeOfferPopup::Origin;

    static constexpr std::string_view CATEGORY_LTO = "LimitedTimeOfferEvent";
    static constexpr std::string_view CATEGORY_OFFER = "LimitedOffer";
    static constexpr std::string_view PROPERTIES_DISPLAY_FREQUENCY = "display_frequency";
    static constexpr std::string_view FTO_PRODUCT_ID = "StarterPack";
    static constexpr std::string_view FTO_EVENT_ID = "FirstTimeOffer";
    static constexpr std::string_view LOYALTYPACK_EVENT_ID = "LoyaltyPack";
    static constexpr std::string_view PET_PRODUCT_ID = "PetPigOffer";
    static constexpr std::string_view PET_EVENT_ID = "PetEvent";
    static constexpr std::string_view PURCHASES_KEY = "vusk:lto_pp";
    static constexpr std::string_view VISUALS_DATA_FILE = "Data/OfferVisualCollection";

    /// One bought offer event: the purchase option bought last, and the message it was first bought under.
    struct PurchaseInfo {
        int LastPurchasedBundleIndex = 0;
        std::string EventID;
        std::string ProductID;
        std::string GUID;
    };

    static void Describe(engine::Type<LimitedTimeOfferManager>& type);

    /// Raised after each refresh of the messages once the catalogue is in.
    Event<> OnOffersUpdated;

    bool OfferPopupQueued() const;
    const std::shared_ptr<LimitedTimeOfferDatabase>& Database() const { return m_ltoDatabase; }
    const OrderedMap<std::string, std::string>& ProductIDToEventID() const { return m_productIDToEventID; }
    const OrderedMap<std::string, std::string>& EventIDToProductID() const { return m_eventIDToProductID; }
    const OrderedMap<std::string, std::shared_ptr<IInboxMessage>>& EventIDToInboxMessages() const {
        return m_eventToInboxMessage;
    }
    const std::vector<PurchaseInfo>& EventPurchasedInfos() const { return m_eventPurchasedInfos; }
    /// The event that sells a product now, or nothing.
    std::optional<std::string> ProductIDToEventID(std::string_view productId) const;
    /// The templates of popups, icons and store items by identifier.
    const std::shared_ptr<const OfferVisualCollection>& VisualCollection() const { return m_visuals; }
    LimitedTimeOfferFactory* Factory() const { return m_ltoFactory.Get(); }
    LTOPopupControlller* PopupController() const { return m_popupController.Get(); }

    const std::vector<OfferRef>& GetTodaysOffers();
    OfferRef GetOfferByProductID(const std::string& productId) const;
    OfferRef GetOfferByEventID(const std::string& eventID, int daysPast = -1) const;
    std::vector<OfferRef> GetOffersByEventID(const std::vector<std::string>& eventIDs) const;
    std::vector<OfferRef> GetOffersForLeaderboard(const TopEmployeeEvent& lbEvent);
    OfferRef GetMostRecentOffer();
    std::shared_ptr<const LimitedTimeOffer::LeaderboardReward> GetLeaderboardReward(const std::string& eventID,
                                                                                    int leaderboardIndex) const;
    std::vector<std::shared_ptr<const LimitedTimeOffer::LeaderboardReward>> GetCurrentLeaderboardRewards() const;
    std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> GetFomoRewardOverrides();
    std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> GetFomoRewardOverride(const std::string& eventID);
    std::shared_ptr<const LimitedTimeOfferDefinition::BundleData>
    GetBundleData(const std::string& productID, const std::string& bundleName, const std::string* eventID) const;
    std::optional<LimitedTimeOfferFactory::EventBundleData>
    GetEventBundleData(const Vorlan::StoreProduct& product) const;
    int GetBaseBundleTier(const Vorlan::StoreProduct& product) const;
    const PurchaseInfo* GetEventPurchasedInfo(std::string_view eventID) const;
    bool DoesLocalOfferAlreadyExist(const std::string& productId) const {
        return m_productIDToEventID.contains(productId);
    }
    bool IsFirstTimeOfferExpired() const { return !DoesLocalOfferAlreadyExist(std::string(FTO_PRODUCT_ID)); }
    /// The chest of the purchase option the player would get now; none when no bundle applies.
    std::optional<std::string> GetChestID(const LimitedTimeOffer& offer, const Vorlan::StoreProduct* product) const;
    /// The icon row shows offers only where the edition allows them, and but the first-time offer only once the
    /// store has opened.
    bool ShouldShowIcon(const LimitedTimeOffer& offer) const;

    void CatalogueUpdated();
    void RefreshCachedMessages();
    void RefreshCurrentOffers();
    void MarkOfferWithProductIdAsPurchased(const std::string& productId, const std::string& bundleName);
    void ShowOfferPopupForProductID(const std::string& productId, Origin origin);
    void ShowMostRecentOffer(Origin origin);
    void ActivateFirstTimeOffer();
    void ActivatePetOffer();
    void SectionExited(PopupType popupType);
    engine::Routine DisplayLimitedTimeOfferPopupsRoutine(Origin originOverride);

    int DEBUG_GetOfferLeaderboardIndex(const std::string& eventID) const;
    void DEBUG_ShowOffer(const std::string& eventID, int lastPurchaseBundleIndex, int daysPast, Origin origin);
    void DEBUG_SetFTOTimeLeft(double timeLeft);
    void DEBUG_SetResetPurchaseIndex();
    void DEBUG_ForceShopOffers();

    /// For tests and tools: the offer tables in place of the game data's.
    void UseDatabase(std::shared_ptr<LimitedTimeOfferDatabase> database) { m_ltoDatabase = std::move(database); }

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "LimitedTimeOfferManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

private:
    void ActivateClientOffer(std::string_view productId, std::string_view eventId, bool neverEnds);
    void QueueSave();

    engine::Ref<LimitedTimeOfferFactory> m_ltoFactory;
    engine::Ref<LTOPopupControlller> m_popupController;
    std::shared_ptr<LimitedTimeOfferDatabase> m_ltoDatabase;
    std::shared_ptr<const OfferVisualCollection> m_visuals;
    OrderedMap<std::string, std::string> m_productIDToEventID;
    OrderedMap<std::string, std::string> m_eventIDToProductID;
    OrderedMap<std::string, std::shared_ptr<IInboxMessage>> m_eventToInboxMessage;
    std::vector<PurchaseInfo> m_eventPurchasedInfos;
    bool m_catalogueLoaded = false;
    bool m_queuePopupsDefered = false;
    bool m_initialised = false;
};

} // namespace vusk::game
