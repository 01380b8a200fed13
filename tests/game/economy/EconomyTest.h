#pragma once

#include "base/Format.h"
#include "base/Strings.h"
#include "engine/content/ContentValue.h"
#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/profile/Profile.h"
#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// Hands out tables written in the test, and the real ones for the rest.
class TableLoader final : public IDataLoader {
public:
    std::shared_ptr<const engine::ContentValue> Find(std::string_view path) override {
        if (const auto found = m_tables.find(AssetName(path)); found != m_tables.end()) {
            return std::make_shared<engine::ContentValue>(engine::ContentValue::Parse(found->second, found->first));
        }
        return m_builtIn.Find(path);
    }

    std::map<std::string, std::string, std::less<>> m_tables;

private:
    ResourceDataLoader m_builtIn;
};

/// The economy's managers and the profile with its wallets, on a store in memory, without the rest of the game.
class EconomyTest : public test::EngineTest, public IManagerCollection {
protected:
    static constexpr double STEP = test::EngineTest::STEP;

    EconomyTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IFileSystem>(m_disk);
        m_engine->Provide<engine::IPreferences>(m_preferences);
        ManagerCollection::SetCollection(*this);

        m_profile = &m_managers.AddComponent<Profile>();
        m_updatables = &m_managers.AddComponent<UpdatableManager>();
        m_rooms = &m_managers.AddComponent<CurrencyGeneratorManager>();
        m_trophies = &m_managers.AddComponent<TrophyManager>();
        m_profile->Initialise();
        m_trophies->Initialise();
        m_profile->Register(m_rooms);
        m_profile->Register(m_trophies);
        m_updatables->Register(m_rooms);
    }

    ~EconomyTest() override {
        m_trophies->Shutdown();
        m_profile->Shutdown();
    }

    /// Rooms of one row each for a base price, an inflation, an output and a cycle, in `locations` equal shares.
    void Rooms(const std::vector<std::array<double, 4>>& rooms, int locations = 1) {
        std::string yaml;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            const auto& [price, inflation, output, seconds] = rooms[i];
            yaml += Format("- {{id: R{0}, basePrice: {1}, inflation: {2}, baseOutput: {3}, baseTime: {4}}}\n", i, price,
                           inflation, output, seconds);
        }
        m_tables.m_tables["CurrencyGeneratorDatabase"] = yaml;
        yaml.clear();
        for (int i = 0; i < locations; ++i) {
            yaml += Format("- {{id: L{0}, index: {0}, basePrice: {1}}}\n", i, 1000 * i);
        }
        m_tables.m_tables["CurrencyGeneratorGroupDatabase"] = yaml;
    }

    /// Level rows of a count, a level and a rarity.
    void Levels(std::string_view rows) {
        std::string yaml;
        for (const std::string& row : Split(rows, '\n')) {
            if (!row.empty()) {
                yaml += Format("- {{{0}}}\n", row);
            }
        }
        m_tables.m_tables["CurrencyGeneratorLevelDatabase"] = yaml;
    }

    /// Loads the tables and a profile with what the store holds, as a start-up does, paying no time away.
    void Boot() {
        m_rooms->LoadData(m_tables);
        m_trophies->LoadData(m_tables);
        LoadProfile();
    }

    void LoadProfile() {
        m_profile->SetLastSaveTime(Vorlan::KeyValueStorage::GetValue<DateTime>("LastSaveTime", ZVKTime::UtcNow()));
        m_profile->GetWallet(Currency::SoftCurrency).LoadProfile();
        m_rooms->LoadProfile();
        m_trophies->LoadProfile();
        m_rooms->PostLoadProfile();
    }

    /// Writes what a save of the whole profile writes of the economy.
    void SaveAll() {
        m_profile->SetLastSaveTime(ZVKTime::UtcNow());
        m_profile->GetWallet(Currency::SoftCurrency).SaveProfile();
        m_rooms->SaveProfile();
        Vorlan::KeyValueStorage::SetValue("LastSaveTime", m_profile->LastSaveTime());
    }

    Wallet& Gold() { return m_profile->GetWallet(Currency::SoftCurrency); }
    CurrencyGenerator& Room(int room, int location = 0) { return *m_rooms->GetGenerator(location, room); }

    /// Frames as the game's clock runs them.
    void Play(double seconds) {
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            Frames();
            m_rooms->UpdateTime(STEP);
        }
    }

    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
    std::shared_ptr<test::FakePreferences> m_preferences = std::make_shared<test::FakePreferences>();
    TableLoader m_tables;
    engine::Node& m_managers = engine::Node::Create("Managers");
    Profile* m_profile = nullptr;
    UpdatableManager* m_updatables = nullptr;
    CurrencyGeneratorManager* m_rooms = nullptr;
    TrophyManager* m_trophies = nullptr;
};

} // namespace vusk::game
