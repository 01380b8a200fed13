#include "desktop/GameHost.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalDeviceInfo.h"
#include "engine/Global.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace vusk::desktop {
namespace {

using testing::HasSubstr;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const ContentFolders CONTENT{VUSK_CONTENT_DIR, ""};

// The folder is claimed and its files are on the disk by the time the host takes it, whichever thread made them: a
// start that prepared it ahead is the same device, with the same key, as one that prepared it in place.
TEST(PreparedFolder, MadeAheadIsOnTheDiskWhenTakenAndTheSameDeviceAsOneMadeInPlace) {
    const test::TemporaryFolder folder;
    std::string identifier;
    std::string key;
    {
        FolderAhead ahead(folder.Path(), CONTENT);
        const PreparedFolder first = ahead.Take();
        identifier = first.deviceIdentifier;
        key = first.billingKey;
        EXPECT_THAT(identifier, testing::MatchesRegex("[0-9a-f]{40}"));
        EXPECT_EQ(ReadFile(folder.Path() + "/" + LocalDeviceInfo::IDENTIFIER_FILE), identifier + "\n");
        EXPECT_FALSE(key.empty());
        EXPECT_EQ(ReadFile(folder.Path() + "/" + std::string(LocalBilling::KEY_PATH)), key);

        // A second copy of the game hears why it cannot start, from the thread that tried.
        FolderAhead second(folder.Path(), CONTENT);
        try {
            second.Take();
            ADD_FAILURE() << "a folder that is held was claimed again";
        } catch (const DataFolder::Unavailable& error) {
            EXPECT_EQ(error.GetReason(), DataFolder::Unavailable::Reason::Locked);
        }
    }
    const PreparedFolder restart = PreparedFolder::Prepare(folder.Path(), CONTENT);
    EXPECT_EQ(restart.deviceIdentifier, identifier);
    EXPECT_EQ(restart.billingKey, key);
    EXPECT_TRUE(restart.warnings.empty());
}

// Nothing listens to the log while the window is made, and the log is no place for another thread: what went wrong is
// kept for the host to tell.
TEST(PreparedFolder, KeepsWhatWentWrongForTheHostToTell) {
    const test::TemporaryFolder folder;
    std::ofstream(folder.Path() + "/" + LocalDeviceInfo::IDENTIFIER_FILE) << "not an identifier";
    struct Listener : Tracked {
        std::vector<std::string> heard;
    } listener;
    engine::Global<engine::Diagnostics>().OnMessage.Add(
        &listener, [&](engine::Severity, std::string_view message) { listener.heard.emplace_back(message); });

    const PreparedFolder prepared = FolderAhead(folder.Path(), CONTENT).Take();
    EXPECT_THAT(prepared.warnings, testing::ElementsAre(HasSubstr("device identifier in the data folder is damaged")));
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_THAT(prepared.deviceIdentifier, testing::MatchesRegex("[0-9a-f]{40}"));
}

} // namespace
} // namespace vusk::desktop
