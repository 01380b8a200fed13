/*
 * Carries out the buttons that buy dungeon locations and rooms, save or delete the player's data,
 * and spawn presents. It keeps no state: each handler looks up what it needs and leaves out that
 * part when it is not there. The purchases walk the locations by index up to the manager's
 * maximum, passing over empty places, and buy a location before its rooms. Order matters most in
 * the deletion of the profile, where saving is switched off before anything is cleared.
 */
#include "game/debug/DebugProfileScreen.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/presents/PresentManager.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

/// Buys the location when it is not bought, with one of its first room. True when it bought it.
bool BuyLocation(CurrencyGeneratorGroup& location) {
    // A location already owned is left entirely alone, so its first room is not bought a second
    // time.
    if (location.IsPurchased()) {
        return false;
    }
    location.Purchase();
    // The location may have no room at this place, so the purchase of the location stands by
    // itself.
    if (CurrencyGenerator* first = location.GetGenerator(0)) {
        first->Purchase(1);
    }
    return true;
}

} // namespace

void DebugProfileScreen::Describe(engine::Type<DebugProfileScreen>& type) {
    type.Action("UnlockAllLocations", &DebugProfileScreen::UnlockAllLocations)
        .Action("BuyAllRooms", &DebugProfileScreen::BuyAllRooms)
        .Action("UnlockLocation", &DebugProfileScreen::UnlockLocation)
        .Action("SaveProfilePressed", &DebugProfileScreen::SaveProfilePressed)
        .Action("DeleteCloudSaves", &DebugProfileScreen::DeleteCloudSaves)
        .Action("DeleteProfilePressed", &DebugProfileScreen::DeleteProfilePressed)
        .Action("SpawnStandaredPresent", &DebugProfileScreen::SpawnStandaredPresent)
        .Action("SpawnIVIPresent", &DebugProfileScreen::SpawnIVIPresent);
}

void DebugProfileScreen::UnlockAllLocations() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!generators) {
        return;
    }
    for (int index = 0; index < generators->MaxGeneratorGroups(); ++index) {
        if (CurrencyGeneratorGroup* location = generators->GetCurrencyGeneratorGroup(index)) {
            BuyLocation(*location);
        }
    }
}

// The number already owned is not looked at, so another press buys one more of every room;
// UnlockLocation buys only where there is none.
void DebugProfileScreen::BuyAllRooms() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!generators) {
        return;
    }
    for (int index = 0; index < generators->MaxGeneratorGroups(); ++index) {
        CurrencyGeneratorGroup* location = generators->GetCurrencyGeneratorGroup(index);
        if (!location) {
            continue;
        }
        if (!location->IsPurchased()) {
            location->Purchase();
        }
        for (int room = 0; room < generators->MaxGeneratorsPerGroup(); ++room) {
            if (CurrencyGenerator* generator = location->GetGenerator(room)) {
                generator->Purchase(1);
            }
        }
    }
}

// With index 2, locations 0 and 1 are bought with all their missing rooms, then location 2 with
// its first room alone. With -1 neither part does anything. An index past the end fills every
// location, since the loop stops at the maximum, and the last part is skipped.
void DebugProfileScreen::UnlockLocation(int index) {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!generators) {
        return;
    }
    for (int before = 0; before < std::min(index, generators->MaxGeneratorGroups()); ++before) {
        CurrencyGeneratorGroup* location = generators->GetCurrencyGeneratorGroup(before);
        if (!location) {
            continue;
        }
        if (!location->IsPurchased()) {
            location->Purchase();
        }
        for (const auto& room : location->Generators()) {
            // Rooms that already have a count keep it, so only the gaps are filled.
            if (room && room->Count() == 0) {
                room->Purchase(1);
            }
        }
    }
    // Checked before the lookup, so the manager is never asked here for a location outside its
    // range.
    const bool inRange = index >= 0 && index < generators->MaxGeneratorGroups();
    if (CurrencyGeneratorGroup* location = inRange ? generators->GetCurrencyGeneratorGroup(index) : nullptr) {
        BuyLocation(*location);
    }
}

void DebugProfileScreen::SaveProfilePressed() {
    if (const auto profile = Profile::Instance()) {
        profile->SaveAll();
    }
}

void DebugProfileScreen::DeleteCloudSaves() {
    // The platform is asked for only when the manager exists. The data on the device is not
    // touched here.
    if (Vorlan::CloudSaveManager::HasInstance()) {
        Vorlan::CloudSaveManager::Platform().DeleteAllSaves();
    }
}

void DebugProfileScreen::DeleteProfilePressed() {
    // The profile stops first, so that nothing saved later writes the old state back.
    if (const auto profile = Profile::Instance()) {
        profile->DebugDisableSaveLoad();
    }
    if (auto* preferences = engine::FindService<engine::IPreferences>()) {
        preferences->DeleteAll();
        // Saved after the deletion, so that the emptied preferences are what gets written.
        preferences->Save();
    }
    // The quit takes effect after this frame, so the store is still cleared below.
    engine::Engine::Current().RequestQuit();
    Vorlan::KeyValueStorage::Clear();
    // Flushed only after the clearing, so that the emptied state is the one written out before the
    // game quits.
    Vorlan::KeyValueStorage::Flush();
    Vorlan::ZVKLog::Debug("Profile deleted");
}

void DebugProfileScreen::SpawnStandaredPresent() {
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        presents->SpawnBasicPresent();
    }
}

void DebugProfileScreen::SpawnIVIPresent() {
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        presents->SpawnIVIPresents(true);
    }
}

} // namespace vusk::game
