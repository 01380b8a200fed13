#include "desktop/services/LocalNetworkConnectivity.h"
#include "desktop/services/LocalSocialSharing.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/device/IPreferences.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/social/ShareCards.h"
#include "game/social/SocialSharePopup.h"
#include "game/social/ZVKShareManager.h"
#include "platform/ISocialSharing.h"
#include "support/GameTest.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/core/Screenshot.h"
#include "vorlan/social/SocialSharing.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace vusk::game {
namespace {

using testing::HasSubstr;

/// The monster's page, with its share popup open.
constexpr const char* OPEN_SHARE = R"(wait-ready
win common_goblin_guard 3
tap Buttons/Monsters
wait-for Monsters/common_goblin_guard
tap Monsters/common_goblin_guard
tap Monster/Actions/Share
wait-for SocialShare/Panel/Buttons/Share
)";

class ShareTest : public vusk::test::GameTest {
protected:
    static ZVKShareManager& Shares() { return *ManagerCollection::Get<ZVKShareManager>(); }
    static const desktop::LocalSocialSharing& Sheet() {
        return dynamic_cast<const desktop::LocalSocialSharing&>(engine::Service<platform::ISocialSharing>());
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(ShareTest, AMonstersCardIsDrawnLiveAndSharedAsAPictureWithItsText) {
    Play(OPEN_SHARE);
    auto* popup = engine::Scenes::FindComponents<SocialSharePopup>().front();
    const auto* card = dynamic_cast<CharacterShare*>(Shares().CurrentShare());
    ASSERT_NE(card, nullptr);
    ASSERT_NE(Shares().ShareTexture(), nullptr);
    EXPECT_EQ(Shares().ShareTexture()->Width(), 800);
    EXPECT_EQ(Shares().ShareTexture()->Height(), 400);
    const auto* shown = popup->GetNode().Find("Panel/Body/Picture/Image")->GetComponent<engine::RawImage>();
    EXPECT_EQ(shown->GetTexture(), Shares().ShareTexture()) << "the popup shows what the camera draws";
    EXPECT_THAT(card->Message(), HasSubstr("Goblin Guard"));

    // A tap on the picture plays the monster's attack, and another tap during it does nothing more.
    ASSERT_NE(card->FigureAnimator(), nullptr);
    Play("tap SocialShare/Panel/Body/Picture/Image\nwait 0.1");
    EXPECT_TRUE(card->FigureAnimator()->IsCurrentState("Attack"));
    Play("tap SocialShare/Panel/Body/Picture/Image\nwait 0.1");
    EXPECT_TRUE(card->FigureAnimator()->IsCurrentState("Attack"));

    // A game in a window has drawn every frame before the player taps; a test draws for the first time here, and
    // the device's first draw, which loads every texture, is no part of a share.
    ShareObject::RenderTextureToTexture2D(*Shares().ShareTexture());
    // As the share button does; timed alone, without the frames that a scripted tap runs. The picture is encoded and
    // written beside the frames that follow.
    const auto started = std::chrono::steady_clock::now();
    Shares().ShareToPlatform(*Shares().CurrentShare(), "Share");
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Play("wait-for LocalShareSheet/Panel/Body\nwait 0.1\nexpect LocalShareSheet/Panel/Title stand-in\n"
         "expect LocalShareSheet/Panel/Body \"Nothing was posted\"\nscreenshot share-sheet.png");
    const std::filesystem::path picture = Sheet().LastPicture();
    ASSERT_FALSE(picture.empty());
    EXPECT_THAT(picture.string(), HasSubstr(m_dataFolder.Path() + "/shared/_ScreenShot_"));
    Play("expect LocalShareSheet/Panel/Body " + picture.filename().string());
    const std::string png = ReadText(picture);
    const auto [width, height] =
        engine::Bitmap::SizeOfPng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 400);
    // A picture read back from the wrong target, or before the card was drawn, is one flat colour.
    const engine::Bitmap decoded =
        engine::Bitmap::FromPng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    std::set<std::uint32_t> colours;
    int seeThrough = 0;
    for (int y = 0; y < decoded.height; y += 8) {
        for (int x = 0; x < decoded.width; x += 8) {
            const auto pixel = decoded.At(x, y);
            seeThrough += pixel.size() == 4 && pixel[3] != 255 ? 1 : 0;
            colours.insert(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
        }
    }
    EXPECT_EQ(seeThrough, 0) << "a shared card is opaque";
    EXPECT_GT(colours.size(), 50U) << "the card's frame, figure and texts";
    const std::string text = ReadText(std::filesystem::path(picture).replace_extension(".txt"));
    EXPECT_EQ(text, card->Message() + " http://go.vusk.invalid/vusk");
    // The figures are for the notes: on a loaded machine software drawing varies too much for a limit.
    std::cout << "capture in the frame: " << took << " ms\n";

    // Closing ends the share: card and picture go, and the camera no longer draws.
    // The back key is the sheet's, as a device's sheet takes it: the share popup stays.
    Play("back\nwait-gone LocalShareSheet/Panel\nexpect SocialShare/Panel/Buttons/Share\n"
         "tap SocialShare/Panel/Close\nwait-gone SocialShare/Panel\nexpect-popups CollectableInfo");
    EXPECT_EQ(Shares().CurrentShare(), nullptr);
    EXPECT_EQ(Shares().ShareTexture(), nullptr);
    EXPECT_FALSE(Shares().Camera()->GetNode().IsActive());

    // A popup put away with the back key ends its share as well.
    Play("tap Monster/Actions/Share\nwait-for SocialShare/Panel/Buttons/Share\nback\nwait-gone SocialShare/Panel");
    EXPECT_EQ(Shares().CurrentShare(), nullptr);
    EXPECT_FALSE(Shares().Camera()->GetNode().IsActive());

    Restart();
    EXPECT_TRUE(std::filesystem::exists(picture)) << "the picture stays where it was written";
}

TEST_F(ShareTest, ACardWhoseMonsterHasNoFigureIgnoresTaps) {
    Play(OPEN_SHARE);
    auto* card = dynamic_cast<CharacterShare*>(Shares().CurrentShare());
    ASSERT_NE(card, nullptr);
    engine::Node* figures = card->GetNode().Find("Stage/Figure");
    for (engine::Node* figure : std::vector(figures->Children())) {
        figure->Destroy();
    }
    Play("wait 0.1\ntap SocialShare/Panel/Body/Picture/Image\nwait 0.1\nexpect SocialShare/Panel/Buttons/Share");
    EXPECT_EQ(card->FigureAnimator(), nullptr);
}

TEST_F(ShareTest, OfflineTheOfflineMessageComesAndNothingIsShared) {
    Play("wait-ready");
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 1);
    Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    Play("win common_goblin_guard 3\ntap Buttons/Monsters\nwait-for Monsters/common_goblin_guard\n"
         "tap Monsters/common_goblin_guard\ntap Monster/Actions/Share\nwait-for ErrorMessage\n"
         "expect ErrorMessage \"No connection\"\nexpect-no SocialShare/Panel");
    EXPECT_EQ(Shares().CurrentShare(), nullptr);

    // Going offline with the popup open keeps the popup, and the share button answers with the message.
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 0);
    Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    Play("back\nwait-gone ErrorMessage\ntap Monster/Actions/Share\nwait-for SocialShare/Panel/Buttons/Share");
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 1);
    Vorlan::NetworkState::Instance().ForceRefreshNetworkState();
    Play("tap SocialShare/Panel/Buttons/Share\nwait-for ErrorMessage\nexpect-no LocalShareSheet");
    EXPECT_TRUE(Sheet().LastPicture().empty());
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder.Path() + "/shared"));
}

TEST_F(ShareTest, TheShareSheetCanBeToldToFailAndThenWritesNothing) {
    Play("wait-ready");
    engine::Service<engine::IPreferences>().SetInt(desktop::LocalSocialSharing::FAIL_SWITCH, 1);
    Play(std::string(OPEN_SHARE).substr(std::string("wait-ready\n").size()) +
         "tap SocialShare/Panel/Buttons/Share\nwait-for LocalShareSheet/Panel/Body\n"
         "expect LocalShareSheet/Panel/Body \"could not save\"");
    EXPECT_TRUE(Sheet().LastPicture().empty());
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder.Path() + "/shared"));
}

TEST(ScreenshotTest, TheAreaIsCutToTheAspectRatioAroundItsMiddle) {
    struct Case {
        int width, height;
        engine::Rect area;
        float ratio;
        Vorlan::Screenshot::PixelArea expected;
    };
    for (const Case& example : {
             Case{1920, 1080, {{0, 0}, {1, 1}}, 0, {0, 0, 1920, 1080, 1920, 1080}},
             Case{1920, 1080, {{0, 0}, {1, 1}}, 1, {420, 0, 1500, 1080, 1080, 1080}},
             Case{1080, 1920, {{0, 0}, {1, 1}}, 1, {0, 420, 1080, 1500, 1080, 1080}},
             Case{1000, 1000, {{0.25f, 0}, {0.75f, 1}}, 0, {250, 0, 750, 1000, 500, 1000}},
             Case{1000, 1000, {{0.25f, 0}, {0.75f, 0.5f}}, 1, {250, 0, 750, 500, 500, 500}},
         }) {
        const auto got = Vorlan::Screenshot::Measure(example.width, example.height, example.area, example.ratio);
        EXPECT_EQ(std::tie(got.left, got.bottom, got.right, got.top, got.saveWidth, got.saveHeight),
                  std::tie(example.expected.left, example.expected.bottom, example.expected.right, example.expected.top,
                           example.expected.saveWidth, example.expected.saveHeight))
            << example.width << "x" << example.height << " ratio " << example.ratio;
    }
}

TEST(SocialSharingTest, EachPictureGetsAFileOfItsOwn) {
    const std::string first = Vorlan::SocialSharing::NewFileName(std::nullopt);
    EXPECT_THAT(first, testing::MatchesRegex("_ScreenShot_[0-9a-f-]{36}\\.png"));
    EXPECT_NE(first, Vorlan::SocialSharing::NewFileName(std::nullopt));
    EXPECT_THAT(Vorlan::SocialSharing::NewFileName("card"), testing::StartsWith("card_ScreenShot_"));
}

} // namespace
} // namespace vusk::game
