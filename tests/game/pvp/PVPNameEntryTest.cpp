#include "game/pvp/views/PVPNameEntryPopup.h"

#include "OnlinePvPTest.h"
#include "base/Utf8.h"
#include "engine/canvas/widgets/InputField.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/tessix/services/UserService.h"

namespace vusk::game {
namespace {

/// Types `typed` at the end of the text, character by character, as the field does.
std::string TypeAtEnd(std::u32string_view typed) {
    std::u32string text;
    for (const char32_t c : typed) {
        if (const char32_t accepted = PVPNameEntryPopup::ValidateInput(text, static_cast<int>(text.size()), c)) {
            text.push_back(accepted);
        }
    }
    return ToUtf8(text);
}

TEST(PVPNameEntryValidationTest, NamesHoldLettersDigitsAFewMarksAndSingleSpacesNeverLeadingOnes) {
    const std::pair<std::u32string_view, std::string> cases[] = {
        {U"  ab  cd", "ab cd"},     {U"Zoë_99!", "Zoë_99!"}, {U"o'neil-x", "o'neil-x"},
        {U"<b>bold</b>", "bboldb"}, {U"a\tb.c@d", "abcd"},   {U"名前 ok", "名前 ok"},
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(TypeAtEnd(typed), shown) << shown;
    }
    // The space test looks at the character where one is typed, so a space may go before another word's start.
    EXPECT_EQ(PVPNameEntryPopup::ValidateInput(U"ab", 0, U' '), U' ');
    EXPECT_EQ(PVPNameEntryPopup::ValidateInput(U"a b", 1, U' '), 0U);
}

class PVPNameEntryTest : public test::OnlinePvPTest {
protected:
    PVPNameEntryPopup* Popup() {
        return ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<PVPNameEntryPopup>();
    }
    static const Vorlan::Tessix::User* Player() {
        return ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser();
    }
};

TEST_F(PVPNameEntryTest, TheNameThatThePlatformConfirmsIsKeptAndARefusedOneChangesNothing) {
    LogIn();
    Play("open PVPNameEntry\nexpect-no PVPNameEntry/Panel/Close");
    ASSERT_NE(Popup(), nullptr);

    // The platform refuses what the field would never let through; the popup stays and nothing is kept.
    engine::InputField& field = *Popup()->GetComponentInChildren<engine::InputField>();
    field.SetText("A<B>");
    Play("tap PVPNameEntry/Panel/Buttons/Confirm");
    Play("wait 2");
    EXPECT_EQ(PVPNameEntryPopup::StoredName(), "");
    Play("expect PVPNameEntry/Panel/Buttons/Confirm");

    field.SetText("");
    Play("tap PVPNameEntry/Panel/Body/Field\ntype \"  dread  pirate\"");
    EXPECT_EQ(field.GetText(), "dread pirate");
    Play("tap PVPNameEntry/Panel/Buttons/Confirm");
    ASSERT_TRUE(PlayUntil([] { return PVPNameEntryPopup::HasName(); }));
    EXPECT_EQ(PVPNameEntryPopup::StoredName(), "DREAD PIRATE");
    Play("wait-gone PVPNameEntry\nexpect-popups");

    // The server keeps it: the next log-in brings it back from the platform's record.
    Restart();
    LogIn();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Alias(), "DREAD PIRATE");
    Play("open PVPNameEntry\nexpect PVPNameEntry/Panel/Close");
    EXPECT_EQ(Popup()->GetComponentInChildren<engine::InputField>()->GetText(), "DREAD PIRATE");
}

TEST_F(PVPNameEntryTest, TheNameChosenFromTheHubsPlateShowsThereAndComesBackAfterARestart) {
    LogIn();
    Play("unlock PvPRaids");
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    const std::string label = "PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Player/Name";
    Play("wait 2\ntap Buttons/Raids\nwait-for " + label + "\nexpect " + label + "/Face/Label \"Nameless raider\"");

    // The name plate leads to the entry; what the platform confirms replaces the placeholder name at once.
    Play("tap " + label +
         "\nwait-for PVPNameEntry/Panel/Body/Field\ntap PVPNameEntry/Panel/Body/Field\ntype \"Sea Wolf\"\n"
         "tap PVPNameEntry/Panel/Buttons/Confirm");
    ASSERT_TRUE(PlayUntil([] { return PVPNameEntryPopup::HasName(); }));
    // Meanwhile the tab may have glided down to the day's offers; the plate is at the top of its column.
    Play("wait-gone PVPNameEntry\nscroll-to " + label + "\nexpect-exactly " + label + "/Face/Label \"SEA WOLF\"");

    // The hub shows it again after a restart, brought back from the server's record.
    Restart();
    LogIn();
    Play("tap Buttons/Raids\nwait-for " + label + "\nwait 1\nscroll-to " + label + "\nexpect-exactly " + label +
         "/Face/Label \"SEA WOLF\"");
}

} // namespace
} // namespace vusk::game
