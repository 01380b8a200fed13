#pragma once

#include "base/Enum.h"
#include "engine/content/Type.h"
#include "game/app/data/Database.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/offers/Versions.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// When an offer's popup comes up by itself, for one day of the offer.
VUSK_ENUM(PopupDisplayFrequency, Never = 0, FirstSessionOfDay = 1, FirstEventSession = 2, EverySession = 3);
/// Which purchase option an offer sells next, after the player bought one.
VUSK_ENUM(BundleRepeatType, Repeat = 0, Ladder = 1, Once = 2, LadderReset = 3);
/// How an offer changes the daily store's slots.
VUSK_ENUM(FomoOverrideType, Normal = 0, AutoOverride = 1, ManualOverride = 2);

/// One offer event of the game data: how long it lasts and for which versions, the collectable it features, its looks,
/// one bundle row per purchase option of its product, its popup rule for each day, what it adds to the tournaments'
/// prizes in each tournament period and what it puts into the daily store on each day. Lists indexed by day or
/// period use their last row past their end; an empty list means never, nothing and none.
class LimitedTimeOfferDefinition final : public DatabaseDefinition {
public:
    struct EventInfo {
        static void Describe(engine::Type<EventInfo>& type);
        /// Days.
        int EventLength = 0;
        Versions VersionMin = Versions::ALL;
        Versions VersionMax = Versions::ALL;
        LimitedTimeOfferType RewardType = LimitedTimeOfferType::All;
        /// The featured collectable; empty for none.
        std::string RewardID;
        std::string EventHeaderKey;
        std::string PopupID;
        std::string StoreSectionID;
        std::string IconID;
    };

    struct BundleData {
        static void Describe(engine::Type<BundleData>& type);
        /// Whether the tier rules may choose it.
        bool IsUsed = true;
        std::string ChestID;
        /// Takes the featured collectable's name.
        std::string BundleHeaderKey;
        std::string PopupID;
        std::string StoreSectionID;
        std::string IconID;
    };

    struct BundleCollection {
        static void Describe(engine::Type<BundleCollection>& type);
        BundleRepeatType RepeatType = BundleRepeatType::Repeat;
        std::vector<std::shared_ptr<BundleData>> Bundles;
    };

    struct RewardTierData {
        static void Describe(engine::Type<RewardTierData>& type);
        int TopEmployeeTier = 0;
        /// Only tiers whose prize holds the offer's collectable count.
        bool HasEventCard = false;
        int MinDuplicates = 0;
        int MaxDuplicates = 0;
    };

    struct LeaderboardData {
        static void Describe(engine::Type<LeaderboardData>& type);
        bool IsUsed = false;
        std::vector<RewardTierData> RewardTiers;
    };

    struct FomoData {
        static void Describe(engine::Type<FomoData>& type);
        FomoOverrideType OverrideType = FomoOverrideType::Normal;
        LimitedTimeOfferType CommonCardType = LimitedTimeOfferType::All;
        LimitedTimeOfferType RareCardType = LimitedTimeOfferType::All;
        LimitedTimeOfferType EpicCardType = LimitedTimeOfferType::All;
        std::string CommonCardID;
        std::string RareCardID;
        std::string EpicCardID;
    };

    static void Describe(engine::Type<LimitedTimeOfferDefinition>& type);

    std::string ID() const override { return m_eventID; }
    const std::string& EventID() const { return m_eventID; }
    void SetEventID(std::string id) { m_eventID = std::move(id); }
    const std::shared_ptr<EventInfo>& EventData() const { return m_eventData; }
    void SetEventData(std::shared_ptr<EventInfo> data) { m_eventData = std::move(data); }
    const BundleCollection& Bundles() const { return m_bundles; }
    void SetBundles(BundleCollection bundles) { m_bundles = std::move(bundles); }
    const std::vector<PopupDisplayFrequency>& PopupDisplayFrequencies() const { return m_showFrequency; }
    void SetPopupDisplayFrequencies(std::vector<PopupDisplayFrequency> list) { m_showFrequency = std::move(list); }
    const std::vector<std::shared_ptr<LeaderboardData>>& Leaderboards() const { return m_leaderboards; }
    void SetLeaderboards(std::vector<std::shared_ptr<LeaderboardData>> list) { m_leaderboards = std::move(list); }
    const std::vector<std::shared_ptr<FomoData>>& FomoDailyOverrides() const { return m_fomoDailyOverrides; }
    void SetFomoDailyOverrides(std::vector<std::shared_ptr<FomoData>> list) { m_fomoDailyOverrides = std::move(list); }

    /// An empty definition.
    static LimitedTimeOfferDefinition Default();
    /// Makes this a deep copy of another, so that changing one leaves the other alone.
    void Load(const LimitedTimeOfferDefinition& source);

private:
    std::string m_eventID;
    std::shared_ptr<EventInfo> m_eventData = std::make_shared<EventInfo>();
    BundleCollection m_bundles;
    std::vector<PopupDisplayFrequency> m_showFrequency;
    std::vector<std::shared_ptr<LeaderboardData>> m_leaderboards;
    std::vector<std::shared_ptr<FomoData>> m_fomoDailyOverrides;
};

/// The offer events: the table of events with the table of other offers appended.
class LimitedTimeOfferDatabase final : public SerializableDatabase<LimitedTimeOfferDefinition> {
public:
    static constexpr std::string_view ResourcesDataFileForEvents = "Data/LimitedTimeOfferDatabase";
    static constexpr std::string_view ResourcesDataFileForNonEvents = "Data/LimitedTimeNonEventOfferDatabase";
};

} // namespace vusk::game
