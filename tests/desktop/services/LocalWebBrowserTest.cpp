/*
 * Checks which addresses the local browser accepts, how it records them, and that the opener
 * program receives an address unchanged. The first two tests start no program; the last puts a
 * script on the path in place of the opener and reads what it wrote.
 */
#include "desktop/services/LocalWebBrowser.h"

#include "support/EngineTest.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vusk::desktop {
namespace {

TEST(LocalWebBrowserTest, LetsOnlyWebAddressesThrough) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme is matched in any case. An address with a line break is refused, and in the log,
    // which holds one address per line, it would read as two.
    for (const Case& example : {
             Case{"https://vusk.example/page?a=1&b=2", true},
             Case{"HTTP://vusk.example/", true},
             Case{"file:///etc/passwd", false},
             Case{"javascript:alert(1)", false},
             Case{"vusk://command", false},
             Case{"https://vusk.example/\nsecond line", false},
             Case{"", false},
         }) {
        EXPECT_EQ(LocalWebBrowser::IsWebAddress(example.url), example.web) << example.url;
    }
}

TEST(LocalWebBrowserTest, RecordsWhatItOpensAndRefusesTheRest) {
    const auto files = std::make_shared<test::MemoryFileSystem>();
    LocalWebBrowser browser(files, /*launch=*/false);
    browser.Open("https://vusk.example/one");
    browser.Open("file:///home/player/.ssh/id_rsa");
    browser.Open("http://vusk.example/two");
    // The refused address in the middle leaves no trace in the list or in the log, and the order
    // of the others is kept.
    EXPECT_THAT(browser.Opened(), testing::ElementsAre("https://vusk.example/one", "http://vusk.example/two"));
    const auto& bytes = files->Content(LocalWebBrowser::LOG_FILE);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "https://vusk.example/one\nhttp://vusk.example/two\n");
}

/// A stand-in opener on the path writes down how many arguments it got and the first one, which shows whether a shell
/// came between and split or ran anything in the address.
TEST(LocalWebBrowserTest, HandsTheAddressToTheOpenerAsOneArgumentWithNoShell) {
    test::TemporaryFolder folder;
    const std::string seen = folder.Path() + "/seen.txt";
    const std::string opener = folder.Path() + "/" + LocalWebBrowser::OPENER;
    {
        std::ofstream script(opener);
        // The result is written under another name and then moved into place, so the waiting loop
        // below cannot find the file half written.
        script << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << seen << ".part'\nmv '" << seen << ".part' '"
               << seen << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder.Path() + ":" + oldPath).c_str(), 1);

    // The space, the semicolon and the $( ) would each change the argument if a shell read the
    // address. A count of 1 with the whole text shows that none did.
    const std::string url = "https://vusk.example/a b;touch " + folder.Path() + "/ran$(id)";
    // No file system is given, since this test looks only at the launch.
    LocalWebBrowser(nullptr, /*launch=*/true).Open(url);
    setenv("PATH", oldPath.c_str(), 1);

    // The opener runs as a process of its own, so its file is awaited for up to 200 times 10 ms.
    // If it never comes, the text stays empty and the comparison fails.
    for (int wait = 0; wait < 200 && !std::filesystem::exists(seen); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream result(seen);
    std::stringstream text;
    text << result.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/ran"));
}

} // namespace
} // namespace vusk::desktop
