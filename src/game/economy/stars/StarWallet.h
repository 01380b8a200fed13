#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "game/analytics/EconomyTracking.h"

#include <memory>

namespace vusk::Vorlan {
class DictionaryValue;
}

namespace vusk::game {

class StarManager;
class Wallet;

/// Stars, which are paid out as raid keys: a front on the raid-key wallet that adds a date before which nothing can
/// be added, the chest tier the player is working towards, and the balance last shown.
class StarWallet final {
public:
    static constexpr int NO_TIER = -1;

    StarWallet(StarManager& manager, Wallet& wallet);

    double Value() const;
    double PreviouslyDisplayedValue() const { return m_previouslyDisplayedValue; }
    DateTime UnlockDate() const { return m_unlockDate; }
    int AnticipatingChestForTier() const { return m_anticipatingChestForTier; }
    void SetAnticipatingChestForTier(int tier) { m_anticipatingChestForTier = tier; }

    /// Refused, with false, before the unlock date.
    bool Add(int amount, EconomyTracking::Context context, std::string_view lteID);
    bool CanAfford(double amountRequired) const;
    /// Only clears the tier and the lock when affordable: the balance stays as it is.
    bool Spend(double cost);
    void Clear(DateTime unlockDate);
    void SetUnlockDate(DateTime unlockDate);
    void Displayed();

    void SaveProfile(Vorlan::DictionaryValue& profileData, std::string_view profileKey) const;
    /// Takes null when nothing was stored.
    void LoadProfile(const Vorlan::DictionaryValue* profileData, std::string_view profileKey);

    /// After an add, with the amount.
    Event<int> StarsAdded;

private:
    StarManager& m_manager;
    Wallet& m_wallet;
    double m_previouslyDisplayedValue = 0;
    DateTime m_unlockDate;
    int m_anticipatingChestForTier = NO_TIER;
};

} // namespace vusk::game
