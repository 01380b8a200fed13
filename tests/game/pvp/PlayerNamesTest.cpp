#include "game/pvp/views/PlayerNames.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/views/LeaderboardEntryPopulator.h"
#include "game/pvp/results/PVPResultSide.h"
#include "game/pvp/views/DefenseResultsPopup.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// Names on a board's row: a long one shrinks only as far as the row allows and is cut there with an ellipsis, so
/// that it reads at about the size of the names beside it.
class PlayerNamesTest : public test::GameTest {
protected:
    Vorlan::SmartText& RowName() {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        Play("spawn pvp/LeaderboardRow\nwait 0.1");
        engine::Node* name = engine::Scenes::FindNode("LeaderboardRow");
        name = name ? name->Find("Name") : nullptr;
        EXPECT_NE(name, nullptr);
        return *name->GetComponent<Vorlan::SmartText>();
    }

    /// Whether the text, at the widget's smallest size, is no wider than the widget.
    static bool FitsAtSmallest(Vorlan::SmartText& text) {
        const Vorlan::FontData& font = text.GetFontData();
        return text.PreferredWidth() * static_cast<float>(font.minSize) / static_cast<float>(text.FontSize()) <=
               text.GetRect().Size().x;
    }
};

TEST_F(PlayerNamesTest, ANameThatFitsIsShownWholeAndALongOneIsCutWithAnEllipsisAtTheRowsSmallestSize) {
    Vorlan::SmartText& name = RowName();
    ASSERT_GT(name.GetFontData().minSize, 14) << "the row keeps its names near their size";

    PlayerNames::Show(&name, "ZULZOG");
    EXPECT_EQ(name.GetText(), "ZULZOG");
    // Shrunk a little to fit, it is still whole.
    PlayerNames::Show(&name, "THRAGRIM KELLOK");
    EXPECT_EQ(name.GetText(), "THRAGRIM KELLOK");

    const std::string longName = "GRIMTOOTH THE UNREASONABLY LONG-WINDED";
    PlayerNames::Show(&name, longName);
    const std::string shown = name.GetText();
    ASSERT_TRUE(shown.ends_with("\u2026")) << shown;
    const std::string kept = shown.substr(0, shown.size() - std::string("\u2026").size());
    EXPECT_TRUE(longName.starts_with(kept)) << shown;
    EXPECT_FALSE(kept.ends_with(" ")) << "no space before the ellipsis";
    EXPECT_TRUE(FitsAtSmallest(name));
    // One letter more would not have fitted: the cut keeps all that the row can hold.
    PlayerNames::Show(&name, longName.substr(0, kept.size() + 1) + "\u2026");
    EXPECT_NE(name.GetText(), longName.substr(0, kept.size() + 1) + "\u2026");

    // Names are never read for markup, and a name of letters beyond ASCII is cut between letters, not bytes.
    PlayerNames::Show(&name, "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ");
    EXPECT_TRUE(name.GetText().ends_with("Ü\u2026") || name.GetText().ends_with("Ä\u2026") ||
                name.GetText().ends_with("Ö\u2026"))
        << name.GetText();
    EXPECT_FALSE(name.GetFontData().richText);
}

/// The player's own place on the result screens: called as the matchup calls a player with no name, and the points
/// written the way of the chosen language whatever the device's settings.
TEST_F(PlayerNamesTest, ThePlayersOwnRowsCallThemAsTheMatchupDoesAndBoardNumbersFollowTheLanguage) {
    Vorlan::SmartText& name = RowName();
    auto* row = engine::Scenes::FindNode("LeaderboardRow")->GetComponent<LeaderboardEntryPopulator>();
    ASSERT_NE(row, nullptr);
    const auto text = [](std::string_view child) {
        return engine::Scenes::FindNode("LeaderboardRow")->Find(child)->GetComponent<Vorlan::SmartText>()->GetText();
    };

    LeaderboardEntry own(App::LoadedTessixID(), 19968, "", 1234, 0);
    own.IsLocalScore = true;
    LeaderboardEntry stranger(App::LoadedTessixID() + 7, 512, "", 1240, 0);
    LeaderboardEntry named(App::LoadedTessixID() + 8, 512, "Zulzog", 1241, 0);
    const struct {
        std::string_view language;
        const LeaderboardEntry* entry;
        std::string name;
        std::string points;
        std::string rank;
    } cases[] = {
        {"English", &own, "Nameless raider", "19,968 pts", "#1,234"},
        {"German", &own, "Namenloser Räuber", "19.968 Pkt.", "#1.234"},
        {"English", &stranger, "A rival manager", "512 pts", "#1,240"},
        {"English", &named, "ZULZOG", "512 pts", "#1,241"},
    };
    for (const auto& c : cases) {
        Play("language " + std::string(c.language));
        row->Populate(c.entry);
        EXPECT_EQ(name.GetText(), c.name) << c.language;
        EXPECT_EQ(text("Points"), c.points) << c.language;
        EXPECT_EQ(text("Rank"), c.rank) << c.language;
    }

    // The defence report's caption reads "Your dungeon"; the player's side under it is not called so a second time.
    Play("language English\nspawn pvp/DefenseResultRow\nwait 0.1");
    engine::Node* local = engine::Scenes::FindNode("DefenseResultRow")->Find("Local");
    PVPResultSide side;
    side.IsLocal = true;
    local->GetComponent<PVPResultPlayerPopulator>()->Populate(side, 0);
    EXPECT_EQ(local->Find("Name")->GetComponent<Vorlan::SmartText>()->GetText(), "Nameless raider");
}

} // namespace
} // namespace vusk::game
