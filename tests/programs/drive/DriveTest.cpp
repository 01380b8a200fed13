#include "engine/Engine.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::drive {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Where the till writes down what happens to it.
struct Journal {
    std::string text;
};

class Till final : public Component {
public:
    static void Describe(Type<Till>& type) {
        type.Action("Buy", &Till::Buy).Action("Jam", &Till::Jam).Action("Leave", &Till::Leave);
    }

private:
    void Buy(const std::string& item) {
        Service<Journal>().text += item + " ";
        GetNode().Find("Receipt")->SetActive(true);
        GetComponentInChildren<Text>()->SetText("Bought " + item);
    }
    void Jam() { throw std::runtime_error("the till has jammed"); }
    void Leave() { Engine::Current().RequestQuit(); }
    void OnApplicationPause(bool isPaused) override { Service<Journal>().text += isPaused ? "pause " : "resume "; }
    void OnApplicationQuit() override { Service<Journal>().text += "quit "; }
};

constexpr const char* SHOP = R"yaml(
Canvas: {}
GraphicRaycaster: {}
Till: {}
children:
  Receipt: {active: false, Rect: {position: [0, 400], size: [600, 50]}, Text: {}}
  Left:
    children:
      Buy: {Rect: {position: [-200, 0], size: 100}, Image: &solid {raycastTarget: true}, Button: {onClick: "/:Buy(axe)"}}
  Right:
    children:
      Buy: {Rect: {position: [200, 0], size: 100}, Image: *solid, Button: {onClick: "/:Buy(bow)"}}
  Hidden: {Rect: {position: [0, -200], size: 100}, Image: *solid, Button: {}}
  Lid: {Rect: {position: [0, -200], size: 120}, Image: *solid}
  Grey: {Rect: {position: [0, -400], size: 100}, Image: *solid, Button: {interactable: false}}
  Far: {Rect: {position: [900, 0], size: 100}, Image: *solid, Button: {}}
  Jam: {Rect: {position: [0, 200], size: 100}, Image: *solid, Button: {onClick: "/:Jam"}}
  Leave: {Rect: {size: 100}, Image: *solid, Button: {onClick: "/:Leave"}}
)yaml";

/// Plays a small shop in place of the game.
class DriveTest : public test::GameTest {
protected:
    DriveTest() { m_game.OnStarting.Add(this, &DriveTest::SetUpShop); }

    void SetUpShop() {
        const auto files = std::make_shared<MemoryContent>();
        files->Add("scenes/Launch.yaml", SHOP);
        const auto baked = std::make_shared<MemoryContent>();
        for (const std::string& font : Content::Baked().List("fonts")) {
            baked->Add(font, Content::Baked().Read(font).value());
        }
        if (const auto theme = Content::Written().Read("data/Theme.yaml")) {
            files->Add("data/Theme.yaml", *theme);
        }
        Content::Mount(files, baked);
        Engine::Current().Types().Add<Till>();
        Engine::Current().Provide(m_journal);
    }

    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
};

TEST_F(DriveTest, TapsByNameOrPositionAndReadsTheScreen) {
    const std::string screen = Play(R"(
        expect-no Receipt   # nothing has been bought yet
        tap Left/Buy
        expect Receipt axe
        tap 520 568
        expect-exactly Receipt "Bought bow"
        tap Buy#1
        screen)");
    EXPECT_EQ(m_journal->text, "axe bow axe ");
    EXPECT_THAT(screen, HasSubstr("text Launch/Receipt [20 143 620 193] \"Bought axe\"\n"));
    EXPECT_THAT(screen, HasSubstr("tap  Launch/Right/Buy [470 518 570 618]"));
    EXPECT_THAT(screen, Not(AnyOf(HasSubstr("Hidden"), HasSubstr("Grey"), HasSubstr("Far"))));
}

TEST_F(DriveTest, FailsAtTheLineThatGoesWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"tap Hidden", "covered by Launch/Lid"},
        {"tap Grey", "disabled"},
        {"tap Far", "not shown"},
        {"tap Buy", "Launch/Right/Buy"},
        {"tap eft/Buy", "not shown"},
        {"tap 700 5", "off screen"},
        {"tap Jam", "the till has jammed"},
        {"wait-for Receipt 1", "in vain"},
        {"expect Jam Hello", "no text"},
        {"expect-no Lid", "Launch/Lid is shown"},
        {"expect-quit", "has not quit"},
        {"wait soon", "not a number"},
        {"wait", "expected wait SECONDS"},
        {"back 2", "expected back"},
        {"dance", "no such command"},
        {"type \"oops", "not closed"},
    };
    for (const auto& [line, complaint] : cases) {
        EXPECT_THAT([&] { Play("wait 0.1\n" + line); },
                    ThrowsMessage<Failure>(AllOf(HasSubstr("script:2: " + line), HasSubstr(complaint))));
    }
}

TEST_F(DriveTest, OnlyAKillGoesUnheardAndTheClockOutlivesBoth) {
    Play("away 100\nrestart 20\nkill\ntap Leave\nexpect-quit");
    EXPECT_EQ(m_journal->text, "pause resume pause quit pause quit ");
    EXPECT_THAT([&] { Play("wait 1"); }, ThrowsMessage<Failure>(HasSubstr("has quit")));

    Driver next(m_game.Options());
    EXPECT_EQ(next.Clock().UnixSeconds(), m_game.Clock().UnixSeconds());
    EXPECT_NEAR(next.Clock().UnixSeconds(), ManualClock::DEFAULT_START + 120, 1);
}

TEST_F(DriveTest, TheMonkeyRepeatsItselfAndNeverQuits) {
    const auto run = [this] {
        m_game.Kill();
        m_game.Clock().Set(ManualClock::DEFAULT_START);
        Play("allow-error jammed\nmonkey 80");
        return std::exchange(m_journal->text, {});
    };
    const std::string first = run();
    EXPECT_THAT(first, AllOf(HasSubstr("axe"), HasSubstr("bow"), Not(HasSubstr("quit"))));
    EXPECT_EQ(run(), first);
}

} // namespace
} // namespace vusk::drive
