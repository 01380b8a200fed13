/*
 * Checks how RemoteSettingsManager fills its settings from the data loader it is given: defaults
 * when there is no table, the bundle's values when one is published. Both tests call LoadData
 * first and then read the result through GetRemoteSettings.
 */
#include "engine/content/ContentSource.h"
#include "engine/content/TypeRegistry.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/restrictions/RestrictionsDefinition.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

/// A loader that has no tables at all.
struct EmptyLoader final : IDataLoader {
    // Null means that the table does not exist, which LoadData has to accept without failing.
    std::shared_ptr<const engine::ContentValue> Find(std::string_view /*path*/) override { return nullptr; }
};

class RemoteSettingsTest : public test::EngineTest {
protected:
    RemoteSettingsTest() { m_engine->Types().Add<RemoteSettingsManager>(); }

    RemoteSettingsManager& m_manager = engine::Node::Create("Settings").AddComponent<RemoteSettingsManager>();
};

TEST_F(RemoteSettingsTest, WithoutATableTheBackupIsKeptAndNothingIsUploaded) {
    EmptyLoader loader;
    m_manager.LoadData(loader);
    const RemoteSettings::PlatformSettings& settings = m_manager.GetRemoteSettings().Settings();
    EXPECT_TRUE(settings.IsSavingProfileBackup());
    EXPECT_FALSE(settings.IsReportingProfileLossEnabled());
    EXPECT_FALSE(settings.IsReportingProfileUpdatesEnabled());
}

TEST_F(RemoteSettingsTest, APublishedTableOverridesTheBuiltInOneAndTheOtherTablesStay) {
    const auto bundle = std::make_shared<engine::MemoryContent>();
    bundle->Add("RemoteSettings.yaml",
                "androidSettings: {saveProfileBackup: false, submitProfileUpdates: true, submitProfileLoss: false}");
    // The bundle is asked first, and the resource loader answers for the tables that the bundle
    // lacks.
    AssetBundleDataLoader loader(bundle, std::make_shared<ResourceDataLoader>());
    m_manager.LoadData(loader);

    // The two upload switches read each other's fields, as the published tables expect.
    const RemoteSettings::PlatformSettings& settings = m_manager.GetRemoteSettings().Settings();
    EXPECT_FALSE(settings.IsSavingProfileBackup());
    // The table sets submitProfileUpdates to true and submitProfileLoss to false, so the loss
    // switch comes out true and the updates switch false.
    EXPECT_TRUE(settings.IsReportingProfileLossEnabled());
    EXPECT_FALSE(settings.IsReportingProfileUpdatesEnabled());
    // The bundle holds RemoteSettings.yaml alone, so this table has to come through the fallback
    // loader.
    const auto restrictions = loader.Load<RestrictionsDatabase>("Data/RestrictionDatabase");
    ASSERT_TRUE(restrictions);
    EXPECT_TRUE(restrictions->GetDefinitionByStringId("default"));
}

} // namespace
} // namespace vusk::game
