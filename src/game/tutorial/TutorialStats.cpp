/*
 * Keeps a running count of generator purchases, fed by the manager's purchase event. Initialise
 * joins both the profile and that event, and Shutdown leaves both. Each purchase and each reset
 * queues a save with the profile, while SaveProfile and LoadProfile carry the count to and from
 * the key-value storage under one shared key.
 */
#include "game/tutorial/TutorialStats.h"

#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

constexpr std::string_view KEY = "Tutorial.UpgradesSinceLastStep";

} // namespace

void TutorialStats::Initialise() {
    if (const auto profile = Profile::Instance()) {
        profile->Register(this);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnGeneratorPurchased.Add(this, &TutorialStats::OnGeneratorPurchased);
    }
}

void TutorialStats::Shutdown() {
    if (const auto profile = Profile::Instance()) {
        profile->Deregister(this);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnGeneratorPurchased.RemoveAll(this);
    }
}

void TutorialStats::ResetCount() {
    m_upgradesSinceLastStep = 0;
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void TutorialStats::OnGeneratorPurchased(CurrencyGenerator& /*generator*/, int count) {
    // Adds the size of the purchase, not one per event: a single purchase of 10 after a count of 3
    // gives 13.
    m_upgradesSinceLastStep += count;
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void TutorialStats::SaveProfile() {
    Vorlan::KeyValueStorage::SetValue(KEY, m_upgradesSinceLastStep);
}

void TutorialStats::LoadProfile() {
    m_upgradesSinceLastStep = Vorlan::KeyValueStorage::GetValue<int>(KEY, 0);
}

} // namespace vusk::game
