/*
 * Works out what a run is worth in prestige currency, pays it and sets off the reset. The counted
 * terms (rooms, room levels, won audits, won PvP raids) share one cubic formula fed by the
 * balancing row; the gathered wallet is added and the spells' multiplier scales the sum. The
 * reward is computed afresh from live counts on each call, so it has to be taken before the payout
 * resets them. Prestige() keeps that order: reward, wallets, rooms, listeners, missions, save.
 */
#include "game/economy/prestige/PrestigeManager.h"

#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/spells/CharacterEffectManager.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <cmath>

namespace vusk::game {
namespace {

constexpr std::string_view TABLE = "Data/PrestigeDatabase";
constexpr std::string_view ALWAYS_ALLOW_KEY = "PrestigeManager.AlwaysAllowPrestige";

Wallet& WalletOf(Currency currency) {
    return Profile::Instance()->GetWallet(currency);
}

} // namespace

void PrestigeManager::Describe(engine::Type<PrestigeManager>& type) {
    type.Field("alwaysAllowPrestige", &PrestigeManager::m_alwaysAllowPrestige)
        .Field("visualDatabase", &PrestigeManager::m_visualDatabase);
}

// A missing or empty table leaves m_balancing null instead of throwing, which is why the methods
// that use it test it first.
void PrestigeManager::LoadData(IDataLoader& loader) {
    const auto table = loader.Load<PrestigeDatabase>(TABLE);
    m_balancing = table && table->Count() > 0 ? (*table)[0] : nullptr;
}

// Loads the table itself instead of looking at m_balancing, so the check does not depend on
// LoadData() having run.
void PrestigeManager::CheckContent() const {
    const auto table = ResourceDataLoader().Load<PrestigeDatabase>(TABLE);
    if (!table || table->Count() == 0) {
        throw std::runtime_error("The prestige needs a row of balancing");
    }
    if (m_visualDatabase.Count() == 0) {
        throw std::runtime_error("The prestige needs a way to be shown");
    }
}

void PrestigeManager::SetDEBUG_AlwaysAllowPrestige(bool allow) {
    m_alwaysAllowPrestige = allow;
    Vorlan::KeyValueStorage::SetValue(ALWAYS_ALLOW_KEY, allow);
}

// The sum of 1 to count, times count, times both multipliers. For a count of 4, a multiplier of
// 0.5 and a base of 2: 5 * 4 * 0.5 = 10, times 4 is 40, times 0.5 * 2 gives 40. A count of 0 gives
// 0.
double PrestigeManager::CalculateAmount(double count, double muliplier) const {
    const double base = m_balancing ? m_balancing->BaseMultiplier() : 0;
    return (count + 1) * count * 0.5 * count * muliplier * base;
}

double PrestigeManager::PrestigeEarnedByUnlockingRooms() const {
    const auto rooms = CurrencyGeneratorManager::Instance();
    if (!m_balancing || !rooms) {
        return 0;
    }
    return CalculateAmount(rooms->GeneratorsUnlocked(), m_balancing->MultiplierPerRoom());
}

double PrestigeManager::PrestigeEarnedByUpgradingRooms() const {
    const auto rooms = CurrencyGeneratorManager::Instance();
    if (!m_balancing || !rooms) {
        return 0;
    }
    return CalculateAmount(rooms->CalculateTotalRoomLevel(), m_balancing->MultiplierPerStar());
}

// Two linear parts and the cubic one. With 2 wins, an add-on of 1, a bonus of 3, a multiplier of
// 0.5 and a base of 1: 2 + 6 + 3 = 11. The result is not rounded; callers floor it.
double PrestigeManager::PrestigeEarnedByRaids(int auditsWon) const {
    if (!m_balancing) {
        return 0;
    }
    const double n = auditsWon;
    const double addOn = CharacterEffectManager::GlobalDungeonDollarsAddOn(false);
    return n * addOn + (m_balancing->BonusPerRaid() * n + CalculateAmount(n, m_balancing->MultiplierPerRaid()));
}

double PrestigeManager::PrestigeEarnedByPVPRaids(int pvpsWon) const {
    if (!m_balancing) {
        return 0;
    }
    const double p = pvpsWon;
    const double addOn = CharacterEffectManager::GlobalDungeonDollarsAddOn(true);
    return p * addOn + (m_balancing->BonusPerPVPRaid() * p + CalculateAmount(p, m_balancing->BasePVPMultiplier()));
}

int PrestigeManager::AuditsWon() const {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->AuditRaidsWonThisPrestige() : 0;
}

int PrestigeManager::PVPRaidsWon() const {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids ? raids->PVPRaidsWonThisPrestige() : 0;
}

// Each counted term is floored before the sum, so the parts on display add up to what is paid.
// Rooms 10.7, levels 5.9, gathered 20, audits 3 and raids 2 give 10 + 5 + 20 + 3 + 2 = 40; a
// multiplier of 1.25 makes Total 50, with Upgrades 35 and SpellBonus 10.
PrestigeManager::PrestigeReward PrestigeManager::GetCurrentPrestigeReward() const {
    const double rooms = std::floor(PrestigeEarnedByUnlockingRooms());
    const double levels = std::floor(PrestigeEarnedByUpgradingRooms());
    const double gathered = WalletOf(Currency::PreTranscendCurrency).Value();
    const double audits = std::floor(PrestigeEarnedByRaids(AuditsWon()));
    const double raids = std::floor(PrestigeEarnedByPVPRaids(PVPRaidsWon()));
    const double multiplier = CharacterEffectManager::GlobalDungeonDollarsPrestigeMultiplier();

    const double earned = gathered + (rooms + levels + audits + raids);
    PrestigeReward reward;
    reward.Total = std::floor(earned * multiplier);
    reward.Upgrades = rooms + levels + gathered;
    reward.Audits = audits;
    reward.Raids = raids;
    reward.SpellBonus = reward.Total - earned;
    return reward;
}

// Compares the payout with the one for a win less. Both sides are floored first, as in the real
// reward: 12.6 now and 7.9 before give 12 - 7 = 5. The PvP part stands on both sides and cancels
// out, and the spells' multiplier is not applied.
double PrestigeManager::GetLastRaidPrestigeEarnAmount() const {
    const int audits = AuditsWon();
    const double raids = std::floor(PrestigeEarnedByPVPRaids(PVPRaidsWon()));
    return std::floor(std::floor(PrestigeEarnedByRaids(audits)) + raids -
                      (std::floor(PrestigeEarnedByRaids(audits - 1)) + raids));
}

double PrestigeManager::GetLastPVPRaidPrestigeEarnAmount() const {
    const double audits = std::floor(PrestigeEarnedByRaids(AuditsWon()));
    const int raids = PVPRaidsWon();
    return std::floor(audits + std::floor(PrestigeEarnedByPVPRaids(raids)) -
                      (audits + std::floor(PrestigeEarnedByPVPRaids(raids - 1))));
}

// Does not ask whether the reward is worth a prestige; that decision lies with the caller.
PrestigeManager::PrestigeReward PrestigeManager::Prestige() {
    // Has to come first: the wallet reset and the room reset below wipe what the reward is
    // computed from.
    const PrestigeReward reward = GetCurrentPrestigeReward();
    WalletOf(Currency::PrestigeCurrency).Add(reward.Total, EconomyTracking::Context::Prestige_Event);
    WalletOf(Currency::SoftCurrency).Set(Profile::DefaultSoftCurrency);
    WalletOf(Currency::PreTranscendCurrency).Set(Profile::DefaultPreTranscendCurrency);
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnPrestige();
    }
    OnPrestigeDataPass.Raise();
    OnPrestigeVisualPass.Raise();
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnPrestiged();
    }

    // All of it reaches the disk in this frame's one write, so a run that is killed finds the prestige whole or not
    // at all.
    Profile& profile = *Profile::Instance();
    profile.SaveAll();
    profile.ProcessSaveQueueNow(true, false);
    return reward;
}

} // namespace vusk::game
