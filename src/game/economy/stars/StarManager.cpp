/*
 * Ties a StarWallet to the raid-key wallet and moves its state in and out of the key-value store
 * under one dictionary. Initialise must come first, because saving and loading both use the wallet
 * it creates.
 */
#include "game/economy/stars/StarManager.h"

#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view PROFILE_KEY = "StarManager";
constexpr std::string_view ATTACK = "Attack";

} // namespace

void StarManager::Initialise() {
    m_attackStarWallet = std::make_unique<StarWallet>(*this, Profile::Instance()->GetWallet(Currency::RaidKeyCurrency));
}

void StarManager::QueueSave() {
    Profile::Instance()->QueueSave(this);
}

void StarManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    // Emptying the dictionary first drops the StarsHeld entries of older saves, so they are not
    // carried over again on the next load.
    stored->BulkClear();
    m_attackStarWallet->SaveProfile(*stored, ATTACK);
    stored->FinishBulk();
}

void StarManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    if (stored) {
        // Older saves kept stars apart from the raid keys.
        Wallet& keys = Profile::Instance()->GetWallet(Currency::RaidKeyCurrency);
        // For example, 3 attack and 2 defence stars become 5 raid keys, added in two steps under
        // their own tracking contexts.
        const int attack = stored->Get<int>("Attack.StarsHeld", 0);
        const int defence = stored->Get<int>("Defense.StarsHeld", 0);
        if (attack > 0) {
            keys.Add(attack, EconomyTracking::Context::PvP_Attack);
        }
        if (defence > 0) {
            keys.Add(defence, EconomyTracking::Context::PvP_Defence);
        }
        if (attack > 0 || defence > 0) {
            QueueSave();
        }
    }
    // Comes after the carry-over so that the displayed value it records already includes the keys
    // just added.
    m_attackStarWallet->LoadProfile(stored.get(), ATTACK);
}

} // namespace vusk::game
