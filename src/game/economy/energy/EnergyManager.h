#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/economy/energy/EnergyCostDefinition.h"
#include "game/economy/level/PlayerLevelRestrictionValues.h"
#include "game/profile/IProfileDelegate.h"

namespace vusk {
class JsonValue;
}

namespace vusk::game {

class Wallet;

/// Caps the keys that PvP attacks earn in one period, which the game server times; a period can be ended early for
/// gems. It also counts the PvP battles and the daily experience gains that the player level allows.
///
/// It judges time by the server's clock each frame, so time away needs no pushing through. Past the end of the cost
/// table every reset costs one step more, which needs at least two rows.
class EnergyManager final : public engine::Component,
                            public IInitialised,
                            public IDataLoadable,
                            public IProfileDelegate {
public:
    const EnergyCostDefinition& GetCurrentEnergyCostValues();
    int RefillCost() { return GetCurrentEnergyCostValues().RefillCost(); }

    int KeysEarned() const { return m_keysEarned; }
    int KeysRemaining() { return GetCurrentEnergyCostValues().MaxKeys() - m_keysEarned; }
    bool CanEarnMoreKeys() { return m_keysEarned < GetCurrentEnergyCostValues().MaxKeys(); }
    bool HasEarnedMaxKeys() { return KeysRemaining() == 0; }
    /// The one-off bonus, raised by the running effects.
    int DetermineCurrentBonusKeys();
    int KeysBonus() { return DetermineCurrentBonusKeys(); }
    bool HasCollectedBonus() const { return m_hasCollectedBonus; }
    int PurchaseIndex() const { return m_purchaseIndex; }

    /// The keys that the energy display last finished counting to. Not saved on its own.
    int KeysViewed() const { return m_keysViewed; }
    void SetKeysViewed(int keys) { m_keysViewed = keys; }

    /// The server time, in seconds since 1970, at which the period ends; 0 without one.
    double ResetTimeStamp() const { return m_resetTimestamp; }
    double TimeRemaining() const;
    bool IsTimerActive() const { return TimeRemaining() > 0; }
    int CooldownSeconds() const { return m_cooldownSeconds; }

    void AddKeys(int keys);
    void MarkBonusAsCollected();

    bool CanAffordEnergyReset(const Wallet& wallet);
    /// Spends the gems and ends the period, or does nothing when the wallet is short.
    void PurchaseEnergyReset(Wallet& wallet);
    void ResetEnergy(bool andSave);
    void FullResetEnergy(bool andSave);

    /// Takes the "energy" part of a game server's reply; without a numeric "ts" it changes nothing.
    void ParseEnergyRequest(const JsonValue& responseData);

    bool CanGainExp() const;
    void GainExp(bool andSave);
    void FinishPVP(bool andSave);
    void ResetExpGain(bool andSave);
    void CalculateNextExpResetTime(bool andSave);
    /// The next daily reset of the experience gains, in ticks of the server's UTC time.
    double NextExpResetTime() const { return m_nextExpResetTime; }

    void Initialise() override;
    void Shutdown() override {}
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "EnergyManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}
    void CheckContent() const override;

    Event<> EnergyTimerExpired;
    Event<> KeysChanged;

private:
    void OnUpdate() override;

    void EndPeriod();
    void QueueSave();

    std::vector<EnergyCostDefinition> m_costs;
    std::optional<EnergyCostDefinition> m_currentCost;
    PlayerLevelRestrictionValues m_playerLevelRestrictions;
    int m_purchaseIndex = 0;
    int m_keysEarned = 0;
    double m_resetTimestamp = 0;
    bool m_hasCollectedBonus = false;
    int m_cooldownSeconds = 0;
    int m_keysViewed = 0;
    int m_timesGainedExp = 0;
    double m_nextExpResetTime = 0;
    int m_timesFinishedPVP = 0;
};

} // namespace vusk::game
