#include "engine/render/MipLevels.h"
#include "engine/Global.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePreparer.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <numeric>
#include <thread>

namespace vusk::engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Every kind of pixel that premultiplying treats apart: clear, faint, half and opaque, in changing colours.
Bitmap Speckled(int width, int height) {
    Bitmap bitmap(width, height);
    for (std::size_t i = 0; i < bitmap.bytes.size(); ++i) {
        constexpr std::uint8_t ALPHAS[] = {0, 1, 128, 200, 255, 255, 37};
        bitmap.bytes[i] = i % 4 == 3 ? ALPHAS[(i / 4) % 7] : static_cast<std::uint8_t>(i * 97 + i / 13);
    }
    return bitmap;
}

TEST(MipLevelsTest, APngDecodedRowByRowGivesTheLevelsOfItsWholePicture) {
    // Odd sides lose their last row or column, and a side of one pixel stays one.
    for (const auto [width, height] : {std::pair{37, 23}, {64, 64}, {1, 9}, {9, 1}, {2, 3}, {5, 2}}) {
        const Bitmap picture = Speckled(width, height);
        const std::vector<std::uint8_t> png = picture.ToPng();
        for (int first = 0; first <= MipLevels::LAST; ++first) {
            const MipLevels whole = MipLevels::Make(picture, first);
            const MipLevels decoded = MipLevels::Decode(png, first);
            ASSERT_EQ(decoded.first, first);
            ASSERT_EQ(decoded.levels.size(), whole.levels.size());
            for (std::size_t level = 0; level < whole.levels.size(); ++level) {
                EXPECT_EQ(decoded.levels[level].width, whole.levels[level].width);
                EXPECT_EQ(decoded.levels[level].height, whole.levels[level].height);
                EXPECT_EQ(decoded.levels[level].bytes, whole.levels[level].bytes)
                    << width << "x" << height << " from level " << first << ", level " << first + level;
            }
            EXPECT_EQ(MipLevels::BytesOf(width, height, first),
                      std::transform_reduce(whole.levels.begin(), whole.levels.end(), std::size_t{0}, std::plus{},
                                            [](const Bitmap& level) { return level.bytes.size(); }));
        }
    }
}

TEST(MipLevelsTest, LevelsArePremultipliedMeansOfFourTexels) {
    Bitmap picture(2, 2);
    const std::uint8_t texels[] = {255, 0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 128, 9, 9, 9, 1};
    std::ranges::copy(texels, picture.bytes.begin());
    const MipLevels levels = MipLevels::Make(picture, 0, 1);
    EXPECT_THAT(levels.levels[0].bytes, testing::ElementsAre(255, 0, 0, 255, 0, 0, 0, 0, 0, 128, 0, 128, 0, 0, 0, 1));
    EXPECT_THAT(levels.levels[1].bytes, testing::ElementsAre(64, 32, 0, 96));
}

TEST(MipLevelsTest, APictureThatCannotBeReadIsReported) {
    const std::vector<std::uint8_t> png = Speckled(40, 40).ToPng();
    for (const std::size_t kept : {std::size_t{0}, std::size_t{20}, png.size() / 2}) {
        const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(kept));
        EXPECT_THAT([&] { MipLevels::Decode(cut, 1); }, ThrowsMessage<std::runtime_error>(HasSubstr("picture")))
            << kept;
    }
}

/// Textures whose levels a test makes on the workers when it lets them.
class TexturePreparerTest : public test::EngineTest {
protected:
    void SetUp() override {
        if (!Global<TexturePreparer>().CanPrepare()) {
            GTEST_SKIP() << "the machine has no core beside the test's";
        }
    }

    /// A texture of a side whose levels, by their size, would take about `share` of the bound. What it makes itself,
    /// it counts; its pixels are few whatever its size.
    std::shared_ptr<Texture> Page(double share = 0) {
        const auto side = static_cast<int>(1024 * std::sqrt(share * TexturePreparer::MAX_WAITING_BYTES /
                                                            static_cast<double>(MipLevels::BytesOf(1024, 1024, 0))));
        return std::make_shared<Texture>(
            std::max(side, 4), std::max(side, 4), [] { return Speckled(4, 4); },
            [this](int first) {
                ++m_madeOnDrawing;
                return MipLevels::Make(Speckled(4, 4), first);
            });
    }

    /// Prepares a page whose making waits for `go`, and counts it when it has begun.
    void Prepare(const Texture& texture, std::shared_future<void> go = {}) {
        Global<TexturePreparer>().Prepare(texture, [this, go](int first) {
            ++m_begun;
            if (go.valid()) {
                go.wait();
            }
            return MipLevels::Make(Speckled(4, 4), first);
        });
    }

    static void WaitFor(const std::atomic<int>& count, int value) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count < value && std::chrono::steady_clock::now() < end) {
            std::this_thread::yield();
        }
        ASSERT_GE(count, value) << "the workers never began";
    }

    std::atomic<int> m_begun = 0;
    int m_madeOnDrawing = 0;
};

TEST_F(TexturePreparerTest, PreparedLevelsAreHandedOverOnceAndWaitedForWhileTheyAreMade) {
    std::promise<void> go;
    const auto page = Page();
    Prepare(*page, go.get_future().share());
    WaitFor(m_begun, 1);
    auto taken = std::async(std::launch::async, [&] { return page->Levels(1); });
    EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    go.set_value();

    const MipLevels levels = taken.get();
    EXPECT_EQ(levels.first, 1);
    EXPECT_EQ(levels.levels.at(0).bytes, MipLevels::Make(Speckled(4, 4), 1).levels.at(0).bytes);
    EXPECT_EQ(m_madeOnDrawing, 0);
    // The device asks again when a window grows: then the texture makes them itself.
    page->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 1);
}

TEST_F(TexturePreparerTest, WhatIsMadeAndNotDrawnHoldsNoMoreThanItsBoundWhileOthersWait) {
    std::promise<void> go;
    const auto first = Page(0.5);
    const auto second = Page(0.5);
    const auto third = Page(0.5);
    const auto fourth = Page(0.1);
    ASSERT_LT(MipLevels::BytesOf(first->Width(), first->Height(), 0) * 2, TexturePreparer::MAX_WAITING_BYTES);
    Prepare(*first);
    Prepare(*second, go.get_future().share());
    Prepare(*third);
    Prepare(*fourth);
    WaitFor(m_begun, 2);
    go.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(m_begun, 2);
    first->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 0);

    // The third begins once the first is drawn and fills the bound again; the fourth, drawn before any worker could
    // begin on it, is made then.
    WaitFor(m_begun, 3);
    fourth->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 1);
    second->Levels(0);
    third->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 1);
    EXPECT_EQ(m_begun, 3);
}

TEST_F(TexturePreparerTest, ATextureThatGoesUndrawnGivesUpItsShareAndAFailureReachesTheDrawing) {
    auto gone = Page(0.9);
    Prepare(*gone);
    WaitFor(m_begun, 1);
    const auto broken = Page(0.9);
    Global<TexturePreparer>().Prepare(*broken, [this](int) -> MipLevels {
        ++m_begun;
        throw std::runtime_error("unreadable");
    });
    gone.reset();
    WaitFor(m_begun, 2);

    EXPECT_THAT([&] { broken->Levels(0); }, ThrowsMessage<std::runtime_error>(HasSubstr("unreadable")));
    EXPECT_EQ(m_madeOnDrawing, 0);
}

TEST_F(TexturePreparerTest, AHurriedTextureIsMadeBeforeThoseAskedForEarlier) {
    std::mutex mutex;
    std::vector<std::string> begun;
    const auto prepare = [&](const Texture& texture, std::string name, std::shared_future<void> go = {}) {
        Global<TexturePreparer>().Prepare(texture, [&, name, go](int first) {
            {
                const std::scoped_lock lock(mutex);
                begun.push_back(name);
            }
            ++m_begun;
            if (go.valid()) {
                go.wait();
            }
            return MipLevels::Make(Speckled(4, 4), first);
        });
    };
    std::promise<void> firstGo;
    std::promise<void> secondGo;
    std::vector<std::shared_ptr<Texture>> pages;
    for (int page = 0; page < 5; ++page) {
        pages.push_back(Page(0.01));
    }
    // Both workers are held, so that the order in which the rest begin is the queue's. The second is wanted while the
    // first is busy.
    prepare(*pages[0], "held", firstGo.get_future().share());
    WaitFor(m_begun, 1);
    prepare(*pages[1], "held too", secondGo.get_future().share());
    WaitFor(m_begun, 2);
    prepare(*pages[2], "asked first");
    prepare(*pages[3], "asked second");
    prepare(*pages[4], "drawn now");
    pages[4]->HurryLevels();
    pages[0]->HurryLevels();
    firstGo.set_value();
    WaitFor(m_begun, 3);
    secondGo.set_value();
    WaitFor(m_begun, 5);

    const std::scoped_lock lock(mutex);
    EXPECT_THAT(begun, testing::ElementsAre("held", "held too", "drawn now", "asked first", "asked second"));
}

TEST_F(TexturePreparerTest, AHurriedTextureIsMadeEvenWhileTheUndrawnFillTheBound) {
    const auto undrawn = Page(0.9);
    Prepare(*undrawn);
    WaitFor(m_begun, 1);
    const auto drawnNow = Page(0.5);
    Prepare(*drawnNow);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(m_begun, 1);

    drawnNow->HurryLevels();
    WaitFor(m_begun, 2);
    drawnNow->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 0);
}

TEST_F(TexturePreparerTest, LevelsThatWaitTooLongForTheirDrawingAreLetGoAndMadeThen) {
    const auto early = Page(0.9);
    Prepare(*early);
    const auto drawnSoon = Page(0.9);
    Prepare(*drawnSoon);
    WaitFor(m_begun, 1);
    Frames(TexturePreparer::MAX_UNDRAWN_FRAMES / 2);
    EXPECT_EQ(m_begun, 1);

    // Once the first has been let go, the second may be made. Frames count from when the first was made, which a busy
    // machine may put well after its worker began, so frames go on until then.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int frames = TexturePreparer::MAX_UNDRAWN_FRAMES / 2;
    while (m_begun < 2 && std::chrono::steady_clock::now() < end) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(m_begun, 2) << "the first was never let go";
    EXPECT_GT(frames, TexturePreparer::MAX_UNDRAWN_FRAMES);
    drawnSoon->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 0);
    early->Levels(0);
    EXPECT_EQ(m_madeOnDrawing, 1);
}

} // namespace
} // namespace vusk::engine
