/*
 * Gives a cloud save library a game whose whole progress is one integer in the shared key-value
 * storage. Identifiers carry a copy of that number and order saves by it, while the profile data
 * is an export of the storage itself. A conflict is not settled here: both profiles and the
 * callback are parked until the test makes its choice.
 */
#pragma once

#include "base/Numbers.h"
#include "vorlan/cloudsave/ICloudSaveFactory.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::test {

/// The smallest game that can be saved to a cloud: its progress is the stored number "level".
class FakeCloudGame final : public Vorlan::ICloudSaveFactory {
public:
    struct Identifier final : Vorlan::ICloudSaveIdentifier {
        explicit Identifier(int level) : level(level) {}

        int CompareTo(const ICloudSaveIdentifier& other) const override {
            // The reference cast throws std::bad_cast for an identifier of another kind, rather
            // than comparing nonsense.
            const int otherLevel = dynamic_cast<const Identifier&>(other).level;
            // Gives 1, 0 or -1 with no difference of levels that could overflow: 7 against 3 is 1
            // - 0 = 1.
            return (level > otherLevel) - (level < otherLevel);
        }
        JsonObject ToDictionary() const override { return {{"level", ToString()}}; }
        void PopulateFromData(const JsonObject& data) override {
            // ToDictionary writes the level as text, so it is parsed from text here; the two must
            // change together.
            level = ParseInt(data.at("level").AsString().value()).value();
        }
        std::string ToString() const override { return std::to_string(level); }

        int level;
    };

    struct Prompt {
        Vorlan::CloudProfilePtr local;
        Vorlan::CloudProfilePtr server;
        SelectionCallback choose;
    };

    static int Level() { return Vorlan::KeyValueStorage::GetValue<int>("level"); }
    static void SetLevel(int level) { Vorlan::KeyValueStorage::SetValue("level", level); }

    std::shared_ptr<Vorlan::ICloudSaveIdentifier> CreateIdentifierFromGame() override {
        return std::make_shared<Identifier>(Level());
    }
    std::shared_ptr<Vorlan::ICloudSaveIdentifier> CreateBlankIdentifier() override {
        return std::make_shared<Identifier>(0);
    }
    Bytes GetCurrentProfileData() override { return Vorlan::KeyValueStorage::Instance().Export(); }
    std::string GetSaveDescription() override { return "level " + std::to_string(Level()); }
    void ShowConflictResolution(Vorlan::CloudProfilePtr local, Vorlan::CloudProfilePtr server,
                                SelectionCallback choose) override {
        // A later conflict replaces this one, and nothing here clears it once the choice is made.
        prompt = Prompt{std::move(local), std::move(server), std::move(choose)};
    }
    std::string GetAndroidPopupTitle() override { return "Saves"; }
    bool IsQuitting() const override { return false; }

    /// Set while the player is being asked.
    std::optional<Prompt> prompt;
};

} // namespace vusk::test
