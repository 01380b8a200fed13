#include "base/Json.h"
#include "desktop/ContentFolders.h"
#include "desktop/services/FileCrashReporter.h"
#include "desktop/services/LocalAnalytics.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "support/GameTest.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace vusk::game {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// A manager whose start fails. The last test registers it and puts it into the start scene's list
// of managers.
struct ThrowsOnInitialise final : engine::Component, IInitialised {
    void Initialise() override { throw std::runtime_error("boom while starting"); }
    void Shutdown() override {}
};

/// The real game and its analytics stand-ins, read back from the files they write.
class AnalyticsGameTest : public test::GameTest {
protected:
    // A file that was not written yet reads as an empty text, so the helpers built on this return
    // empty lists and a test can poll before the first event.
    std::string ReadFile(std::string_view name) const {
        std::ifstream file(m_dataFolder.Path() + "/" + std::string(name));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// Each line of a stand-in's file.
    std::vector<JsonValue> Lines(std::string_view name) const {
        std::vector<JsonValue> lines;
        std::istringstream text(ReadFile(name));
        // Each line is parsed alone, as the file as a whole is a row of JSON values and not one
        // document.
        for (std::string line; std::getline(text, line);) {
            lines.push_back(JSON::Deserialise(line));
        }
        return lines;
    }

    /// The events that the engine's service was given, with the named parameter of each where it has one.
    std::vector<std::string> EngineEvents(std::string_view parameter = {}) const {
        // For the parameter "Coldboot", an event named SessionStart whose parameters hold true
        // becomes "SessionStart true", while one without that parameter stays a bare name. Without
        // a parameter all entries are bare names.
        std::vector<std::string> events;
        for (const JsonValue& line : Lines(desktop::LocalEngineAnalytics::FILE_NAME)) {
            std::string entry = line["name"].AsString().value_or("?");
            // The value is written as JSON, so a number or a bool appears plainly, while a string
            // would keep its quotes.
            if (const JsonValue* value = line["parameters"].Find(parameter); value && !parameter.empty()) {
                entry += " " + JSON::Serialise(*value);
            }
            events.push_back(entry);
        }
        return events;
    }

    /// The parameters of the engine's events of that name, in order.
    std::vector<JsonValue> Parameters(std::string_view name) const {
        std::vector<JsonValue> found;
        for (const JsonValue& line : Lines(desktop::LocalEngineAnalytics::FILE_NAME)) {
            if (line["name"].AsString() == name) {
                found.push_back(line["parameters"]);
            }
        }
        return found;
    }

    // Keeps the order of the events. As the value follows the name, the prefix "funnel.boot" also
    // fits "funnel.boot 3".
    static std::vector<std::string> Filtered(const std::vector<std::string>& events, std::string_view prefix) {
        std::vector<std::string> kept;
        std::ranges::copy_if(events, std::back_inserter(kept),
                             [&](const std::string& event) { return event.starts_with(prefix); });
        return kept;
    }
};

TEST_F(AnalyticsGameTest, TheFirstStartTellsEveryServiceWhoItIsAndEachStepOfTheBootInOrder) {
    Play("wait-ready\nwait 1");
    // Asking for Coldboot marks the session starts with their kind and leaves User Info as a bare
    // name, so one list shows both the order and the cold start.
    const std::vector<std::string> events = EngineEvents("Coldboot");
    ASSERT_GE(events.size(), 2U);
    // The session opens as the game wakes, before anything else is told.
    EXPECT_EQ(events[0], "SessionStart true");
    EXPECT_EQ(events[1], "User Info");
    EXPECT_EQ(std::ranges::count(events, "SessionStart true"), 1);
    // Twelve steps, from 0 to 11, each once and in rising order; a step that is skipped, repeated
    // or sent early fails here.
    EXPECT_THAT(Filtered(EngineEvents("Progression"), "funnel.boot"),
                ElementsAre("funnel.boot 0", "funnel.boot 1", "funnel.boot 2", "funnel.boot 3", "funnel.boot 4",
                            "funnel.boot 5", "funnel.boot 6", "funnel.boot 7", "funnel.boot 8", "funnel.boot 9",
                            "funnel.boot 10", "funnel.boot 11"));
    const JsonValue userInfo = Parameters("User Info").front();
    EXPECT_EQ(userInfo["Platform"].AsString(), "Linux");
    EXPECT_TRUE(userInfo.Find("publisherID"));

    const std::string cloud = ReadFile(desktop::LocalCloudAnalytics::FILE_NAME);
    EXPECT_THAT(cloud, HasSubstr(R"("eventType":"User Info")"));
    EXPECT_THAT(cloud, HasSubstr(R"("eventType":"funnel.boot")"));
    // Attribution hears of the opening and the tutorial's first step, and of nothing else of the start.
    const std::string attribution = ReadFile(desktop::LocalAttribution::FILE_NAME);
    EXPECT_THAT(attribution, HasSubstr(R"("event":"app_opening")"));
    EXPECT_THAT(attribution, HasSubstr(R"("event":"APP_START")"));
    EXPECT_THAT(attribution, Not(HasSubstr("User Info")));

    // A second start finds every step sent already.
    Restart();
    Play("wait-ready\nwait 1");
    // The first run's lines are still in the file, so a total of 12 means that the second start
    // added none.
    EXPECT_EQ(Filtered(EngineEvents(), "funnel.boot").size(), 12U);
}

TEST_F(AnalyticsGameTest, AnAuditReportsItsStartAndItsEndWithWhatIsKnownOfThePlayer) {
    // The script waits for the loading screen to go before it taps, and for the bought room's
    // upgrade button before the audit is started.
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e6\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    auto raids = ManagerCollection::Get<RaidManager>();
    ASSERT_TRUE(ManagerCollection::Get<AuditManager>()->StartAuditAtEnvironment(0));
    // The wait polls the file and not the game's state, so the end event is known to be written
    // when the checks begin. Each poll reads the whole file again.
    m_game.WaitUntil([&] { return !Parameters("LevelEnd").empty(); }, "the audit to end", 300);

    const std::vector<JsonValue> starts = Parameters("LevelStart");
    const std::vector<JsonValue> ends = Parameters("LevelEnd");
    ASSERT_EQ(starts.size(), 1U);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_EQ(starts[0]["Mode"].AsString(), "AI");
    // The index 0 given to StartAuditAtEnvironment arrives here unchanged.
    EXPECT_EQ(starts[0]["WorldIndex"].AsInt(), 0);
    EXPECT_EQ(starts[0]["LevelIndex"].AsInt(), 1);
    EXPECT_EQ(starts[0]["ov:LevelStarts"].AsInt(), 0);
    EXPECT_EQ(ends[0]["Mode"].AsString(), "AI");
    EXPECT_EQ(ends[0]["PVPRaid"].AsString(), "false");
    // Ended audits are what this counter counts.
    EXPECT_EQ(ends[0]["ov:LevelStarts"].AsInt(), 1);
    // The first audit's own end is not yet in the LevelEnds total that its event carries.
    EXPECT_EQ(ends[0]["ov:LevelEnds"].AsInt(), 0);
    // These belong to the block common to both events. Their values depend on the run, so it is
    // their presence that is checked.
    for (const char* common : {"ov:Sessions", "ov:PlayTime", "ov:Cohort", "Faction", "MediaSource"}) {
        EXPECT_TRUE(starts[0].Find(common)) << common;
        EXPECT_TRUE(ends[0].Find(common)) << common;
    }
    EXPECT_TRUE(ends[0].Find("Result"));
}

TEST_F(AnalyticsGameTest, AGemSpendIsReportedWithItsReasonAndTotalsAcrossARestartAndGoldIsNot) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e6\ngive PremiumCurrency 50\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    // The reason given here is what the event must name in ExchangedFor. Spend has to succeed, or
    // there would be no event to look for.
    ASSERT_TRUE(
        Profile::Instance()->GetWallet(Currency::PremiumCurrency).Spend(5, EconomyTracking::Context::Quick_Revive));
    Restart();
    Play("wait-ready");
    ASSERT_TRUE(
        Profile::Instance()->GetWallet(Currency::PremiumCurrency).Spend(7, EconomyTracking::Context::Energy_Reset));

    const std::vector<JsonValue> spent = Parameters("CurrencySpent");
    // One spend before the restart and one after it. A spend of SoftCurrency reported by mistake
    // would raise this above 2.
    ASSERT_EQ(spent.size(), 2U);
    EXPECT_EQ(spent[0]["CurrencyType"].AsString(), "PremiumCurrency");
    EXPECT_EQ(spent[0]["ExchangedFor"].AsString(), "Quick_Revive");
    EXPECT_EQ(spent[0]["Amount"].AsDouble(), 5);
    EXPECT_EQ(spent[0]["ov:Spent"].AsDouble(), 5);
    // 50 given less the 5 spent leaves 45, so the balance is the one after the spend.
    EXPECT_EQ(spent[0]["Balance"].AsDouble(), 45);
    EXPECT_EQ(spent[1]["ExchangedFor"].AsString(), "Energy_Reset");
    // 5 from the first run and 7 from this one make 12, so the total was stored and read back over
    // the restart, while Amount is for the single spend.
    EXPECT_EQ(spent[1]["ov:Spent"].AsDouble(), 12);
    EXPECT_EQ(spent[1]["ov:Gained"].AsDouble(), 50);
    // Gems gained may be listed here, but no gain of gold.
    for (const JsonValue& gained : Parameters("CurrencyGained")) {
        EXPECT_NE(gained["CurrencyType"].AsString(), "SoftCurrency");
    }
}

TEST_F(AnalyticsGameTest, MinimisingAndQuittingEachEndASessionAndItsCountersOutlastTheRun) {
    // Twenty seconds of play, ten minutes in the background and ten more seconds of play; the
    // restart then ends the second session.
    Play("wait-ready\nwait 20\naway 600\nwait 10");
    Restart();
    Play("wait-ready\nwait 1");

    const std::vector<JsonValue> ends = Parameters("SessionEnd");
    // One end is from going to the background and one from the quit. The session of the second run
    // is still open and has none.
    ASSERT_EQ(ends.size(), 2U);
    EXPECT_EQ(ends[0]["ov:Sessions"].AsInt(), 1);
    EXPECT_GE(ends[0]["SecondsSinceStart"].AsInt(), 20);
    // The minimised ten minutes lie between the sessions; the quit ends the second.
    EXPECT_EQ(ends[1]["ov:Sessions"].AsInt(), 2);
    EXPECT_GE(ends[1]["SecondsSinceLastSession"].AsInt(), 600);
    // At least 20 seconds of the first session and 10 of the second, so the play time adds up over
    // sessions.
    EXPECT_GE(ends[1]["ov:PlayTime"].AsInt(), 30);
    // Each start of the game opens a session, and so does the return from the background between them.
    std::vector<std::optional<bool>> coldBoots;
    for (const JsonValue& start : Parameters("SessionStart")) {
        coldBoots.push_back(start["Coldboot"].AsBool());
    }
    // The middle one is the return from the background, which opens a session but is no cold boot.
    EXPECT_THAT(coldBoots, ElementsAre(true, false, true));

    // The third session, after the restart, counts on from what the first two stored.
    Play("away 30");
    const std::vector<JsonValue> later = Parameters("SessionEnd");
    ASSERT_EQ(later.size(), 3U);
    EXPECT_EQ(later[2]["ov:Sessions"].AsInt(), 3);
    // The third session is short, so a total that began again from zero after the restart would
    // fall below the stored one.
    EXPECT_GE(later[2]["ov:PlayTime"].AsInt(), ends[1]["ov:PlayTime"].AsInt().value_or(0));
}

TEST_F(AnalyticsGameTest, AFailureDuringTheStartIsInTheCrashFileWithTheStepItHappenedIn) {
    // The changed content has to be mounted while the game is starting, before the start scene is
    // read from it.
    m_game.OnStarting.Add(this, [] {
        const desktop::ContentFolders folders = desktop::ContentFolders::Find();
        // The memory layer lies over the real folder: a path added to it hides the file beneath,
        // and other paths are read through. The real scene can so be read, changed and put back
        // without touching the disk.
        const auto files =
            std::make_shared<engine::MemoryContent>(std::make_shared<engine::FolderContent>(folders.content));
        const std::string path = "scenes/app/AppStart.yaml";
        std::string appStart = files->Read(path).value();
        files->Add("templates/analytics-test/ThrowsOnInitialise.yaml", "ThrowsOnInitialise: {}");
        const std::string list = "managersToCreate:\n";
        // The entry goes right behind the list's heading, which makes the failing manager the
        // first one. Its indentation must fit the entries after it, or the scene would no longer
        // parse as one list.
        appStart.insert(appStart.find(list) + list.size(), "        - template:analytics-test/ThrowsOnInitialise\n");
        files->Add(path, appStart);
        engine::Content::Mount(files, std::make_shared<engine::FolderContent>(folders.baked));
        // The template names the type by text, so the type must be registered before the template
        // is built.
        engine::Engine::Current().Types().Add<ThrowsOnInitialise>();
    });
    // The failure is logged as an error, which has to be allowed or it would fail the test by
    // itself.
    m_game.AllowError("boom");
    Play("wait-ready");

    const std::string crashes = ReadFile(desktop::FileCrashReporter::FILE_NAME);
    // The failure is reported under the name InitialiseManagerException, with the text of the
    // thrown error behind it.
    EXPECT_THAT(crashes, HasSubstr("Non-fatal: InitialiseManagerException boom while starting"));
    EXPECT_THAT(crashes, HasSubstr("Key LoadStep: InitialiseManagers"));
}

} // namespace
} // namespace vusk::game
