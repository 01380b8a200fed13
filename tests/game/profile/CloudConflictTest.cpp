#include "desktop/services/LocalGameServices.h"
#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/profile/Profile.h"
#include "game/profile/cloud/ZVKCloudSaveHelper.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "support/MemoryFileSystem.h"
#include "support/TemporaryFolder.h"
#include "vorlan/cloudsave/CloudSaveManager.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>

namespace vusk::game {
namespace {

/// One player with two data folders, which share an account of the game services.
class CloudConflictTest : public testing::Test, public Tracked {
protected:
    struct Device {
        explicit Device(CloudConflictTest& test, bool drawsPictures = true)
            : game({.dataFolder = folder.Path(), .drawsPictures = drawsPictures}) {
            game.OnStarting.Add(&test, [&test] {
                auto services = std::make_shared<desktop::LocalGameServices>(test.m_cloud, "player");
                services->Initialise(true);
                engine::Engine::Current().Provide<platform::IGameServices>(services);
            });
        }

        test::TemporaryFolder folder;
        drive::Driver game;
    };

    void TearDown() override {
        m_phone.game.Close();
        m_tablet.game.Close();
    }

    static void Play(Device& device, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(device.game, in, "script", out);
    }

    /// The covers in the cloud, by name.
    std::set<std::string> Covers() const {
        std::set<std::string> names;
        for (const std::string& name : m_cloud->List("player")) {
            if (name.ends_with(".png")) {
                names.insert("player/" + name);
            }
        }
        return names;
    }

    /// Starts one device, the other being closed, as one player cannot hold both.
    void Start(Device& device) {
        (&device == &m_phone ? m_tablet : m_phone).game.Close();
        device.game.Start();
    }

    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }

    static void AddGems(Device& device, double gems) {
        Profile::Instance()->GetWallet(Currency::PremiumCurrency).Add(gems, EconomyTracking::Context::Debug);
        Profile::Instance()->ProcessSaveQueueNow(true, true);
        Play(device, "wait 5");
    }

    static std::shared_ptr<const ZVKCloudSaveHelper::CloudConflict> Conflict() {
        const auto helper = ZVKCloudSaveHelper::Instance();
        return helper ? helper->CurrentConflict() : nullptr;
    }

    /// The phone has saved 10 gems to the cloud, and the tablet starts afresh.
    void MeetTheConflict() {
        Start(m_phone);
        Play(m_phone, "wait-ready");
        AddGems(m_phone, 10);
        Start(m_tablet);
        m_tablet.game.WaitUntil([] { return Conflict() != nullptr; }, "the conflict", 30);
        ASSERT_TRUE(Vorlan::CloudSaveManager::Platform().IsResolvingConflict());
    }

    /// Picks a side in the popup and confirms it.
    static void Choose(Device& device, const std::string& side) {
        Play(device, "wait-for Body/Columns/" + side + "/Keep\ntap Body/Columns/" + side +
                         "/Keep\ntap Confirm/Panel/Buttons/Yes");
    }

    std::shared_ptr<test::MemoryFileSystem> m_cloud = std::make_shared<test::MemoryFileSystem>();
    Device m_phone{*this};
    Device m_tablet{*this};
};

TEST_F(CloudConflictTest, TakingTheCloudCopyHoldsAfterARestart) {
    MeetTheConflict();
    // The back key never closes the popup. It only cancels a confirmation, as does the button for that; then the
    // player may choose again.
    Play(m_tablet, "wait-for Columns/Device/Keep\nback\ntap Columns/Device/Keep\nexpect Confirm/Panel/Ribbon/Title "
                   "\"This Device\"");
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    EXPECT_EQ(scenes->BackPressed(), SceneTransitionManager::BackPressedResult::ConsumedByCustomHandler);
    EXPECT_EQ(scenes->BackPressed(), SceneTransitionManager::BackPressedResult::ConsumedByCustomHandler);
    Play(m_tablet, R"(expect-no Confirm/Panel/Ribbon/Title
tap Columns/Device/Keep
tap Confirm/Panel/Buttons/Cancel
tap Columns/Cloud/Keep
expect Confirm/Panel/Ribbon/Title Cloud
expect Confirm/Panel/Body/Copy/Gems 10)");
    Play(m_tablet, "tap Confirm/Panel/Buttons/Yes");
    Play(m_tablet, "wait-ready");
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(Profile::Instance()->IsLoaded());

    Play(m_tablet, "restart 60\nwait-ready");
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(Conflict());
}

TEST_F(CloudConflictTest, KeepingTheDeviceCopyHoldsAfterARestartAndReachesTheOtherDevice) {
    MeetTheConflict();
    Choose(m_tablet, "Device");
    Play(m_tablet, "wait-ready");
    // Each gain counts as an action, and the number of actions tells the phone that the cloud has moved on.
    AddGems(m_tablet, 1);
    AddGems(m_tablet, 1);
    EXPECT_EQ(Gems(), 2);

    Play(m_tablet, "restart 60\nwait-ready");
    EXPECT_EQ(Gems(), 2);
    EXPECT_FALSE(Conflict());

    Start(m_phone);
    m_phone.game.WaitUntil([] { return Conflict() != nullptr; }, "the conflict", 30);
    Choose(m_phone, "Cloud");
    Play(m_phone, "wait-ready");
    EXPECT_EQ(Gems(), 2);
}

TEST_F(CloudConflictTest, UploadsEverySixMinutesAfterCompactingTheStore) {
    Start(m_phone);
    Play(m_phone, "wait-ready");
    int compactions = 0;
    Vorlan::KeyValueStorage::Instance().Compacted.Add(this, [&] { ++compactions; });
    Play(m_phone, "wait 330");
    EXPECT_EQ(compactions, 0);
    Play(m_phone, "wait 40");
    EXPECT_EQ(compactions, 1);
    Vorlan::KeyValueStorage::Instance().Compacted.RemoveAll(this);
}

// Each upload carries a cover of the screen as it was when the save began: drawn and encoded beside the frames that
// follow, and still the whole picture once it is taken.
TEST_F(CloudConflictTest, AnUploadCarriesACoverOfTheScreen) {
    Start(m_phone);
    Play(m_phone, "wait-ready\nwait-gone AppStart/Loading/Back\nwait 2");
    const std::set<std::string> before = Covers();
    const engine::Bitmap screen = engine::Global<engine::RenderSystem>().CaptureScreen(450, 800);
    AddGems(m_phone, 10);
    std::vector<std::string> added;
    std::ranges::set_difference(Covers(), before, std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);

    const engine::Bitmap cover = engine::Bitmap::FromPng(m_cloud->Content(added.front()));
    ASSERT_EQ(cover.width, 450);
    ASSERT_EQ(cover.height, 800);
    // The dungeon breathes and the gems have changed, so most of it, not all, matches the screen taken just before.
    int alike = 0;
    for (std::size_t i = 0; i + 3 < cover.bytes.size(); i += 4) {
        alike += std::abs(cover.bytes[i] - screen.bytes[i]) + std::abs(cover.bytes[i + 1] - screen.bytes[i + 1]) +
                     std::abs(cover.bytes[i + 2] - screen.bytes[i + 2]) <
                 24;
    }
    EXPECT_GT(alike, 450 * 800 * 9 / 10);
    std::set<int> shades;
    for (std::size_t i = 0; i < cover.bytes.size(); i += 4 * 97) {
        shades.insert(cover.bytes[i] << 16 | cover.bytes[i + 1] << 8 | cover.bytes[i + 2]);
    }
    EXPECT_GT(shades.size(), 50u) << "a picture, not a blank";
}

// Without a graphics device there is no screen to draw, and every upload carries a whole blank cover.
TEST_F(CloudConflictTest, WithoutAGraphicsDeviceEachUploadCarriesABlankCover) {
    m_phone.game.Close();
    m_tablet.game.Close();
    Device blind(*this, false);
    blind.game.Start();
    Play(blind, "wait-ready\nwait-gone AppStart/Loading/Back\nwait 2");
    for (int upload = 0; upload < 2; ++upload) {
        const std::set<std::string> before = Covers();
        AddGems(blind, 10);
        std::vector<std::string> added;
        std::ranges::set_difference(Covers(), before, std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u) << "upload " << upload;
        const engine::Bitmap cover = engine::Bitmap::FromPng(m_cloud->Content(added.front()));
        EXPECT_EQ(cover.width, 450);
        EXPECT_EQ(cover.height, 800);
        EXPECT_EQ(cover.bytes.size(), 450u * 800u * 4u);
        EXPECT_TRUE(std::ranges::all_of(cover.bytes, [](std::uint8_t byte) { return byte == 0; }));
    }
    blind.game.Close();
}

TEST_F(CloudConflictTest, ACloudCopyThatTheStoreRefusesLetsTheGameStartOnTheDeviceCopy) {
    MeetTheConflict();
    Play(m_tablet, "wait-for Columns/Device/Keep");
    const auto conflict = Conflict();
    const auto damaged = std::make_shared<Vorlan::CloudProfile>(Bytes{'K', 'V', 1, 0, '&'},
                                                                conflict->ServerProfile->CloudIdentifier(), false);
    m_tablet.game.AllowError("damaged");
    conflict->OnSelectedCallback(damaged);
    ManagerCollection::Get<SceneTransitionManager>()->ClosePopupOrSection(PopupType::CloudConflict);
    Play(m_tablet, "wait-ready");
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Profile::Instance()->IsLoaded());
}

} // namespace
} // namespace vusk::game
