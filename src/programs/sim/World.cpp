#include "programs/sim/World.h"

#include "desktop/ContentFolders.h"
#include "desktop/services/DiskFileSystem.h"
#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "engine/content/ContentSource.h"
#include "engine/device/MemoryPreferences.h"
#include "engine/scene/Instantiate.h"
#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerRegistry.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/collectables/StartingUnits.h"
#include "game/profile/Profile.h"
#include "vorlan/RegisterTypes.h"

namespace vusk::sim {

namespace {

/// What a player's own dungeon needs, in the order in which the game makes them: the tables of the monsters come
/// before the relics that borrow their spells.
constexpr const char* MANAGERS[] = {
    "Profile",
    "UpdatableManager",
    "LifetimeStats",
    "CurrencyGeneratorManager",
    "TrophyManager",
    "GameAreaManager",
    "PrestigeManager",
    "MiscValuesManager",
    "CharacterEffectManager",
    "StatusAilmentManager",
    "EnvironmentalEffectsManager",
    "InputManager",
    "CharacterManager",
    "TrapManager",
    "SpellCardManager",
    "PetManager",
    "ArtifactManager",
    "DefenseSetupManager",
    "CharacterAssignmentManager",
    "RaidManager",
    "AuditManager",
    "TapDamageManager",
    "ChestManager",
    "RewardManager",
    "ChestRewardManager",
    "FreeChestManager",
};

} // namespace

World::World(std::uint64_t seed) {
    const auto folders = desktop::ContentFolders::Find();
    m_engine = std::make_unique<engine::Engine>(
        engine::EngineSetup{m_clock, std::make_shared<engine::FolderContent>(folders.content),
                            std::make_shared<engine::FolderContent>(folders.baked), seed});
    engine::Global<engine::Diagnostics>().OnMessage.Add(this,
                                                        [this](engine::Severity severity, std::string_view message) {
                                                            if (severity >= engine::Severity::Error) {
                                                                m_errors.emplace_back(message);
                                                            }
                                                        });
    m_engine->Provide<engine::IFileSystem>(std::make_shared<desktop::DiskFileSystem>(m_dataFolder.Path()));
    m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
    Vorlan::RegisterTypes(m_engine->Types());
    game::RegisterTypes(m_engine->Types());
    game::ManagerCollection::SetCollection(*this);
    Boot();
}

World::~World() {
    m_engine.reset();
}

void World::Boot() {
    m_managers = &engine::Node::Create("Managers");
    std::vector<engine::Ref<engine::Node>> templates;
    for (const char* name : MANAGERS) {
        templates.emplace_back(&engine::LoadTemplate(std::string("managers/") + name));
    }
    game::ManagerRegistry registry;
    registry.CreateManagers(templates, *m_managers);
    auto& clock = Get<game::UpdatableManager>();
    auto& profile = Get<game::Profile>();
    registry.InitialiseManagers(&clock, &profile, nullptr);
    game::ResourceDataLoader tables;
    for (const auto& loadable : registry.DataLoadables()) {
        loadable->LoadData(tables);
    }
    profile.Load();
    // A new game owns nothing but what its first location hands out.
    game::UnlockStartingUnits(0);
    clock.StartUpdating();
    m_booted = true;
    Frame(1.0 / 30);
}

void World::Frame(double seconds) {
    m_clock->Advance(seconds);
    m_engine->RunFrame(seconds);
}

void World::Away(double seconds) {
    m_engine->SetFocus(false);
    m_engine->SetPaused(true);
    m_clock->Advance(seconds);
    m_engine->SetPaused(false);
    m_engine->SetFocus(true);
}

engine::Component* World::GetManager(const std::type_info& type) const {
    if (!m_managers) {
        return nullptr;
    }
    if (const auto known = m_found.find(type); known != m_found.end()) {
        return known->second;
    }
    engine::Component* manager = FindInTree(*m_managers, type);
    // Before the boot, a manager that is missing may be made yet.
    if (manager || m_booted) {
        m_found.emplace(type, manager);
    }
    return manager;
}

} // namespace vusk::sim
