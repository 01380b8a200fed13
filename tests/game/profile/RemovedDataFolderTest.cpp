#include "desktop/GameHost.h"
#include "desktop/services/DataFolder.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/profile/Profile.h"
#include "support/GameTest.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

namespace vusk::game {
namespace {

Wallet& Gems() {
    return Profile::Instance()->GetWallet(Currency::PremiumCurrency);
}

/// Lets a save of the preferences that another thread is writing land first: the folder's removal would otherwise meet
/// its file moving into place, and fail.
void WaitForThePreferences() {
    if (auto* preferences = engine::FindService<engine::IPreferences>()) {
        while (preferences->IsSavingAside(std::numeric_limits<int>::max())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

bool IsClaimed(const std::string& path) {
    try {
        const desktop::DataFolder second(path);
        return false;
    } catch (const desktop::DataFolder::Unavailable& error) {
        return error.GetReason() == desktop::DataFolder::Unavailable::Reason::Locked;
    }
}

class RemovedDataFolderTest : public test::GameTest {};

// Whoever removed the folder, the player's progress is in memory, and a second copy of the game must not start on the
// folder as if it were free.
TEST_F(RemovedDataFolderTest, IsWrittenAgainWithAllTheGameHeldAndStaysClaimed) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    Gems().Add(5, EconomyTracking::Context::Debug);
    m_game.Frames();

    WaitForThePreferences();
    std::filesystem::remove_all(m_dataFolder.Path());
    // The folder is looked at a few times a second, not every frame.
    m_game.Frames(static_cast<int>(std::ceil(desktop::GameHost::DATA_FOLDER_CHECK_SECONDS / drive::Driver::STEP)));
    EXPECT_TRUE(std::filesystem::exists(m_dataFolder.Path() + "/Shared.storage"));
    EXPECT_TRUE(IsClaimed(m_dataFolder.Path()));
    Play("wait-for ErrorMessage/Panel/Body/Message\n"
         "expect ErrorMessage/Panel/Body/Message \"was removed while you played. The game has written it again\"\n"
         "tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage");

    Gems().Add(1, EconomyTracking::Context::Debug);
    m_game.Frames();
    Play("kill\nwait-ready");
    EXPECT_EQ(Gems().Value(), 6);
}

// Only the saved game goes: what is added to it afterwards must not go with it.
TEST_F(RemovedDataFolderTest, ASavedGameRemovedAloneIsWrittenAgainAtTheNextSave) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    std::filesystem::remove(m_dataFolder.Path() + "/Shared.storage");
    Gems().Add(5, EconomyTracking::Context::Debug);
    m_game.Frames();
    EXPECT_TRUE(std::filesystem::exists(m_dataFolder.Path() + "/Shared.storage"));
    Play("kill\nwait-ready");
    EXPECT_EQ(Gems().Value(), 5);
}

} // namespace
} // namespace vusk::game
