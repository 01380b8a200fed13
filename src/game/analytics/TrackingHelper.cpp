/*
 * Fills analytics events with the player's state at the moment of sending, and keeps the counters
 * behind some of those attributes. AddOveralls gathers the common block from several managers and
 * from TrackingStorage, with a fallback or no attribute where a manager is absent. Counters are
 * read, changed and written back through TrackingStorage, where a change stays in memory until a
 * flush. For progress, IsRepeatProgressEventAndThisMatters has to be asked before
 * StoreProgressEvent, which replaces the stored value without comparing.
 */
#include "game/analytics/TrackingHelper.h"

#include "game/analytics/KeyCache.h"
#include "game/analytics/SessionTracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/Raid.h"
#include "vorlan/analytics/AppsFlyerManager.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game {

using Vorlan::AnalyticEvent;
using OverallValue = TrackingStorage::OverallValue;

namespace {

// Sent when there is no conversion data at all, while NONE stands for data that lacks the entry,
// so the two cases stay apart in the events.
constexpr const char* UNKNOWN = "Unknown";
constexpr const char* NONE = "None";

// The struct gives the cache a type of its own for engine::Global. The cache lives there because
// GetRaidEnvironmentSubKey hands out references to its strings.
KeyCache<int, int>& RaidEnvironmentSubKeys() {
    struct SubKeys {
        KeyCache<int, int> m_raidEnvSubKey{"", "."};
    };
    return engine::Global<SubKeys>().m_raidEnvSubKey;
}

// An entry that is missing or holds something other than text gives "None"; a campaign stored as
// the number 42, for example, is not converted.
std::string ConversionEntry(const JsonObject& data, std::string_view name) {
    const auto found = data.find(std::string(name));
    if (found == data.end()) {
        return NONE;
    }
    const std::optional<std::string> text =
        std::holds_alternative<std::string>(found->second.GetData()) ? found->second.AsString() : std::nullopt;
    return text ? *text : NONE;
}

const char* ProgressKey(Tracking::ProgressionType type) {
    switch (type) {
    case Tracking::ProgressionType::Environments: return TrackingStorage::ENVIRONMENT_PROGRESS_KEY;
    case Tracking::ProgressionType::Rooms: return TrackingStorage::ROOM_PROGRESS_KEY;
    default: return nullptr;
    }
}

} // namespace

// Missing managers give 0 for counts and LifetimeStats::UNKNOWN for ranks and tiers, so these
// attributes are in the event either way.
void TrackingHelper::AddOveralls(AnalyticEvent& e) {
    const auto stats = ManagerCollection::Get<LifetimeStats>();
    const SessionTracking* sessions = SessionTracking::Exists() ? SessionTracking::Instance().Get() : nullptr;
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    const auto factions = FactionsManager::Instance();

    e.AddInt("ov:LevelEnds", TrackingStorage::GetInt(OverallValue::LevelEnds))
        .AddInt("ov:LevelStarts", TrackingStorage::GetInt(OverallValue::LevelStarts))
        .AddInt("ov:PurchaseCount", TrackingStorage::GetInt(OverallValue::PurchaseCount))
        .AddFloat("ov:PurchaseAmount", TrackingStorage::GetFloat(OverallValue::PurchaseAmount, 0))
        .AddInt("ov:RozoruRadiRuns", TrackingStorage::GetInt(OverallValue::RozoruRadiRuns))
        .AddInt("ov:PlayerProgress", stats ? static_cast<int>(stats->LifetimePrestiges()) : 0)
        .AddInt("ov:WorldProgress", stats ? stats->HighestRoomIndex() : 0)
        .AddInt("ov:BestOnlineRank", stats ? stats->LifetimeHighestOnlineRank() : LifetimeStats::UNKNOWN)
        .AddInt("ov:BestOnlineTier", stats ? stats->LifetimeHighestOnlineTier() : LifetimeStats::UNKNOWN)
        .AddInt("ov:IVIsCompleted", stats ? static_cast<int>(stats->LifetimeIVICompletions()) : 0)
        .AddInt("ov:PlayTime", sessions ? static_cast<int>(sessions->SecondsPlayedSinceFirstBoot()) : 0)
        .AddInt("ov:Sessions", sessions ? sessions->SessionCount() : 0)
        .AddInt("ov:ActiveDays", sessions ? sessions->DaysActive() : 0)
        .AddInt("OnlineRank", tournaments ? tournaments->UserScore().rank : LifetimeStats::UNKNOWN)
        .AddString("Faction", GetFactionNames(factions ? factions->GetFaction() : Faction::Null))
        .AddInt("OnlineTier", tournaments ? tournaments->UserScore().Tier : LifetimeStats::UNKNOWN);
    if (sessions) {
        // The hour of a twelve-hour clock, as the reports have always had it.
        e.AddString("ov:Cohort", sessions->Cohort().ToString("yyyy-MM-dd hh:mm:ss", Culture::Device()));
    }
    AddUserId(e);
    AddAdvertisingID(e);
    if (const std::string currency = TrackingStorage::GetString(OverallValue::PurchaseCurrency); !currency.empty()) {
        e.AddString("ov:PurchaseCurrency", currency);
    }
    AddAppsflyerConversionData(e);
}

void TrackingHelper::AddUserId(AnalyticEvent& e) {
    if (!Tracking::Exists()) {
        return;
    }
    const Vorlan::Tessix::IOnlineServiceManager* services = Vorlan::Tessix::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Vorlan::Tessix::Services::UserService>() : nullptr;
    if (users && users->CurrentUser()) {
        e.AddString("TessixID", std::to_string(users->CurrentUser()->TessixID()));
    }
}

void TrackingHelper::AddAdvertisingID(AnalyticEvent& e) {
    if (!Tracking::Exists()) {
        return;
    }
    const platform::DeviceParameters& device = Vorlan::Parameters::Device();
    // The device also supplies the attribute's name, by the type of its advertising id. With
    // tracking turned off the text "null" goes into the event in place of the id.
    e.AddString(device.advertisingIdType, device.isAdvertisingTrackingEnabled ? device.advertisingId : "null");
}

void TrackingHelper::AddAppsflyerConversionData(AnalyticEvent& e) {
    if (Vorlan::AppsFlyerManager::Exists() && Vorlan::AppsFlyerManager::Instance()->HasConversionData()) {
        const JsonObject& data = *Vorlan::AppsFlyerManager::Instance()->ConversionData();
        e.AddString("AdNetworkPublisherID", ConversionEntry(data, "af_siteid"))
            .AddString("AdCampaign", ConversionEntry(data, "campaign"))
            .AddString("MediaSource", ConversionEntry(data, "media_source"));
        return;
    }
    e.AddString("AdNetworkPublisherID", UNKNOWN).AddString("AdCampaign", UNKNOWN).AddString("MediaSource", UNKNOWN);
}

void TrackingHelper::AddPlayTime(AnalyticEvent& e) {
    if (Tracking::Exists() && SessionTracking::Exists()) {
        e.AddInt("PlayTime", static_cast<int>(SessionTracking::Instance()->SecondsSinceSessionStart()));
    }
}

std::string_view TrackingHelper::RaidTypeName(const Raid& raid) {
    // A raid can be both PvP and PvE, so this test must come first; below the other, such a raid
    // would be named "PVP".
    if (raid.IsPvP() && raid.IsPvE()) {
        return "RozoruRadi";
    }
    return raid.IsPvP() ? "PVP" : "AI";
}

void TrackingHelper::AddRaidType(AnalyticEvent& e, const Raid& raid) {
    e.AddString("Mode", RaidTypeName(raid));
}

// The table follows the enum's numbers, and a number outside it gives the first name: 3 gives
// "VadizeZove", 4 gives "None". A negative number turns into a huge index in the cast and ends the
// same way.
const char* TrackingHelper::GetFactionNames(Faction faction) {
    const auto index = static_cast<std::size_t>(faction);
    return index < FACTION_NAMES.size() ? FACTION_NAMES[index] : FACTION_NAMES[0];
}

// The flush writes all cached values, so purchase changes that still wait in memory go out with
// it.
void TrackingHelper::IncrementCounter(OverallValue type) {
    TrackingStorage::SetInt(type, TrackingStorage::GetInt(type) + 1);
    TrackingStorage::Flush();
}

// Later reads in this run see the new count, but it is lost if the run ends before the next flush.
void TrackingHelper::IncrementPurchaseCount() {
    TrackingStorage::SetInt(OverallValue::PurchaseCount, TrackingStorage::GetInt(OverallValue::PurchaseCount) + 1);
}

void TrackingHelper::IncrementPurchaseAmount(float amount) {
    TrackingStorage::SetFloat(OverallValue::PurchaseAmount,
                              TrackingStorage::GetFloat(OverallValue::PurchaseAmount, 0) + amount);
}

void TrackingHelper::SetPurchaseCurrency(std::string_view currencyCode) {
    TrackingStorage::SetString(OverallValue::PurchaseCurrency, currencyCode);
}

const std::string& TrackingHelper::GetRaidEnvironmentSubKey(int index, bool isPvp) {
    return RaidEnvironmentSubKeys().GetKey(index, isPvp ? 1 : 0);
}

// The mode is IsPvP alone, so a raid that is both PvP and PvE counts with the PvP ones of its
// environment.
void TrackingHelper::IncrementOvRaidStartsThisEnvironment(const Raid& raid) {
    const std::string& subKey = GetRaidEnvironmentSubKey(raid.EnvironmentIndex(), raid.IsPvP());
    TrackingStorage::SetInt(OverallValue::RaidStartsThisEnvironment, subKey,
                            TrackingStorage::GetInt(OverallValue::RaidStartsThisEnvironment, subKey) + 1);
    TrackingStorage::Flush();
}

int TrackingHelper::GetOvRaidStartsThisEnvironment(const Raid& raid) {
    return TrackingStorage::GetInt(OverallValue::RaidStartsThisEnvironment,
                                   GetRaidEnvironmentSubKey(raid.EnvironmentIndex(), raid.IsPvP()));
}

// Walks the indexes from 0 up to the number of generator groups, with both modes for each: 5
// groups set 10 counters to 0. Without the generator manager no counter changes.
void TrackingHelper::ResetOvRaidStartsAllEnvironments() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const int locations = generators ? generators->MaxGeneratorGroups() : 0;
    for (int index = 0; index < locations; ++index) {
        for (const bool isPvp : {false, true}) {
            TrackingStorage::SetInt(OverallValue::RaidStartsThisEnvironment, GetRaidEnvironmentSubKey(index, isPvp), 0);
        }
    }
    // One flush after the loop is enough, as each one writes all the cached values.
    TrackingStorage::Flush();
}

int TrackingHelper::GetOvRozoruradiRaids() {
    return TrackingStorage::GetInt(OverallValue::RozoruRadiRuns);
}

bool TrackingHelper::IsRepeatProgressEventAndThisMatters(Tracking::ProgressionType type, int value) {
    const char* key = ProgressKey(type);
    // The default of -1 lets a first value of 0 pass as new. With 3 stored, 3 and 2 are repeats
    // and 4 is not; a kind without a key is never a repeat.
    return key && TrackingStorage::GetInt(key, -1) >= value;
}

void TrackingHelper::StoreProgressEvent(Tracking::ProgressionType type, int value) {
    if (const char* key = ProgressKey(type)) {
        TrackingStorage::SetInt(key, value);
        TrackingStorage::Flush();
    }
}

// Relies on the order of the enum: Environments and Rooms stand before Prestiges and get "None"
// even with an id. A new kind inserted before Prestiges would lose its id here too.
std::string TrackingHelper::GetValidProgressSubType(Tracking::ProgressionType type, std::string_view progressId) {
    if (type >= Tracking::ProgressionType::Prestiges && !progressId.empty()) {
        return std::string(progressId);
    }
    return NONE;
}

} // namespace vusk::game
