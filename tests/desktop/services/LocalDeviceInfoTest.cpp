/*
 * Checks the device identifier that a data folder keeps: 40 lowercase hex digits, the same at each
 * start, and replaced when the file holds anything else.
 */
#include "desktop/services/LocalDeviceInfo.h"
#include "desktop/services/DiskFileSystem.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

// Builds everything anew on each call, so a call stands for one start and an identifier that comes
// back was read from the folder.
std::string Udid(const test::TemporaryFolder& folder) {
    DiskFileSystem files(folder.Path());
    return LocalDeviceInfo(&files).Parameters().udid;
}

TEST(LocalDeviceInfo, ADataFolderKeepsOneIdentifierForItsOwnerAndAnotherFolderHasItsOwn) {
    const test::TemporaryFolder folder;
    const std::string first = Udid(folder);
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{40}"));
    EXPECT_EQ(Udid(folder), first) << "a restart is the same device";

    using std::filesystem::perms;
    const std::string path = folder.Path() + "/" + LocalDeviceInfo::IDENTIFIER_FILE;
    EXPECT_EQ(std::filesystem::status(path).permissions(), perms::owner_read | perms::owner_write);

    const test::TemporaryFolder other;
    EXPECT_NE(Udid(other), first);

    // Without a folder there is nothing to keep one in, and the device tells none.
    EXPECT_EQ(LocalDeviceInfo().Parameters().udid, platform::UNKNOWN_PARAMETER);
}

TEST(LocalDeviceInfo, ADamagedIdentifierIsReplacedByANewOneThatIsKept) {
    // The cases are an empty file, wrong characters, the right length in upper case, and valid
    // digits that are one too many (41). The second call below proves that the replacement was
    // saved and not just made up for one run.
    for (const std::string& damaged :
         {std::string(), std::string("not an identifier"), std::string(40, 'A'), std::string(41, 'a')}) {
        const test::TemporaryFolder folder;
        std::ofstream(folder.Path() + "/" + LocalDeviceInfo::IDENTIFIER_FILE) << damaged;
        const std::string replaced = Udid(folder);
        EXPECT_THAT(replaced, testing::MatchesRegex("[0-9a-f]{40}")) << damaged;
        EXPECT_EQ(Udid(folder), replaced) << damaged;
    }
}

} // namespace
} // namespace vusk::desktop
