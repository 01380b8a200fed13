/*
 * Keeps a figure for each owned pet that can be built and shows the one that belongs to the
 * current location. StartUp waits for the environment manager, subscribes to the game's events and
 * asks for a first refresh; a refresh rebuilds the figures from the saved ownership keys, and
 * ActivatePet then chooses among them. The pet last switched on is held in `m_activePet`, which
 * receives the clock, the cheer, the return and the spell. Changes of location, attack state or
 * defence setup only choose again, while an unlock or a faction change also rebuilds the figures.
 */
#include "game/collectables/pets/PetManager.h"

#include "base/Format.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/BasePet.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/spells/SpellDefinition.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <stdexcept>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

// Shared by LoadData and CheckContent, so the check reads the same tables that the game loads.
constexpr std::string_view PET_TABLE = "Data/PetDatabase";
constexpr std::string_view PET_VISUAL_TABLE = "Data/PetVisualDatabase";

// The one place that builds the saved key, used for reading and writing alike. A change to the
// prefix or to a pet's id would leave pets already saved as owned unfound.
std::string ProfileKey(std::string_view id) {
    return std::string(PetManager::PROFILE_KEY_PREFIX) + std::string(id);
}

} // namespace

void PetManager::Describe(engine::Type<PetManager>& /*type*/) {}

PetManager* PetManager::Get() {
    return ManagerCollection::Get<PetManager>().Get();
}

// The spell holder must exist before anything else runs, since OnDestroy and the raid handlers use
// it without a null check.
void PetManager::OnCreate() {
    m_petSpells = std::make_unique<PetSpells>();
    m_hasInitialisedPets = false;
}

void PetManager::OnStart() {
    StartRoutine(StartUp());
}

void PetManager::OnDestroy() {
    Unsubscribe();
    m_petSpells->StopSpells();
}

// The other managers are looked up once, after the wait; one that is absent at that moment is
// passed over and not tried again.
engine::Routine PetManager::StartUp() {
    co_await engine::Until([] { return static_cast<bool>(EnvironmentManager::Instance()); });
    m_petList.clear();
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &PetManager::EnvironmentChanged);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &PetManager::OnPrestige);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &PetManager::RaidStarted);
        raids->OnRaidEnded.Add(this, &PetManager::RaidEnded);
    }
    if (const auto factions = FactionsManager::Instance()) {
        factions->OnFactionUpdate.Add(this, &PetManager::FactionChanged);
    }
    m_pvpAttackMgr = PVPAttackRaidManager::Instance();
    if (m_pvpAttackMgr) {
        m_pvpAttackMgr->StateChanged.Add(this, &PetManager::AttackStateChanged);
    }
    // Set only after the subscriptions above, which is how Unsubscribe knows there is something to
    // undo.
    m_subscribed = true;
    StartDelayedRefresh(true);
}

void PetManager::Unsubscribe() {
    // The exchange clears the flag as it reads it, so a second call does nothing, and neither does
    // a manager destroyed while StartUp was still waiting.
    if (!std::exchange(m_subscribed, false)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &PetManager::EnvironmentChanged);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Remove(this, &PetManager::OnPrestige);
    }
    if (m_pvpAttackMgr) {
        m_pvpAttackMgr->StateChanged.Remove(this, &PetManager::AttackStateChanged);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Remove(this, &PetManager::RaidStarted);
        raids->OnRaidEnded.Remove(this, &PetManager::RaidEnded);
    }
}

// Tables.

void PetManager::LoadData(IDataLoader& loader) {
    m_petDatabase = loader.Load<PetDatabase>(PET_TABLE);
    m_petVisualDatabase = loader.Load<PetVisualDatabase>(PET_VISUAL_TABLE);
    ZVKLog::Warning(Format("loading petdatabase {0}", m_petDatabase ? m_petDatabase->Count() : 0));
}

// Loads its own copies through a ResourceDataLoader, so the tables in use are neither read nor
// changed.
void PetManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto pets = builtIn.Load<PetDatabase>(PET_TABLE);
    const auto visuals = builtIn.Load<PetVisualDatabase>(PET_VISUAL_TABLE);
    if (!pets || !visuals) {
        throw std::runtime_error("The pets need their table and their visual table");
    }
    for (const auto& row : *pets) {
        const auto look = visuals->GetDefinitionByStringId(row->ID(), false);
        // Has to come before the next requirement, which reads through `look`.
        row->Require(look != nullptr, "a pet needs a visual row");
        row->Require(look->Template() != nullptr &&
                         look->Template()->GetComponentInChildren<BasePet>(engine::Search::All),
                     "a pet's figure carries a BasePet");
        row->Require(!row->SpellID().empty(), "a pet casts a spell when an audit starts");
    }
}

std::shared_ptr<const PetDefinition> PetManager::GetPetDefinition(std::string_view id) const {
    return m_petDatabase ? m_petDatabase->GetDefinitionByStringId(id) : nullptr;
}

// Ownership and figures.

bool PetManager::IsPetOwned() const {
    if (!m_petDatabase) {
        return false;
    }
    return std::ranges::any_of(*m_petDatabase, [](const auto& row) {
        return KeyValueStorage::TryGetValue<bool>(ProfileKey(row->ID())).has_value();
    });
}

// Unlocking a pet again is harmless: the key is written once, while the flush, the offers and the
// refresh run each time. The key must be stored before the last two, because both depend on what
// is owned.
void PetManager::UnlockPet(std::string_view id) {
    const std::string key = ProfileKey(id);
    if (!KeyValueStorage::Contains(key)) {
        KeyValueStorage::SetValue(key, true);
    }
    KeyValueStorage::Flush();
    // The pet offer ends once a pet is owned.
    if (const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>()) {
        offers->RefreshCurrentOffers();
    }
    StartDelayedRefresh(true);
}

void PetManager::StartDelayedRefresh(bool alsoSpawn) {
    StartRoutine(DelayedRefresh(alsoSpawn));
}

// The work happens a frame after the request. Requests are not merged: two in one frame rebuild
// twice, which gives the same figures because each rebuild starts from an emptied list. The flag
// is taken by value, so it survives the wait.
engine::Routine PetManager::DelayedRefresh(bool alsoSpawn) {
    co_await engine::NextFrame();
    RefreshPet(alsoSpawn);
}

// Spawning comes first because it forgets the active pet, and ActivatePet then chooses one from
// the new list.
void PetManager::RefreshPet(bool alsoSpawn) {
    if (alsoSpawn) {
        SpawnOwnedPets();
    }
    ActivatePet(EnvironmentManager::CurrentEnvironmentIndex());
}

void PetManager::SpawnOwnedPets() {
    if (!EnvironmentManager::IsInitialised()) {
        ZVKLog::Info("EnvironmentManager not ready");
    }
    const auto dungeon = EnvironmentManager::Instance();
    EnvironmentPresent* present = dungeon ? dungeon->EnvironmentPresent() : nullptr;
    for (const engine::Ref<BasePet>& pet : m_petList) {
        if (pet) {
            // It goes at the end of the frame; until then it must not be seen beside its replacement.
            pet->GetNode().SetActive(false);
            pet->GetNode().Destroy();
        }
    }
    m_petList.clear();
    // Cleared along with the list, so that the clock and the raid events do not reach a figure
    // about to be destroyed.
    m_activePet = nullptr;
    if (!m_petDatabase || !m_petVisualDatabase) {
        // Marked as done even without tables: ActivatePet then runs over an empty list and shows
        // nothing.
        m_hasInitialisedPets = true;
        return;
    }
    for (const auto& row : *m_petDatabase) {
        // A missing key and a stored false both mean not owned.
        if (!KeyValueStorage::TryGetValue<bool>(ProfileKey(row->ID())).value_or(false)) {
            continue;
        }
        const auto look = m_petVisualDatabase->GetDefinitionByStringId(row->ID());
        engine::Node* figure = look ? look->FactionTemplate() : nullptr;
        engine::Node* spawn = present ? present->PetSpawnLocation() : nullptr;
        // A pet without a figure, or a location without a spawn point, is left out; the remaining
        // pets are still made.
        if (!figure || !spawn) {
            continue;
        }
        engine::Node& made = engine::Instantiate(*figure, spawn);
        BasePet* pet = made.GetComponentInChildren<BasePet>(engine::Search::All);
        if (!pet) {
            ZVKLog::Warning(Format("The figure of pet {0} has no BasePet", row->ID()));
            made.Destroy();
            continue;
        }
        // Gives the pet the definition that ActivatePet compares with the location; a pet without
        // one is not switched on.
        pet->Initialise(row, look);
        m_petList.emplace_back(pet);
        made.SetActive(false);
    }
    m_hasInitialisedPets = true;
}

// Does nothing before the first spawn. `m_activePet` changes only when a pet is switched on, so it
// may still name a hidden one: leaving location 2 for a location 3 without a pet hides the pet of
// 2 but keeps it here. BasePet::UpdateTime ignores an inactive node, and RaidStarted compares
// locations for the same reason.
void PetManager::ActivatePet(int environment) {
    if (!m_hasInitialisedPets) {
        return;
    }
    m_isPvp = m_pvpAttackMgr && m_pvpAttackMgr->IsRaiding();
    for (const engine::Ref<BasePet>& ref : m_petList) {
        BasePet* pet = ref.Get();
        if (!pet) {
            continue;
        }
        const bool on = pet->Definition() && static_cast<int>(pet->Definition()->Environment()) == environment &&
                        !m_isPvp && !m_isInDefenseSetup;
        pet->GetNode().SetActive(on);
        if (on) {
            m_activePet = pet;
        }
    }
}

void PetManager::EnvironmentChanged() {
    ActivatePet(EnvironmentManager::CurrentEnvironmentIndex());
}

void PetManager::AttackStateChanged(PVPAttackRaidManager::State /*state*/) {
    ActivatePet(EnvironmentManager::CurrentEnvironmentIndex());
}

void PetManager::FactionChanged(Faction /*activeFaction*/) {
    StartDelayedRefresh(true);
}

// The flag keeps all pets hidden through later refreshes and changes of location, until this is
// called with false.
void PetManager::SetInDefenseSetup(bool inDefenseSetup) {
    m_isInDefenseSetup = inDefenseSetup;
    ActivatePet(EnvironmentManager::CurrentEnvironmentIndex());
}

void PetManager::UpdateTime(double deltaTime) {
    if (BasePet* pet = m_activePet.Get()) {
        pet->UpdateTime(deltaTime);
    }
}

// Raids and prestige.

void PetManager::RaidStarted(Raid& raid) {
    BasePet* pet = m_activePet.Get();
    if (raid.IsPvP() || !pet || !pet->Definition() ||
        raid.EnvironmentIndex() != static_cast<int>(pet->Definition()->Environment())) {
        return;
    }
    pet->Buff();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto& spells = characters ? characters->Tables()->spells : nullptr;
    if (const auto spell = spells ? spells->GetDefinitionByStringId(pet->Definition()->SpellID()) : nullptr) {
        StartPetSpell(*spell);
    }
}

void PetManager::StartPetSpell(const SpellDefinition& definition) {
    BasePet* pet = m_activePet.Get();
    // The event and the queued save follow only when the spell was really activated.
    if (pet && m_petSpells->ActivateSpell(*pet, definition)) {
        ZVKLog::Warning("started pet spell " + definition.ID());
        OnPetSpellStart.Raise();
        if (const auto profile = Profile::Instance()) {
            profile->QueueSave(this);
        }
    }
}

// The location is not compared here; the active pet is sent back whichever raid ended, unless it
// was PvP.
void PetManager::RaidEnded(Raid& raid) {
    if (raid.IsPvP()) {
        return;
    }
    if (BasePet* pet = m_activePet.Get()) {
        pet->Return();
    }
    m_petSpells->StopSpells();
}

void PetManager::OnPrestige() {
    ResetPetPatrol();
    StopPetSpell();
}

// Borrows the end of the chomp, which puts the pet on patrol and walking from any state. It stays
// where it stands, and a target it still holds is checked again on its next patrol tick.
void PetManager::ResetPetPatrol() {
    if (BasePet* pet = m_activePet.Get()) {
        pet->OnChompFinished();
    }
}

// The end event is raised whether or not a spell was running, so listeners must accept it without
// a start before it.
void PetManager::StopPetSpell() {
    m_petSpells->StopSpells();
    OnPetSpellEnd.Raise();
}

} // namespace vusk::game
