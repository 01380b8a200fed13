/*
 * Checks the answers of the restrictions manager, which combine a table for the edition with what
 * the device reports. A fake device holds plain fields that the tests change between questions.
 * The tables are built in memory, so each combination can be tried without files.
 */
#include "base/Format.h"
#include "engine/Engine.h"
#include "engine/content/TypeRegistry.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "platform/IDeviceInfo.h"
#include "support/EngineTest.h"
#include "vorlan/store/StoreManager.h"

namespace vusk::game {
namespace {

struct Device final : platform::IDeviceInfo {
    const platform::DeviceParameters& Parameters() const override { return parameters; }
    // Says yes only if services are wanted and present, so both sides can turn them off.
    bool HasGameServices(bool wanted) override { return wanted && hasServices; }

    platform::DeviceParameters parameters;
    bool hasServices = true;
};

class RestrictionsTest : public test::EngineTest {
protected:
    RestrictionsTest() {
        m_engine->Types().Add<RestrictionsManager>();
        m_engine->Provide<platform::IDeviceInfo>(m_device);
    }

    // A bundle with a single row, in front of the loader for the ordinary resources.
    static AssetBundleDataLoader Table(bool enableGameServices) {
        const auto bundle = std::make_shared<engine::MemoryContent>();
        bundle->Add("RestrictionDatabase.yaml",
                    Format("- id: default\n  enableGooglePlayGames: {0}\n", enableGameServices ? "true" : "false"));
        return AssetBundleDataLoader(bundle, std::make_shared<ResourceDataLoader>());
    }

    std::shared_ptr<Device> m_device = std::make_shared<Device>();
    // Members are initialised before the constructor's body runs, so this manager exists before
    // the device is provided. Nothing that needs the device may happen while it is being created.
    RestrictionsManager& m_manager = engine::Node::Create("Restrictions").AddComponent<RestrictionsManager>();
};

TEST_F(RestrictionsTest, GameServicesNeedBothTheEditionAndTheDevice) {
    for (const bool table : {true, false}) {
        for (const bool device : {true, false}) {
            // Set before the table is loaded, so that the load already meets the device in this
            // state.
            m_device->hasServices = device;
            AssetBundleDataLoader loader = Table(table);
            m_manager.LoadData(loader);
            EXPECT_EQ(m_manager.IsGooglePlayGamesServicesAvailable(), table && device) << table << device;
        }
    }
}

TEST_F(RestrictionsTest, AStoreUpdateAsksTheDeviceAgain) {
    // No table is loaded in this test; the services count as available because the device has
    // them.
    m_manager.Initialise();
    EXPECT_TRUE(m_manager.IsGooglePlayGamesServicesAvailable());
    m_device->hasServices = false;
    // Raised by hand in place of a real store update. The table stays as it was, so only the
    // device can have changed the answer.
    Vorlan::StoreManager::Instance()->StoreUpdated.Raise();
    EXPECT_FALSE(m_manager.IsGooglePlayGamesServicesAvailable());
    m_manager.Shutdown();
}

TEST_F(RestrictionsTest, TheRegionIsKnownByItsLocaleInAnyCase) {
    for (const auto& [locale, isChinese] : {std::pair{"hk", true}, {"CN", true}, {"TW", false}, {"NZ", false}}) {
        // No reload follows, so the locale has to be read anew for each question.
        m_device->parameters.locale = locale;
        EXPECT_EQ(m_manager.IsChinese(), isChinese) << locale;
    }
}

} // namespace
} // namespace vusk::game
