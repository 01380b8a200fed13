#pragma once

#include "base/DateTime.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/offers/LimitedTimeOfferDefinition.h"

#include <memory>
#include <optional>
#include <string>

namespace vusk::game {

/// One live offer: a product sold for a while under an offer event, as the offer factory builds it from an inbox offer
/// message, the catalogue and the event's definition. It says which purchase option is offered today, until when,
/// whether the event was bought before, and which rows of the definition apply on this day. The definition's parts are
/// shared with the table, not copied.
class LimitedTimeOffer {
public:
    using EventInfo = LimitedTimeOfferDefinition::EventInfo;
    using Bundle = LimitedTimeOfferDefinition::BundleData;
    using Fomo = LimitedTimeOfferDefinition::FomoData;

    /// Whether the offer's event was bought, and which purchase option last; -1 when never.
    struct PurchaseState {
        PurchaseState() = default;
        PurchaseState(bool purchased, int lastPurchasedBundleIndex)
            : Purchased(purchased), LastPurchasedBundleIndex(lastPurchasedBundleIndex) {}
        bool Purchased = false;
        int LastPurchasedBundleIndex = -1;
    };

    /// The prizes of the current tournament period that carry the offer's collectable.
    struct LeaderboardReward {
        std::string RewardID;
        LimitedTimeOfferType RewardType = LimitedTimeOfferType::All;
        std::vector<LimitedTimeOfferDefinition::RewardTierData> RewardTierData;
    };

    LimitedTimeOffer() = default;

    LimitedTimeOffer& Load(std::string productId, std::string productCategory, std::string eventID, std::string guid,
                           DateTime endTime, bool consumable, int daysPast, std::optional<std::string> bundleName,
                           int leaderboardIndex, PurchaseState purchasedState, PopupDisplayFrequency displayFrequency,
                           std::shared_ptr<const EventInfo> eventData, std::shared_ptr<const Bundle> bundleData,
                           std::shared_ptr<const Fomo> fomoData,
                           std::shared_ptr<const LeaderboardReward> leaderboardData);
    /// An offer that only carries its event, for what a chest bought under it holds.
    LimitedTimeOffer& LoadForReward(std::string eventID, std::shared_ptr<const EventInfo> eventData, DateTime endTime);
    /// The same, for a purchase that is granted again later; its collectables are not tracked as the offer's.
    LimitedTimeOffer& LoadForRewardUntracked(std::string eventID, std::shared_ptr<const EventInfo> eventData);

    /// The JSON form; null when the text holds no object. It keeps no tournament data.
    static std::shared_ptr<LimitedTimeOffer> FromJson(std::string_view json);
    std::string ToJson() const;

    const std::string& ProductId() const { return m_productId; }
    const std::string& EventID() const { return m_eventID; }
    /// Names the inbox message that the offer came from.
    const std::string& GUID() const { return m_guid; }
    const std::string& ProductCategory() const { return m_productCategory; }
    DateTime EndTime() const { return m_endTime; }
    void SetEndTime(DateTime time);
    double EndTimeStamp() const { return m_endTimeStamp; }
    void SetEndTimeStamp(double stamp) { m_endTimeStamp = stamp; }
    const PurchaseState& PurchasedState() const { return m_purchasedState; }
    void SetPurchasedState(PurchaseState state) { m_purchasedState = state; }
    bool Consumable() const { return m_consumable; }
    /// 0 on the offer's first day.
    int DaysPast() const { return m_daysPast; }
    /// The purchase option offered now; none when no bundle applies.
    const std::optional<std::string>& BundleName() const { return m_bundleName; }
    /// Tournament periods begun since the offer began; -1 when none applies.
    int LeaderboardIndex() const { return m_leaderboardIndex; }
    PopupDisplayFrequency DisplayFrequency() const { return m_displayFrequency; }
    const std::shared_ptr<const EventInfo>& EventData() const { return m_eventData; }
    const std::shared_ptr<const Bundle>& BundleData() const { return m_bundleData; }
    const std::shared_ptr<const Fomo>& FomoData() const { return m_fomoData; }
    const std::shared_ptr<const LeaderboardReward>& LeaderboardData() const { return m_leaderboardData; }
    /// Whether what it gives is reported to economy tracking as the offer's.
    bool IsTracked() const { return m_isTracked; }

    /// The earliest date for an offer that never ends; else its end less the event's length.
    DateTime StartTime() const;
    /// By the server's clock; negative after the end.
    double SecondsRemaining() const;
    bool IsExpired() const;
    bool HasBeenPurchased() const { return m_purchasedState.Purchased; }
    bool IsFirstTimeOffer() const { return m_productId == "StarterPack"; }
    bool IsPetOffer() const { return m_productId == "PetPigOffer"; }
    bool HasTournamentRewards() const { return m_leaderboardData != nullptr; }

    /// The start date as the number yyMMdd, which trackers take as the version of the offer's funnel.
    int GetTrackingFunnelVersionOverride() const { return GetTrackingFunnelVersionOverride(StartTime()); }
    static int GetTrackingFunnelVersionOverride(DateTime eventDate);
    std::string GetCTAEventImpressionName() const {
        return GetCTAEventImpressionName(m_eventID, m_bundleName.value_or(""));
    }
    static std::string GetCTAEventImpressionName(std::string_view eventID, std::string_view bundleName);

    /// Ends the offer at once.
    void DisableOffer() { SetEndTime(DateTime::MinValue()); }
    void DebugSetEndTime(DateTime time) { SetEndTime(time); }

    std::string ToString() const;

private:
    std::string m_productId;
    std::string m_eventID;
    std::string m_guid;
    std::string m_productCategory;
    DateTime m_endTime;
    double m_endTimeStamp = 0;
    PurchaseState m_purchasedState;
    bool m_consumable = false;
    int m_daysPast = 0;
    std::optional<std::string> m_bundleName;
    int m_leaderboardIndex = -1;
    PopupDisplayFrequency m_displayFrequency = PopupDisplayFrequency::Never;
    std::shared_ptr<const EventInfo> m_eventData;
    std::shared_ptr<const Bundle> m_bundleData;
    std::shared_ptr<const Fomo> m_fomoData;
    std::shared_ptr<const LeaderboardReward> m_leaderboardData;
    bool m_isTracked = false;
};

/// The server's time as the offers judge it.
DateTime OfferServerNow();

} // namespace vusk::game
