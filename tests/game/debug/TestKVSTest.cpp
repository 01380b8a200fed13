/*
 * Drives the debug menu of the running game by scripted taps and then checks on disk what its
 * Tools tab has written. Both tests take the same way in: wait until the game is ready, open the
 * menu, press F12, choose the tab and tap a button. One reads the exported storage and compares it
 * with the live store; the other reads the first bytes of a picture.
 */
#include "game/gameserver/TessixLoginRequest.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

class TestKVSTest : public test::GameTest {};

TEST_F(TestKVSTest, TheStoresCopyIsTheOwnersOnlyAndLeavesTheLogInTokenBehind) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    // One value must stay out of the export and one must go in, so an export that is empty or
    // drops the entire entry fails as well.
    KeyValueStorage::SetDictionary(TessixLoginRequest::STORE_KEY, {{"token", Vorlan::Value("a-token-of-the-account")},
                                                                   {"guid:id", Vorlan::Value("the-account-itself")}});
    Play("debug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Tools\nwait 1\ntap DebugMenu/Panel/Tabs/Tools\n"
         "tap Tools/Viewport/Content/Store/Export");

    const std::string path = m_dataFolder.Path() + "/ExportKVS.storage";
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The mask takes off the file-type bits of st_mode. 0600 lets the owner read and write and
    // gives group and others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str().find("a-token-of-the-account"), std::string::npos);
    EXPECT_NE(bytes.str().find("the-account-itself"), std::string::npos) << "the rest of the entry goes along";
    const auto user = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(TessixLoginRequest::STORE_KEY);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Get<std::string>("token"), "a-token-of-the-account") << "the store itself keeps it";
}

} // namespace
} // namespace vusk::game

namespace vusk::game {
namespace {

TEST_F(TestKVSTest, TheScreenshotGoesToItsFolderInTheDataFolderAsAPicture) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ndebug-menu\nkey F12\nwait-for DebugMenu/Panel/Tabs/Tools\n"
         "wait 1\ntap DebugMenu/Panel/Tabs/Tools\nscroll-to Tools/Viewport/Content/ConsoleButtons/Picture\n"
         "tap Tools/Viewport/Content/ConsoleButtons/Picture");
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(m_dataFolder.Path() + "/screenshots")) {
        pictures.push_back(entry.path());
    }
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_TRUE(pictures.front().filename().string().starts_with("screenshot_"));
    std::ifstream file(pictures.front(), std::ios::binary);
    std::string header(4, '\0');
    file.read(header.data(), 4);
    // The escape ends at P, which is no hex digit, so these are the four bytes that open a PNG
    // file.
    EXPECT_EQ(header, "\x89PNG");
}

} // namespace
} // namespace vusk::game
