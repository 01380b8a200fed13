/*
 * Builds the dungeon set-ups when data loads, subscribes one handler to each set-up's placement
 * events, and attaches a profile delegate to each of the player's own two. A placement runs from
 * the set-up to its handler, which passes it to the manager's events if its type is active, while
 * AssignmentChanged takes a separate path to the delegate and queues a save. Handlers and
 * delegates hold raw pointers, so a reload or shutdown detaches them before the objects they point
 * to go away. Placements from older saves are moved in after the profile has loaded, which needs
 * the set-ups to exist by then.
 */
#include "game/collectables/setups/DefenseSetupManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/CharacterAssignmentManager.h"
#include "game/collectables/traps/TrapCollection.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/setups/LocalPvPDefenseSetup.h"
#include "game/pvp/setups/RemotePvPDefenseSetup.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"

namespace vusk::game {

// Forwarding and storing.

void DefenseSetupManager::EventHandler::HandleDefenderAssigned(Defender* defender, int location, int room) {
    // The type is compared as each event arrives, so switching set-ups needs no subscribing or
    // unsubscribing. A change to an inactive set-up stops here, yet still reaches that set-up's
    // own listeners, such as its profile delegate.
    if (SetupType == m_manager->SetupType()) {
        m_manager->HandleDefenderAssigned(defender, location, room);
    }
}

void DefenseSetupManager::EventHandler::HandleTrapAssigned(Trap* trap, int location, int room) {
    if (SetupType == m_manager->SetupType()) {
        m_manager->HandleTrapAssigned(trap, location, room);
    }
}

DefenseSetupManager::ProfileDelegate::ProfileDelegate(DefenseSetup& defenseSetup, std::string_view profileKey)
    : m_defenseSetup(&defenseSetup), m_profileKey(profileKey) {
    m_defenseSetup->AssignmentChanged.Add(this, &ProfileDelegate::HandleAssignementChanged);
}

void DefenseSetupManager::ProfileDelegate::SaveProfile() {
    m_defenseSetup->SaveIntoProfile(Vorlan::KeyValueStorage::GrabList(m_profileKey).get());
}

void DefenseSetupManager::ProfileDelegate::LoadProfile() {
    // With no list stored under the key, the set-up keeps the placements it already has.
    if (const auto list = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(m_profileKey)) {
        m_defenseSetup->LoadFromProfile(list.get());
    }
}

void DefenseSetupManager::ProfileDelegate::HandleAssignementChanged() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void DefenseSetupManager::ProfileDelegate::Shutdown() {
    // Clearing the pointer makes a second call harmless: UnregisterAll calls this, and the
    // destructor calls it again when the delegate is freed.
    if (m_defenseSetup) {
        m_defenseSetup->AssignmentChanged.Remove(this, &ProfileDelegate::HandleAssignementChanged);
        m_defenseSetup = nullptr;
    }
}

// The manager.

DefenseSetupManager::DefenseSetupManager() = default;

DefenseSetupManager::~DefenseSetupManager() {
    // Scenes may be going down around us: ask only for a profile already known, since a search would build a new
    // scene that nothing then frees.
    UnregisterAll(false);
}

const DefenseSetup* DefenseSetupManager::SetupToLookUpAgain(bool& dirty, int& cachedType, int& location, int& room) {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    // A missing manager counts as type -1, so its absence is cached like any other type and is not
    // looked up again until something changes.
    const int type = setups ? static_cast<int>(setups->SetupType()) : -1;
    if (type == cachedType && !dirty) {
        return nullptr;
    }
    // For example, with 0 cached and type 1 active, this records 1, resets the place to (-1, -1)
    // and returns the set-up in slot 1. The next call finds 1 cached and a clear mark, and returns
    // nullptr. The caller must therefore do its lookup now, as the mark is already gone.
    dirty = false;
    cachedType = type;
    location = room = -1;
    return setups ? setups->GetCurrentDefenseSetup() : nullptr;
}

DefenseSetup* DefenseSetupManager::GetDefenseSetup(DefenseSetupType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(m_defenseSetups.size())) {
        Vorlan::ZVKLog::Error("Invalid defense setup type selected");
        return nullptr;
    }
    // A valid type whose slot is still empty gives null without an error.
    return m_defenseSetups[index].get();
}

void DefenseSetupManager::ChangeActiveSetupType(DefenseSetupType type) {
    const int previousIndex = static_cast<int>(m_setupType);
    // Reads the slot directly, so leaving a type outside the three logs nothing; GetDefenseSetup
    // below still logs an invalid new type.
    DefenseSetup* previous = previousIndex >= 0 && previousIndex < 3 ? m_defenseSetups[previousIndex].get() : nullptr;
    // Must be set before ChangeFrom: the events that call raises go through the handlers, which
    // would drop them while the old type was still active. An invalid type is stored too, and then
    // no handler matches.
    m_setupType = type;
    DefenseSetup* next = GetDefenseSetup(type);
    if (previous && next) {
        next->ChangeFrom(*previous);
    }
}

void DefenseSetupManager::ClearOngoingEffect(std::uint64_t effectId) {
    const int index = static_cast<int>(m_setupType);
    if (index >= 0 && index < 3 && m_defenseSetups[index]) {
        m_defenseSetups[index]->ClearOngoingEffect(effectId);
    }
}

void DefenseSetupManager::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &DefenseSetupManager::OnPrestige);
    }
    m_initialised = true;
}

void DefenseSetupManager::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Remove(this, &DefenseSetupManager::OnPrestige);
    }
    UnregisterAll();
    m_initialised = false;
}

// Detaches listeners but leaves the set-ups and handlers in their slots, so set-ups can still be
// read after Shutdown. The delegates, by contrast, are destroyed.
void DefenseSetupManager::UnregisterAll(bool mayFindProfile) {
    for (std::size_t type = 0; type < m_eventHandlers.size(); ++type) {
        if (m_eventHandlers[type] && m_defenseSetups[type]) {
            m_defenseSetups[type]->OnDefenderAssigned.Remove(m_eventHandlers[type].get(),
                                                             &EventHandler::HandleDefenderAssigned);
            m_defenseSetups[type]->OnTrapAssigned.Remove(m_eventHandlers[type].get(),
                                                         &EventHandler::HandleTrapAssigned);
        }
    }
    // Returns before any profile is looked up when there is nothing to deregister.
    if (m_profileDelegates.empty()) {
        return;
    }
    const engine::Ref<Profile> profile = mayFindProfile ? Profile::Instance() : Vorlan::detail::HeldInstance<Profile>();
    for (const auto& delegate : m_profileDelegates) {
        if (profile) {
            // The profile was given a raw pointer, so it must let go before the delegates are
            // freed below. Shutdown runs even without a profile, to detach the delegate from its
            // set-up.
            profile->Deregister(delegate.get());
        }
        delegate->Shutdown();
    }
    m_profileDelegates.clear();
}

void DefenseSetupManager::LoadData(IDataLoader& loader) {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto traps = ManagerCollection::Get<TrapManager>();
    // On a repeated load the old delegates still point at set-ups that Register is about to
    // destroy, so they have to go first.
    UnregisterAll();

    const auto tables = characters ? characters->Tables() : std::make_shared<const CharacterTables>();
    m_ownCharacterCollection = std::make_shared<CharacterCollection>(tables, true);
    auto remoteCharacters = std::make_shared<CharacterCollection>(tables, false);
    auto ownTraps = std::make_shared<TrapCollection>(traps.Get(), true);
    auto remoteTraps = std::make_shared<TrapCollection>(traps.Get(), false);
    if (characters) {
        m_ownCharacterCollection->UseOwnDefenders(characters->Defenders());
    }
    ownTraps->LoadData(loader);

    // Without the generator manager the grids are 0 by 0: reads answer empty, and placing a unit
    // throws std::out_of_range.
    const int locations = rooms ? rooms->MaxGeneratorGroups() : 0;
    const int roomsPerLocation = rooms ? rooms->MaxGeneratorsPerGroup() : 0;
    Register(DefenseSetupType::OwnAuditDefense,
             std::make_unique<DefenseSetup>(m_ownCharacterCollection, ownTraps, locations, roomsPerLocation));
    Register(DefenseSetupType::OwnPvPDefense,
             std::make_unique<LocalPvPDefenseSetup>(m_ownCharacterCollection, ownTraps, locations, roomsPerLocation));
    Register(DefenseSetupType::OpponentPvPDefense,
             std::make_unique<RemotePvPDefenseSetup>(remoteCharacters, remoteTraps, locations, roomsPerLocation));

    // Must follow the Register calls, since the pointer comes from the slot they fill; the
    // delegates below dereference theirs for the same reason.
    if (const auto mirror = ManagerCollection::Get<CharacterAssignmentManager>()) {
        mirror->SetDefenseSetup(GetDefenseSetup(DefenseSetupType::OwnAuditDefense));
    }
    AddProfileDelegate(
        std::make_unique<ProfileDelegate>(*GetDefenseSetup(DefenseSetupType::OwnAuditDefense), AUDIT_PROFILE_KEY));
    AddProfileDelegate(
        std::make_unique<ProfileDelegate>(*GetDefenseSetup(DefenseSetupType::OwnPvPDefense), PVP_PROFILE_KEY));
}

void DefenseSetupManager::Register(DefenseSetupType type, std::unique_ptr<DefenseSetup> setup) {
    const auto index = static_cast<std::size_t>(type);
    // The type must be one of the three, as it indexes the arrays unchecked. The old handler is
    // unsubscribed before both it and its set-up are replaced.
    if (m_eventHandlers[index] && m_defenseSetups[index]) {
        m_defenseSetups[index]->OnDefenderAssigned.RemoveAll(m_eventHandlers[index].get());
        m_defenseSetups[index]->OnTrapAssigned.RemoveAll(m_eventHandlers[index].get());
    }
    m_defenseSetups[index] = std::move(setup);
    m_eventHandlers[index] = std::make_unique<EventHandler>(type, *this);
    m_defenseSetups[index]->OnDefenderAssigned.Add(m_eventHandlers[index].get(), &EventHandler::HandleDefenderAssigned);
    m_defenseSetups[index]->OnTrapAssigned.Add(m_eventHandlers[index].get(), &EventHandler::HandleTrapAssigned);
}

void DefenseSetupManager::AddProfileDelegate(std::unique_ptr<ProfileDelegate> delegate) {
    if (const auto profile = Profile::Instance()) {
        profile->Register(delegate.get());
    }
    // Growing the vector moves the owning pointers, not the delegates, so the address registered
    // with the profile stays valid.
    m_profileDelegates.push_back(std::move(delegate));
}

void DefenseSetupManager::HandleDefenderAssigned(Defender* defender, int location, int room) const {
    OnDefenderAssigned.Raise(defender, location, room);
}

void DefenseSetupManager::HandleTrapAssigned(Trap* trap, int location, int room) const {
    OnTrapAssigned.Raise(trap, location, room);
}

void DefenseSetupManager::PostLoadProfile() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    DefenseSetup* audit = GetDefenseSetup(DefenseSetupType::OwnAuditDefense);
    DefenseSetup* pvp = GetDefenseSetup(DefenseSetupType::OwnPvPDefense);
    // Leaves the old data on the monsters uncleared when there is nowhere to move it.
    if (!characters || !audit || !pvp) {
        return;
    }
    const auto defenders = characters->Defenders();
    for (const auto& defender : defenders) {
        // An index of -1 means no old placement. Monsters with indices 2 and 4 go to location 2,
        // room 4; if two name the same room, the later one in the list keeps it. Catching inside
        // the loop lets the remaining monsters still be placed.
        if (defender->LegacyEnvironmentIndex() != -1) {
            try {
                audit->AssignCharacter(defender.get(), defender->LegacyEnvironmentIndex(), defender->LegacyRoomIndex());
            } catch (const std::out_of_range&) {
                // A damaged old save names a room the dungeon does not have: the monster stays unplaced.
                Vorlan::ZVKLog::Warning("Dropped an old placement outside the dungeon for " + defender->Id());
            }
        }
    }
    for (const auto& defender : defenders) {
        if (defender->LegacyPvPDefenseRoomIndex() != -1) {
            try {
                pvp->AssignCharacter(defender.get(), 0, defender->LegacyPvPDefenseRoomIndex());
            } catch (const std::out_of_range&) {
                Vorlan::ZVKLog::Warning("Dropped an old defence placement outside the dungeon for " + defender->Id());
            }
        }
    }
    // Cleared after both passes have read it, and also for monsters whose placement was dropped.
    for (const auto& defender : defenders) {
        defender->ClearLegacyData();
    }
}

void DefenseSetupManager::UpdateTime(double deltaTime) {
    // Read without the error of GetDefenseSetup, which would otherwise repeat every frame.
    const int index = static_cast<int>(m_setupType);
    if (index >= 0 && index < 3 && m_defenseSetups[index]) {
        m_defenseSetups[index]->UpdateTime(deltaTime);
    }
}

void DefenseSetupManager::OnPrestige() {
    const auto mirror = ManagerCollection::Get<CharacterAssignmentManager>();
    if (mirror) {
        mirror->IgnoreEvents();
    }
    // Empties the audit set-up whichever type is active. Its profile delegate is not paused, so
    // the emptied state is queued for saving.
    if (DefenseSetup* audit = GetDefenseSetup(DefenseSetupType::OwnAuditDefense)) {
        audit->UnassignAll();
    }
    if (mirror) {
        mirror->ResumeEvents();
    }
}

} // namespace vusk::game
