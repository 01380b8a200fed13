/*
 * Plays the game to check that notices about the saved game reach the player through the error
 * popup, whether they come from before the start, from a damaged file or from the middle of play.
 * The tests post a notice or alter the file on disk, then read the popup with script lines. A
 * notice must appear once, and must wait while another error still holds the popup. The fixture
 * also collects the logged warnings that name one kept file, so that the log can be checked beside
 * the screen.
 */
#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "support/GameTest.h"
#include "vorlan/storage/SaveNotices.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::HasSubstr;

class SaveNoticeTest : public test::GameTest {
protected:
    SaveNoticeTest() {
        // The diagnostics are looked up when the game starts, not while the fixture is built, so
        // the listener belongs to the run under test.
        m_game.OnStarting.Add(this, [this] {
            engine::Global<engine::Diagnostics>().OnMessage.Add(this, [this](engine::Severity severity, auto said) {
                if (severity == engine::Severity::Warning && said.find(KEPT) != std::string_view::npos) {
                    m_warnings.emplace_back(said);
                }
            });
        });
    }

    // Serves both as the file name in the posted notices and as the filter on warnings, which
    // keeps unrelated warnings out of the count.
    static constexpr const char* KEPT = "Shared.storage.damaged7";
    std::vector<std::string> m_warnings;
};

TEST_F(SaveNoticeTest, ANoticeFromBeforeTheStartIsShownOnceTheGameIsOnScreenInThePlayersLanguageAndOnlyOnce) {
    m_game.OnStarting.Add(this, [] {
        Vorlan::SaveNotices::Post("SAVE_DAMAGED_NEW_GAME", {KEPT});
        // The same notice twice must end as one popup and one warning.
        Vorlan::SaveNotices::Post("SAVE_DAMAGED_NEW_GAME", {KEPT});
    });
    // The language changes while the popup is open, so its text must be translated anew in place.
    // The last line names no popup: after two more seconds nothing may have opened again.
    Play("wait-ready\n"
         "wait-for ErrorMessage/Panel/Body/Message\n"
         "expect-exactly ErrorMessage/Panel/Ribbon/Title \"Your Saved Game\"\n"
         "expect ErrorMessage/Panel/Body/Message \"a new game has begun. The damaged file is kept as "
         "Shared.storage.damaged7.\"\n"
         "language German\n"
         "expect ErrorMessage/Panel/Body/Message \"Darum beginnt ein neues Spiel\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\n"
         "wait-gone ErrorMessage\n"
         "wait 2\n"
         "expect-popups");
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_THAT(m_warnings[0], HasSubstr("Your saved game was damaged and there is no earlier save"));
}

TEST_F(SaveNoticeTest, ASaveDamagedNearItsEndGoesOnFromBeforeTheDamageAndSaysSo) {
    Play("wait-ready\n"
         "wait-gone AppStart/Loading/Back\n"
         "give SoftCurrency 2000\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait 3");
    // The game must be dead before its file is altered, or it could write over the change.
    m_game.Kill();
    const std::filesystem::path live = std::filesystem::path(m_dataFolder.Path()) / "Shared.storage";
    std::vector<char> bytes(std::filesystem::file_size(live));
    std::ifstream(live, std::ios::binary).read(bytes.data(), std::ssize(bytes));
    // Flips the lowest bit of the tenth byte from the end, at index 990 in a file of 1000 bytes.
    // An exclusive or changes the byte whatever it held, and the length stays the same.
    bytes[bytes.size() - 10] ^= 1;
    // The stream is a temporary, so it is closed at the end of this statement, before the game
    // opens the file.
    std::ofstream(live, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));

    m_game.AllowError("ReadCommands");
    // The upgrade button at the end shows that the room bought before the damage is still owned,
    // so the game did not begin anew.
    Play("wait-ready\n"
         "wait-for ErrorMessage/Panel/Body/Message\n"
         "expect ErrorMessage/Panel/Body/Message \"The end of your saved game was damaged, so the game goes on from "
         "just "
         "before the damage\"\n"
         "expect ErrorMessage/Panel/Body/Message \"kept as Shared.storage.damaged1\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\n"
         "wait-gone ErrorMessage\n"
         "expect Room_0/2D/RoomPurchased/Upgrade/Button");
    std::ifstream kept(live.string() + ".damaged1", std::ios::binary);
    // The kept file must equal the altered bytes, flipped bit included: it is set aside as found,
    // not repaired.
    EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(kept), {}), bytes);
}

// A notice waits while an error of the game's own, such as the store's when it cannot reach the server, lies under a
// view that came up over it, as the cloud conflict may: a second error popup cannot open then, and the notice, once
// taken, would be lost.
TEST_F(SaveNoticeTest, ANoticePostedWhileAnErrorLiesUnderAnotherViewIsShownOnceTheErrorHasGone) {
    const auto scenes = [] { return ManagerCollection::Get<SceneTransitionManager>(); };
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    scenes()->ShowPopup(PopupType::ErrorMessage);
    Play("wait-for ErrorMessage/Panel\nwait 0.5");
    // The error is filled while it is still the current popup. Once the exit confirmation lies
    // over it, GetCurrentPopup would no longer lead to it.
    scenes()->GetCurrentPopup<GenericErrorPopup>()->Populate(
        "ERROR_PURCHASING_TITLE", "ERROR_SERVER_DOWN_NO_PURCHASING", GenericErrorPopup::Options::Continue);
    scenes()->ShowPopup(PopupType::ExitConfirmation);
    Play("wait-for ExitConfirmation/Panel/Buttons/Stay\nwait 0.5");
    Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
    // A second passes with both popups up and the notice held back. Closing the confirmation must
    // uncover the store's own text, and only after that is dismissed may the popup come back with
    // the notice.
    Play("wait 1\nexpect-popups ErrorMessage ExitConfirmation\n"
         "tap ExitConfirmation/Panel/Buttons/Stay\nwait-gone ExitConfirmation\n"
         "expect ErrorMessage/Panel/Body/Message \"The store cannot be reached\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\nwait 1.5\n"
         "expect ErrorMessage/Panel/Body/Message \"was removed while you played\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nexpect-popups");
}

} // namespace
} // namespace vusk::game
