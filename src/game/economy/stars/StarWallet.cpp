/*
 * Puts a time lock and a chest tier in front of another wallet, which keeps the actual balance.
 * Additions pass through the lock to that wallet, while Spend and Clear reset the tier and move
 * the lock. Changes to the lock queue a save through the manager, which later calls SaveProfile
 * here.
 */
#include "game/economy/stars/StarWallet.h"

#include "base/Strings.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/stars/StarManager.h"
#include "game/profile/Wallet.h"
#include "vorlan/storage/DictionaryValue.h"

namespace vusk::game {
namespace {

std::string Member(std::string_view prefix, std::string_view suffix) {
    return std::string(prefix) + std::string(suffix);
}

} // namespace

StarWallet::StarWallet(StarManager& manager, Wallet& wallet)
    : m_manager(manager), m_wallet(wallet), m_unlockDate(ZVKTime::UtcNow()) {}

double StarWallet::Value() const {
    return m_wallet.Value();
}

bool StarWallet::Add(int amount, EconomyTracking::Context context, std::string_view lteID) {
    // An add at the exact unlock moment goes through. A refused one changes nothing, queues no
    // save and raises no event.
    if (ZVKTime::UtcNow() < m_unlockDate) {
        return false;
    }
    m_wallet.Add(amount, context, lteID);
    m_manager.QueueSave();
    StarsAdded.Raise(amount);
    return true;
}

bool StarWallet::CanAfford(double amountRequired) const {
    return m_wallet.CanAfford(amountRequired);
}

bool StarWallet::Spend(double cost) {
    if (!m_wallet.CanAfford(cost)) {
        return false;
    }
    // Reset before SetUnlockDate, whose queued save covers both values.
    m_anticipatingChestForTier = NO_TIER;
    SetUnlockDate(ZVKTime::UtcNow());
    return true;
}

void StarWallet::Clear(DateTime unlockDate) {
    m_anticipatingChestForTier = NO_TIER;
    SetUnlockDate(unlockDate);
}

void StarWallet::SetUnlockDate(DateTime unlockDate) {
    m_unlockDate = unlockDate;
    m_manager.QueueSave();
}

void StarWallet::Displayed() {
    m_previouslyDisplayedValue = m_wallet.Value();
}

void StarWallet::SaveProfile(Vorlan::DictionaryValue& profileData, std::string_view profileKey) const {
    profileData.BulkSet(Member(profileKey, ".UnlockTime"), m_unlockDate.ToBinary());
    profileData.BulkSet(Member(profileKey, ".AnticipatingChestForTier"), m_anticipatingChestForTier);
    // The balance is not part of this dictionary; the underlying wallet stores it itself.
    m_wallet.SaveProfile();
}

void StarWallet::LoadProfile(const Vorlan::DictionaryValue* profileData, std::string_view profileKey) {
    if (profileData) {
        const auto binary = profileData->TryGetValue<std::int64_t>(Member(profileKey, ".UnlockTime"));
        // A missing or unreadable date becomes a default DateTime, whereas having no stored data
        // at all means unlocked from now.
        m_unlockDate = binary ? DateTime::FromBinary(*binary).value_or(DateTime()) : DateTime();
        m_anticipatingChestForTier = profileData->Get<int>(Member(profileKey, ".AnticipatingChestForTier"), NO_TIER);
    } else {
        m_unlockDate = ZVKTime::UtcNow();
        m_anticipatingChestForTier = NO_TIER;
    }
    // Starts the displayed value level with the balance, so loading does not show up as a gain.
    m_previouslyDisplayedValue = m_wallet.Value();
}

} // namespace vusk::game
