/*
 * Binds the parts of an offer event's definition to the field names under which the engine's type
 * system knows them, and copies one definition into another. Each part describes its own fields,
 * and the outer Describe joins the parts under the definition. Load makes new objects for the
 * parts, so the two definitions do not share them afterwards.
 */
#include "game/offers/LimitedTimeOfferDefinition.h"

namespace vusk::game {

using Definition = LimitedTimeOfferDefinition;

// These names differ from the JSON keys that LimitedTimeOffer writes, eventLength against
// EventLength for one. The two forms are separate, so a rename in one does not carry over to the
// other.
void Definition::EventInfo::Describe(engine::Type<EventInfo>& type) {
    type.Field("eventLength", &EventInfo::EventLength)
        .Field("versionMin", &EventInfo::VersionMin)
        .Field("versionMax", &EventInfo::VersionMax)
        .Field("rewardType", &EventInfo::RewardType)
        .Field("rewardId", &EventInfo::RewardID)
        .Field("headerKey", &EventInfo::EventHeaderKey)
        .Field("popupId", &EventInfo::PopupID)
        .Field("storeSectionId", &EventInfo::StoreSectionID)
        .Field("iconId", &EventInfo::IconID);
}

// Some names repeat those of EventInfo, such as popupId, but belong to this type's own
// description. LTOPopupControlller takes the bundle's popup before the event's.
void Definition::BundleData::Describe(engine::Type<BundleData>& type) {
    type.Field("isUsed", &BundleData::IsUsed)
        .Field("chestId", &BundleData::ChestID)
        .Field("headerKey", &BundleData::BundleHeaderKey)
        .Field("popupId", &BundleData::PopupID)
        .Field("storeSectionId", &BundleData::StoreSectionID)
        .Field("iconId", &BundleData::IconID);
}

void Definition::BundleCollection::Describe(engine::Type<BundleCollection>& type) {
    type.Field("repeatType", &BundleCollection::RepeatType).Field("bundles", &BundleCollection::Bundles);
}

void Definition::RewardTierData::Describe(engine::Type<RewardTierData>& type) {
    type.Field("tier", &RewardTierData::TopEmployeeTier)
        .Field("hasEventCard", &RewardTierData::HasEventCard)
        .Field("minDuplicates", &RewardTierData::MinDuplicates)
        .Field("maxDuplicates", &RewardTierData::MaxDuplicates);
}

void Definition::LeaderboardData::Describe(engine::Type<LeaderboardData>& type) {
    type.Field("isUsed", &LeaderboardData::IsUsed).Field("rewardTiers", &LeaderboardData::RewardTiers);
}

void Definition::FomoData::Describe(engine::Type<FomoData>& type) {
    type.Field("overrideType", &FomoData::OverrideType)
        .Field("commonType", &FomoData::CommonCardType)
        .Field("rareType", &FomoData::RareCardType)
        .Field("epicType", &FomoData::EpicCardType)
        .Field("commonId", &FomoData::CommonCardID)
        .Field("rareId", &FomoData::RareCardID)
        .Field("epicId", &FomoData::EpicCardID);
}

void Definition::Describe(engine::Type<Definition>& type) {
    type.Field("eventId", &Definition::m_eventID)
        .Field("event", &Definition::m_eventData)
        .Field("bundles", &Definition::m_bundles)
        .Field("showFrequency", &Definition::m_showFrequency)
        .Field("leaderboards", &Definition::m_leaderboards)
        .Field("fomoDailyOverrides", &Definition::m_fomoDailyOverrides);
}

Definition Definition::Default() {
    return Definition();
}

// The source has to be another object, because the lists here are cleared before the source's are
// read.
void Definition::Load(const Definition& source) {
    m_eventID = source.m_eventID;
    // The event data is never null after a load: a source without any yields a default EventInfo.
    m_eventData = std::make_shared<EventInfo>(source.m_eventData ? *source.m_eventData : EventInfo());
    m_bundles.RepeatType = source.m_bundles.RepeatType;
    m_bundles.Bundles.clear();
    for (const auto& bundle : source.m_bundles.Bundles) {
        // A null entry is copied as null rather than skipped, so every bundle keeps its position
        // in the list. The leaderboards and daily overrides below follow the same rule.
        m_bundles.Bundles.push_back(bundle ? std::make_shared<BundleData>(*bundle) : nullptr);
    }
    m_showFrequency = source.m_showFrequency;
    m_leaderboards.clear();
    for (const auto& leaderboard : source.m_leaderboards) {
        m_leaderboards.push_back(leaderboard ? std::make_shared<LeaderboardData>(*leaderboard) : nullptr);
    }
    m_fomoDailyOverrides.clear();
    for (const auto& fomo : source.m_fomoDailyOverrides) {
        m_fomoDailyOverrides.push_back(fomo ? std::make_shared<FomoData>(*fomo) : nullptr);
    }
}

} // namespace vusk::game
