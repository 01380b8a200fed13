/*
 * Plays a short game with its cloud kept on disk, then walks the data folder and checks the
 * permissions of what the game left there. The play comes first and has to save, restart and
 * upload, so that the store, its copy and the cloud copy exist by the time of the walk.
 */
#include "desktop/services/DiskFileSystem.h"
#include "desktop/services/LocalGameServices.h"
#include "engine/Engine.h"
#include "game/profile/Profile.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <sstream>

namespace vusk::game {
namespace {

using std::filesystem::perms;

/// The store holds the platform account's token, and so do its copies: none of them may be read by others.
TEST(OwnerOnlyFilesTest, TheStoreItsCopiesThePreferencesAndTheCloudCopyAreTheOwnersAlone) {
    test::TemporaryFolder folder;
    drive::Driver game({.dataFolder = folder.Path()});
    Tracked owner;
    game.OnStarting.Add(&owner, [&folder] {
        // The cloud lies inside the data folder, so the one walk below covers its files too.
        auto cloud = std::make_shared<desktop::DiskFileSystem>(folder.Path() + "/cloud");
        auto services = std::make_shared<desktop::LocalGameServices>(cloud, "player");
        services->Initialise(true);
        engine::Engine::Current().Provide<platform::IGameServices>(services);
    });
    const auto play = [&game](const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(game, in, "script", out);
    };
    game.Start();
    play("wait-ready");
    Profile::Instance()->GetWallet(Currency::PremiumCurrency).Add(10, EconomyTracking::Context::Debug);
    Profile::Instance()->ProcessSaveQueueNow(true, true);
    play("wait 5\nrestart 60\nwait-ready\nwait 5");
    game.Close();

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = std::filesystem::relative(entry.path(), folder.Path()).string();
        const perms mode = entry.status().permissions();
        // The scripted player's calendar is the driver's, not the game's, and tells nothing of the player.
        if (name == "virtual-clock") {
            continue;
        }
        if (entry.is_directory()) {
            EXPECT_EQ(mode, perms::owner_all) << name;
        } else {
            // Only the bits of group and others count: 0600 leaves nothing under the mask 0077 and
            // passes, while 0640 leaves 0040 and fails.
            EXPECT_EQ(mode & (perms::group_all | perms::others_all), perms::none) << name;
            files.push_back(name);
        }
    }
    // The walk yields what is in the folder but not the folder itself, so that is checked here.
    EXPECT_EQ(std::filesystem::status(folder.Path()).permissions(), perms::owner_all);
    // The loop would also pass over a file that was never written, so the names show that the
    // files were really there to check.
    EXPECT_THAT(files,
                testing::IsSupersetOf({"Shared.storage", "Shared.storageprevious", "preferences.txt", "device-id"}))
        << testing::PrintToString(files);
    // Directories are not put in the list, so this needs a file within the cloud folder.
    EXPECT_THAT(files, testing::Contains(testing::StartsWith("cloud/"))) << testing::PrintToString(files);
}

} // namespace
} // namespace vusk::game
