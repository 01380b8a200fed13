/*
 * Checks how stored text is laid over a settings object. FindValues turns each described field
 * into a Value, its Key() is what a reader looks up, and Load changes only the fields for which
 * the reader returns text. A map in memory plays the store, so a test decides exactly which keys
 * exist.
 */
#include "game/debug/DebugConfig.h"
#include "engine/content/ContentValue.h"

#include <gtest/gtest.h>

#include <map>

namespace vusk::game {

/// Settings as the library's are: described, with fields of simple values.
struct TrialSettings {
    static void Describe(engine::Type<TrialSettings>& type) {
        type.Field("Enabled", &TrialSettings::enabled)
            .Field("Count", &TrialSettings::count)
            .Field("Big", &TrialSettings::big)
            .Field("Name", &TrialSettings::name);
    }

    // The tests compare with these defaults to tell an untouched field from a loaded one, so
    // stored texts must differ from them.
    bool enabled = true;
    int count = 3;
    std::int64_t big = 0;
    std::string name = "first";
};

namespace {

class MapReader final : public DebugConfig::IReader {
public:
    explicit MapReader(std::map<std::string, std::string> stored) : m_stored(std::move(stored)) {}

    // An absent key gives nullopt, which is distinct from a stored empty string and makes Load
    // leave the field alone.
    std::optional<std::string> Load(const DebugConfig::Value& value) override {
        const auto found = m_stored.find(value.Key());
        return found == m_stored.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, std::string> m_stored;
};

const std::string OWNER = "vusk.game.TrialSettings";

TEST(DebugConfigTest, EverySimpleFieldIsASettingUnderItsOwnersFullName) {
    EXPECT_EQ(DebugConfig::FullName(typeid(TrialSettings)), OWNER);
    TrialSettings settings;
    std::vector<DebugConfig::Value> values;
    DebugConfig::FindValues(engine::TypeOf<TrialSettings>(), &settings, OWNER, values);
    std::vector<std::string> keys;
    for (const auto& value : values) {
        keys.push_back(value.Key());
    }
    // The order counts as well: the values come out as Describe lists the fields.
    EXPECT_EQ(keys, (std::vector<std::string>{OWNER + "/Enabled", OWNER + "/Count", OWNER + "/Big", OWNER + "/Name"}));
    const DebugConfig::Value nested{.Owner = "A.B.C", .Parents = {"x", "y"}, .Name = "z"};
    EXPECT_EQ(nested.Key(), "A.B.C/x.y.z");
}

TEST(DebugConfigTest, StoredValuesReplaceTheFieldsAndAnAbsentOneLeavesEvenASwitchAsItWas) {
    TrialSettings settings;
    MapReader reader({{OWNER + "/Count", "12"}, {OWNER + "/Big", "12"}, {OWNER + "/Name", "second"}});
    DebugConfig::Load(reader, settings);
    EXPECT_TRUE(settings.enabled) << "a switch with no stored value stays on";
    EXPECT_EQ(settings.count, 12);
    EXPECT_EQ(settings.big, 12);
    EXPECT_EQ(settings.name, "second");

    // The same object is loaded again with its switch still on, so only the stored "false" can
    // turn it off.
    MapReader off({{OWNER + "/Enabled", "false"}});
    DebugConfig::Load(off, settings);
    EXPECT_FALSE(settings.enabled);
}

TEST(DebugConfigTest, AStoredTextThatItsFieldCannotTakeStopsTheLoadAfterTheFieldsBeforeIt) {
    TrialSettings settings;
    // Fields are loaded in the order described and nothing is rolled back: Enabled is already
    // false when "letters" fails as an int, and "late" is never reached.
    MapReader reader({{OWNER + "/Enabled", "false"}, {OWNER + "/Count", "letters"}, {OWNER + "/Name", "late"}});
    EXPECT_THROW(DebugConfig::Load(reader, settings), std::exception);
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.count, 3);
    EXPECT_EQ(settings.name, "first");
}

TEST(DebugConfigTest, TheStubHasNothingStored) {
    TrialSettings settings;
    DebugConfigReader_Stub stub;
    DebugConfig::Load(stub, settings);
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.count, 3);
}

} // namespace
} // namespace vusk::game
