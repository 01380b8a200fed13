/*
 * Checks that settings are read from a data file by the name of their type, and that the object
 * read is then kept. A config set from code takes the place of the one from the file.
 */
#include "vorlan/core/ConfigManager.h"
#include "support/EngineTest.h"

namespace vusk::Vorlan {
namespace {

struct ConnectionConfig {
    static void Describe(engine::Type<ConnectionConfig>& type) { type.Field("host", &ConnectionConfig::host); }

    std::string host;
};

struct CrossPromoConfig {
    static void Describe(engine::Type<CrossPromoConfig>& type) { type.Field("games", &CrossPromoConfig::games); }

    int games = 0;
};

class ConfigManagerTest : public test::EngineTest {
protected:
    // Written before a test asks for its first config, because a config that has been read is not
    // read again.
    ConfigManagerTest() { Write("data/app/ConfigManagerData.yaml", "ConnectionConfig: {host: local.test}\n"); }
};

TEST_F(ConfigManagerTest, ASettingIsReadOnceAndASetOneTakesItsPlace) {
    ConfigManager& configs = ConfigManager::Instance();
    const std::shared_ptr<ConnectionConfig> written = configs.GetConfig<ConnectionConfig>();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->host, "local.test");
    // Compares pointers, so a second reading with equal content would fail.
    EXPECT_EQ(configs.GetConfig<ConnectionConfig>(), written);
    // The file has no entry of this type, which gives null and not a default object.
    EXPECT_EQ(configs.GetConfig<CrossPromoConfig>(), nullptr);

    configs.SetConfig(std::make_shared<ConnectionConfig>(ConnectionConfig{"other.test"}));
    EXPECT_EQ(configs.GetConfig<ConnectionConfig>()->host, "other.test");
}

} // namespace
} // namespace vusk::Vorlan
