/*
 * Counts what the player does over the whole life of a profile, and reports milestones to tracking
 * and leaderboards. Initialise subscribes to the wallets and game managers, whose events then
 * raise the counters; most handlers finish by queuing a save. Saving and loading share one list of
 * names, counters and defaults. After a load, PostLoadProfile must run to replace markers for
 * values that the save did not have. Purchase statistics are kept by a member object, which is
 * started, stopped, saved and loaded along with this one.
 */
#include "game/profile/stats/LifetimeStats.h"

#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/Time.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/social/LeaderboardManager.h"
#include "game/store/PurchaseManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using FunnelType = FunnelData::FunnelType;
using ProgressionType = Tracking::ProgressionType;

namespace {

constexpr std::string_view PROFILE_KEY = "LifetimeStats";
constexpr std::string_view MAX_ROOM_UPGRADES_KEY = "LifetimeStats_MaxRoomUpgrades";

} // namespace

// The third argument is what a counter becomes when a save lacks it; saving ignores it. UNKNOWN
// marks the counters where "not recorded" must differ from 0: PostLoadProfile fills in two of
// them, and OnUserScoreChanged reads the other two as no placing yet. The names are the stored
// format, and some differ from their members, such as TotalDailyLogins.
template <class Visitor>
void LifetimeStats::VisitCounters(Visitor visit) {
    visit("TotalPrestiges", m_totalPrestiges, 0);
    visit("TotalRoomUpgrades", m_totalRoomUpgrades, 0);
    visit("TotalDefenderUpgrades", m_totalDefenderUpgrades, 0);
    visit("TotalPVERaidsCompleted", m_totalPVERaidsCompleted, 0);
    visit("LifetimeSoftCurrency", m_lifetimeSoftCurrency, 0);
    visit("LifetimePrestigeCurrency", m_lifetimePrestigeCurrency, 0);
    visit("LifetimePremiumCurrency", m_lifetimePremiumCurrency, 0);
    visit("LifetimeRaidKeyCurrency", m_lifetimeRaidKeyCurrency, UNKNOWN);
    visit("TotalActions", m_totalActions, 0);
    visit("HighestEnvironmentIndex", m_highestEnvironmentIndex, 0);
    visit("HighestRoomIndex", m_highestRoomIndex, 0);
    visit("LifetimeIVICompletions", m_lifetimeIVICompletions, 0);
    visit("LifetimeHighestOnlineTier", m_lifetimeHighestOnlineTier, UNKNOWN);
    visit("LifetimeHighestOnlineRank", m_lifetimeHighestOnlineRank, UNKNOWN);
    visit("LifetimePurchases", m_lifetimePurchases, 0);
    visit("SecondsPlayed", m_secondsPlayed, 0);
    visit("TotalPVPRaidsWon", m_totalPVPRaidsWon, 0);
    visit("TotalAuditRaidsWon", m_totalAuditRaidsWon, UNKNOWN);
    visit("EventTotalTimesReachedTopRoom", m_eventTotalTimesReachedTopRoom, 0);
    visit("EventTotalTimesDefeatedBeforeTopRoom", m_eventTotalTimesDefeatedBeforeTopRoom, 0);
    visit("EventTotalStaggers", m_eventTotalStaggers, 0);
    visit("EventTotalRages", m_eventTotalRages, 0);
    visit("TotalDailyLogins", m_dailyLoginsClaimed, 0);
}

// Each manager is optional. When one is absent its events are skipped, and the counters they feed
// stand still.
void LifetimeStats::Initialise() {
    FollowWallets();
    PurchaseManager::TransactionCompleted().Add(this, [this](const auto&, const auto*) { ++m_lifetimePurchases; });

    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnGeneratorPurchased.Add(
            this, [this](CurrencyGenerator& room, int amount) { OnRoomPurchased(room.Identifier(), amount); });
        rooms->OnGeneratorGroupPurchased.Add(this, &LifetimeStats::OnLocationPurchased);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &LifetimeStats::OnPrestige);
    }

    if (const auto advertising = ManagerCollection::Get<AdvertisingManager>()) {
        advertising->OnVideoCompleted.Add(this, &LifetimeStats::OnVideoCompleted);
    }

    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Add(this, [this](Defender&, int count) { OnDefenderPurchased(count); });
    }

    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        // PvP raids are passed over, as their wins are counted through OnPVPRaidComplete. Counting
        // them here would add them to the audits.
        raids->OnRaidEnded.Add(this, [this](Raid& raid) {
            if (!raid.IsPvP()) {
                OnAuditEnded(raid.IsVictorious());
            }
        });
    }

    if (const auto daily = ManagerCollection::Get<DailyLoginManager>()) {
        daily->OnDailyLoginClaimed.Add(this, &LifetimeStats::OnDailyLoginClaimed);
    }

    if (const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>()) {
        tournaments->OnUserScoreChanged.Add(this, &LifetimeStats::OnUserScoreChanged);
    }
    if (const auto events = ManagerCollection::Get<PVEEventRaidManager>()) {
        // Builds a listener that raises one counter and queues a save. The listener keeps a
        // reference to the counter, so it must be given a member of this object and not a local
        // variable.
        const auto count = [this](int& counter) {
            return [this, &counter] {
                ++counter;
                Profile::Instance()->QueueSave(this);
            };
        };
        events->TopRoomReached.Add(this, count(m_eventTotalTimesReachedTopRoom));
        events->DefeatedBeforeTopRoomReached.Add(this, count(m_eventTotalTimesDefeatedBeforeTopRoom));
        // The counter goes up before the log line is written, so the logged total includes this
        // stagger.
        events->Staggered.Add(this, [this, counted = count(m_eventTotalStaggers)] {
            counted();
            Vorlan::ZVKLog::Info("Staggered! Total staggers is now {0}", m_eventTotalStaggers);
        });
        events->EnteredRage.Add(this, count(m_eventTotalRages));
    }

    m_purchaseStats.Initialise();
}

void LifetimeStats::Shutdown() {
    // The other events end with their managers, and none calls a listener that has gone.
    PurchaseManager::TransactionCompleted().RemoveAll(this);
    m_purchaseStats.Shutdown();
}

// Only additions are followed, so spending never lowers a lifetime total. Soft currency is just
// summed, without counting an action or queuing a save; its total is written whenever SaveProfile
// next runs. The other three do both.
void LifetimeStats::FollowWallets() {
    const auto follow = [this](Currency currency, std::function<void(double)> count) {
        Profile::Instance()->GetWallet(currency).OnCurrencyAdded.Add(this, std::move(count));
    };
    follow(Currency::SoftCurrency, [this](double amount) { m_lifetimeSoftCurrency += amount; });
    follow(Currency::PrestigeCurrency, [this](double amount) {
        m_lifetimePrestigeCurrency += amount;
        // The total is a double and the score an int, so the conversion has to cope with totals
        // above 2147483647.
        LeaderboardManager::ReportScore(LeaderBoardType::TotalHexCreditsFrauded,
                                        SaturatingCast<int>(m_lifetimePrestigeCurrency));
        CountAction();
    });
    follow(Currency::PremiumCurrency, [this](double amount) {
        m_lifetimePremiumCurrency += amount;
        CountAction();
    });
    follow(Currency::RaidKeyCurrency, [this](double amount) {
        m_lifetimeRaidKeyCurrency += amount;
        CountAction();
    });
}

// Raises the time in memory only. Queuing a save here would ask for one on every update; the
// seconds go out with the next save that something else causes.
void LifetimeStats::OnUpdate() {
    m_secondsPlayed += engine::Time::UnscaledDelta();
}

// Handlers change their own counter before calling this, so that whenever the queued save runs, it
// holds both the counter and the action.
void LifetimeStats::CountAction() {
    ++m_totalActions;
    Profile::Instance()->QueueSave(this);
}

void LifetimeStats::OnPrestige() {
    // The counter is raised first and its new value reported, so the first prestige is sent as 1.
    const int prestiges = static_cast<int>(++m_totalPrestiges);
    Tracking::TrackProgress(ProgressionType::Prestiges, {}, prestiges);
    Tracking::SendFunnelEvent(FunnelType::Prestiges, prestiges);
    CountAction();
}

void LifetimeStats::OnDailyLoginClaimed() {
    Tracking::SendFunnelEvent(FunnelType::DailyLogins, ++m_dailyLoginsClaimed);
    CountAction();
}

// The result is given from the raiders' side, so an audit is won here when they lose. Both
// outcomes count as completed. m_totalAuditRaidsWon must no longer be UNKNOWN by now, or the count
// would go on from the marker.
void LifetimeStats::OnAuditEnded(bool raidersWon) {
    ++m_totalPVERaidsCompleted;
    if (!raidersWon) {
        ++m_totalAuditRaidsWon;
    }
    CountAction();
}

// A finished video is saved but does not count as an action, so it has no influence on the action
// total that cloud copies are compared by.
void LifetimeStats::OnVideoCompleted() {
    ++m_lifetimeIVICompletions;
    Profile::Instance()->QueueSave(this);
}

// Every purchase adds to the upgrades, but only a room beyond the highest so far is a milestone.
// With the highest at 4, buying 10 levels of room 5 adds 10 upgrades, reports room 5 and counts
// one action; buying 10 more adds upgrades and an action alone.
void LifetimeStats::OnRoomPurchased(int globalRoomIndex, int count) {
    m_totalRoomUpgrades += count;
    if (globalRoomIndex > m_highestRoomIndex) {
        m_highestRoomIndex = globalRoomIndex;
        Tracking::SendFunnelEvent(FunnelType::RoomsUnlocked, m_highestRoomIndex);
        Tracking::TrackProgress(ProgressionType::Rooms, {}, m_highestRoomIndex);
    }
    // Index 0 is never above a highest index that starts at 0, so the first environment is
    // reported from here, at each purchase of room 0.
    if (globalRoomIndex == 0) {
        Tracking::TrackProgress(ProgressionType::Environments, {}, 0);
    }
    CountAction();
}

// Counts as an action only when it reaches further than before. Buying an earlier location again,
// as after a reset, changes nothing.
void LifetimeStats::OnLocationPurchased(int index) {
    if (index > m_highestEnvironmentIndex) {
        m_highestEnvironmentIndex = index;
        CountAction();
    }
}

void LifetimeStats::OnDefenderPurchased(int count) {
    m_totalDefenderUpgrades += count;
    CountAction();
}

// A lost raid leaves no trace: no score, no action and no queued save.
void LifetimeStats::OnPVPRaidComplete(bool playerWon) {
    if (playerWon) {
        LeaderboardManager::ReportScore(LeaderBoardType::TotalPVPRaidsWon, ++m_totalPVPRaidsWon);
        CountAction();
    }
}

// Lower is better, and tier outweighs rank: tier 2 rank 50 beats tier 3 rank 1, and within tier 2,
// rank 10 beats rank 50. Tier and rank are replaced together, so they always describe one placing.
// While either is UNKNOWN, the new placing is taken without comparing, as the marker is not a real
// position.
void LifetimeStats::OnUserScoreChanged(int tier, int rank) {
    const bool isFirst = m_lifetimeHighestOnlineTier == UNKNOWN || m_lifetimeHighestOnlineRank == UNKNOWN;
    if (isFirst || std::pair(tier, rank) < std::pair(m_lifetimeHighestOnlineTier, m_lifetimeHighestOnlineRank)) {
        m_lifetimeHighestOnlineTier = tier;
        m_lifetimeHighestOnlineRank = rank;
        Profile::Instance()->QueueSave(this);
    }
}

void LifetimeStats::SaveProfile() {
    DictionaryValue::Members counters;
    VisitCounters([&](const char* name, auto counter, int) { counters.emplace_back(name, counter); });
    KeyValueStorage::SetDictionary(PROFILE_KEY, std::move(counters));

    DictionaryValue::Members rooms;
    // Rarities are stored by name and not by number, so reordering the enum does not mix up
    // existing records, but renaming a value does affect them.
    for (const CurrencyGeneratorRarity rarity : EnumValues<CurrencyGeneratorRarity>()) {
        rooms.emplace_back(vusk::ToString(rarity), m_maxRoomUpgrades[rarity]);
    }
    KeyValueStorage::SetDictionary(MAX_ROOM_UPGRADES_KEY, std::move(rooms));
    m_purchaseStats.SaveProfile();
}

// Replaces every counter in the list, using its default where the save has none, so nothing
// counted for a previously loaded profile carries over.
void LifetimeStats::LoadProfile() {
    const auto counters = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    VisitCounters([&]<class T>(const char* name, T& counter, int absent) {
        counter = Vorlan::SafeGet<T>(counters, name, absent);
    });

    // Emptied even when the save has no such dictionary. Otherwise a second load would keep the
    // maxima of the profile before it.
    m_maxRoomUpgrades.clear();
    if (const auto rooms = KeyValueStorage::TryGetKeyValue<DictionaryValue>(MAX_ROOM_UPGRADES_KEY)) {
        for (const auto& [name, count] : *rooms) {
            // A name that matches no rarity has no value to take, and the exception ends the load
            // at this point.
            m_maxRoomUpgrades[ParseEnum<CurrencyGeneratorRarity>(name).value()] = count.As<std::uint32_t>();
        }
    }
    m_purchaseStats.LoadProfile();
}

void LifetimeStats::PostLoadProfile() {
    m_purchaseStats.PostLoadProfile();
    // Older saves lack these two, but their missions have been counting the same things.
    const auto missions = ManagerCollection::Get<MissionManager>();
    // Adds up the current stage progress of all missions of one type: two missions at 12 and 30
    // give 42. Without a mission manager the list is empty and the sum is 0, so the marker is
    // still replaced by a usable count.
    const auto progressOf = [&](MissionDefinition::Type type) {
        double sum = 0;
        for (const Mission* mission : missions ? missions->GetMissions(type) : std::vector<Mission*>()) {
            sum += mission->CurrentStageProgress();
        }
        return sum;
    };
    // Only a marker is below 0. Once replaced, the count is saved like any other, so later loads
    // skip this and missions cannot overwrite it.
    if (m_lifetimeRaidKeyCurrency < 0) {
        m_lifetimeRaidKeyCurrency = progressOf(MissionDefinition::Type::TotalKeysCollected);
    }
    if (m_totalAuditRaidsWon < 0) {
        m_totalAuditRaidsWon = static_cast<int>(progressOf(MissionDefinition::Type::TotalRaidLadders));
    }
}

std::string LifetimeStats::ToString() const {
    return Format("Lifetime Stats:m_totalPrestiges{0},m_totalRoomUpgrades{1},m_totalDefenderUpgrades{2},"
                  "m_totalPVERaidsCompleted{3},m_lifetimeSoftCurrency{4},m_lifetimePrestigeCurrency{5},"
                  "m_lifetimePremiumCurrency{6},m_totalActions{7},m_highestEnvironmentIndex{8},m_highestRoomIndex{9},"
                  "m_lifetimeIVICompletions{10},m_lifetimeHighestOnlineTier{11},m_lifetimeHighestOnlineRank{12},",
                  m_totalPrestiges, m_totalRoomUpgrades, m_totalDefenderUpgrades, m_totalPVERaidsCompleted,
                  m_lifetimeSoftCurrency, m_lifetimePrestigeCurrency, m_lifetimePremiumCurrency, m_totalActions,
                  m_highestEnvironmentIndex, m_highestRoomIndex, m_lifetimeIVICompletions, m_lifetimeHighestOnlineTier,
                  m_lifetimeHighestOnlineRank);
}

} // namespace vusk::game
