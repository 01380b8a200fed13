/*
 * Declares the singleton that holds the player's running totals as plain fields. Most counters
 * start at 0, while the online tier and rank start at UNKNOWN. The accessors hand the counters out
 * as copies, but the room upgrade map and the purchase records go out by reference, so callers can
 * change those in place. New values come in through the private handlers and the public
 * OnPVPRaidComplete, and VisitCounters pairs the counters with their stored names.
 */
#pragma once

#include "game/app/managers/SingletonInstance.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"
#include "game/profile/stats/PurchaseStats.h"

namespace vusk::game {

/// Counts the player's whole history, across prestiges, by listening to the other managers.
class LifetimeStats final : public SingletonInstance<LifetimeStats>, public IInitialised, public IProfileDelegate {
public:
    /// The online tier and rank until there is one.
    static constexpr int UNKNOWN = -1;

    std::uint32_t LifetimePrestiges() const { return m_totalPrestiges; }
    std::uint64_t LifetimeRoomUpgrades() const { return m_totalRoomUpgrades; }
    std::uint64_t LifetimeDefenderUpgrades() const { return m_totalDefenderUpgrades; }
    std::uint64_t LifetimePVERaidsCompleted() const { return m_totalPVERaidsCompleted; }
    double LifetimeSoftCurrency() const { return m_lifetimeSoftCurrency; }
    double LifetimePrestigeCurrency() const { return m_lifetimePrestigeCurrency; }
    double LifetimePremiumCurrency() const { return m_lifetimePremiumCurrency; }
    double LifetimeRaidKeyCurrency() const { return m_lifetimeRaidKeyCurrency; }
    std::uint64_t LifetimeActions() const { return m_totalActions; }
    // Starts at 0, so a 0 does not tell a player who has reached index 0 from one for whom nothing
    // has been recorded.
    int HighestOwnedEnvironment() const { return m_highestEnvironmentIndex; }
    int HighestRoomIndex() const { return m_highestRoomIndex; }
    std::uint32_t LifetimeIVICompletions() const { return m_lifetimeIVICompletions; }
    // Both this and the rank can be -1, so compare with UNKNOWN before using either in arithmetic
    // or as an index.
    int LifetimeHighestOnlineTier() const { return m_lifetimeHighestOnlineTier; }
    int LifetimeHighestOnlineRank() const { return m_lifetimeHighestOnlineRank; }
    int LifetimePurchases() const { return m_lifetimePurchases; }
    double TotalSeconds() const { return m_secondsPlayed; }
    int TotalPVPRaidsWon() const { return m_totalPVPRaidsWon; }
    int TotalAuditRaidsWon() const { return m_totalAuditRaidsWon; }
    int EventTotalTimesReachedTopRoom() const { return m_eventTotalTimesReachedTopRoom; }
    int EventTotalTimesDefeatedBeforeTopRoom() const { return m_eventTotalTimesDefeatedBeforeTopRoom; }
    int EventTotalStaggers() const { return m_eventTotalStaggers; }
    int EventTotalRages() const { return m_eventTotalRages; }

    /// For each rarity, the most rooms that have had it or a higher one. Missions raise the counts.
    std::map<CurrencyGeneratorRarity, std::uint32_t>& MaxRoomUpgrades() { return m_maxRoomUpgrades; }
    // The object is a member, so the reference is good only as long as this singleton.
    PurchaseStats& LifetimePurchaseStats() { return m_purchaseStats; }

    // Public because PVPAttackRaidManager calls it directly, just before the results popup is
    // loaded. An attack that is forfeited never gets that far and is not counted.
    void OnPVPRaidComplete(bool playerWon);
    // Resets the plain count alone; the records in m_purchaseStats have a ClearPurchases() of
    // their own.
    void DEBUG_ClearPurchases() { m_lifetimePurchases = 0; }
    std::string ToString() const;

    void Initialise() override;
    void Shutdown() override;

    // Differs from the Id of the PurchaseStats held inside, which is a profile delegate in its own
    // right and queues its own saves.
    std::string Id() const override { return "LifetimeStats"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

private:
    void OnUpdate() override;

    /// Calls `visit` with each counter's stored name, the counter, and its value when the store lacks it.
    template <class Visitor>
    void VisitCounters(Visitor visit);

    void FollowWallets();
    void CountAction();

    void OnPrestige();
    void OnDailyLoginClaimed();
    void OnAuditEnded(bool raidersWon);
    void OnVideoCompleted();
    void OnRoomPurchased(int globalRoomIndex, int count);
    void OnLocationPurchased(int index);
    void OnDefenderPurchased(int count);
    void OnUserScoreChanged(int tier, int rank);

    std::uint32_t m_totalPrestiges = 0;
    std::uint64_t m_totalRoomUpgrades = 0;
    std::uint64_t m_totalDefenderUpgrades = 0;
    std::uint64_t m_totalPVERaidsCompleted = 0;
    double m_lifetimeSoftCurrency = 0;
    double m_lifetimePrestigeCurrency = 0;
    double m_lifetimePremiumCurrency = 0;
    double m_lifetimeRaidKeyCurrency = 0;
    std::uint64_t m_totalActions = 0;
    int m_highestEnvironmentIndex = 0;
    int m_highestRoomIndex = 0;
    std::uint32_t m_lifetimeIVICompletions = 0;
    int m_lifetimeHighestOnlineTier = UNKNOWN;
    int m_lifetimeHighestOnlineRank = UNKNOWN;
    int m_lifetimePurchases = 0;
    double m_secondsPlayed = 0;
    int m_totalPVPRaidsWon = 0;
    int m_totalAuditRaidsWon = 0;
    int m_eventTotalTimesReachedTopRoom = 0;
    int m_eventTotalTimesDefeatedBeforeTopRoom = 0;
    int m_eventTotalStaggers = 0;
    int m_eventTotalRages = 0;
    int m_dailyLoginsClaimed = 0;
    // A rarity has no entry until one is inserted; reading a missing one with operator[] adds it
    // with a count of 0.
    std::map<CurrencyGeneratorRarity, std::uint32_t> m_maxRoomUpgrades;
    // Held by value, so it is built and destroyed with this object.
    PurchaseStats m_purchaseStats;
};

} // namespace vusk::game
