#pragma once

#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/data/DataManager.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/profile/Profile.h"
#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// The managers of the progression with the real tables and the profile's wallets, but no game scene.
class ProgressionTest : public test::EngineTest, public IManagerCollection {
protected:
    ProgressionTest() {
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        ManagerCollection::SetCollection(*this);
    }

    /// Makes, initialises and loads the managers as a boot does, the profile excepted.
    void Boot() {
        for (const char* name :
             {"Profile", "RestrictionsManager", "MiscValuesManager", "CurrencyGeneratorManager", "PrestigeManager",
              "PlayerLevel", "EnergyManager", "StarManager", "SuperChargerManager"}) {
            engine::Instantiate(engine::LoadTemplate(std::string("managers/") + name), &m_managers);
        }
        for (IInitialised* manager : m_managers.GetComponentsInChildren<IInitialised>()) {
            manager->Initialise();
        }
        ResourceDataLoader loader;
        for (IDataLoadable* manager : m_managers.GetComponentsInChildren<IDataLoadable>()) {
            manager->LoadData(loader);
        }
    }

    /// Boots with these tables in place of the real ones, and gives a manager. For the first member of a fixture.
    template <class T>
    T& Booted(std::vector<std::pair<std::string, std::string>> tables = {}) {
        for (auto& [path, text] : tables) {
            Write(std::move(path), std::move(text));
        }
        Boot();
        return Get<T>();
    }

    /// Saves one delegate as the profile does, and loads it back.
    void SaveAndLoad(IProfileDelegate& delegate) {
        Vorlan::KeyValueStorage::PushContext(delegate.Id());
        delegate.SaveProfile();
        Vorlan::KeyValueStorage::PopContext();
        Load(delegate);
    }

    static void Load(IProfileDelegate& delegate) {
        Vorlan::KeyValueStorage::PushContext(delegate.Id());
        delegate.LoadProfile();
        Vorlan::KeyValueStorage::PopContext();
        delegate.PostLoadProfile();
    }

    template <class T>
    T& Get() {
        return *ManagerCollection::Get<T>();
    }

    Wallet& WalletOf(Currency currency) { return Profile::Instance()->GetWallet(currency); }

    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<engine::MemoryPreferences> m_preferences = std::make_shared<engine::MemoryPreferences>();
    engine::Node& m_managers = engine::Node::Create("Managers");
};

} // namespace vusk::game
