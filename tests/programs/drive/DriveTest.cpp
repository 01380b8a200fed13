/*
 * Plays scripts of taps, waits and expectations against a small scene put in place of the game's
 * own, and checks what the scene noted, what the screen lists and how failures are worded. The
 * fixture mounts its content when the game is starting and provides a journal, into which the till
 * writes purchases and life-cycle events. The journal belongs to the test, so it outlasts restarts
 * and kills of the game. A second fixture swaps in a scene with world objects to check where they
 * are tapped.
 */
#include "engine/Engine.h"
#include "engine/canvas/text/Text.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "platform/IHttp.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
    // These names are what the scene's onClick strings call: "/:Buy(axe)" reaches Buy on the root
    // node with "axe" as its item.
    static void Describe(Type<Till>& type) {
        type.Action("Buy", &Till::Buy).Action("Jam", &Till::Jam).Action("Leave", &Till::Leave);
    }

private:
    void Buy(const std::string& item) {
        Service<Journal>().text += item + " ";
        GetNode().Find("Receipt")->SetActive(true);
        // The receipt holds the one Text in the shop, so looking it up by type is enough.
        GetComponentInChildren<Text>()->SetText("Bought " + item);
    }
    // An error thrown inside the game, which the driver has to turn into a failure of the script
    // line that caused it.
    void Jam() { throw std::runtime_error("the till has jammed"); }
    void Leave() { Engine::Current().RequestQuit(); }
    void OnApplicationPause(bool isPaused) override { Service<Journal>().text += isPaused ? "pause " : "resume "; }
    void OnApplicationQuit() override { Service<Journal>().text += "quit "; }
};

// Places count from the screen's centre at (320, 568). Lid comes after Hidden at the same place
// and is larger, 120 against 100, so it covers it. Far's centre is at x = 320 + 900 = 1220, beyond
// the 640 wide screen, and Deep lies below the bottom edge.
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
  Deep: {Rect: {position: [0, -1500], size: 100}}
  Jam: {Rect: {position: [0, 200], size: 100}, Image: *solid, Button: {onClick: "/:Jam"}}
  Leave: {Rect: {size: 100}, Image: *solid, Button: {onClick: "/:Leave"}}
)yaml";

/// Things in the world under rectangles, seen by a camera that shows one unit as one pixel; and a panel seen through a
/// second camera, twice as close, which has the same place in view.
constexpr const char* YARD = R"yaml(
children:
  Camera: {position: [0, 0, -100], Camera: {orthographic: true, orthographicSize: 568}}
  Board:
    position: [100, 200]
    Rect: {size: [200, 100]}
    children:
      Peg: {position: [50, -20]}
      Flag:
        Canvas: {mode: World, camera: /Camera}
        GraphicRaycaster: {}
        Rect: {size: [60, 20], position: [0, 30]}
        children:
          Cloth: {Rect: {position: [10, 0], size: [20, 10]}, Image: {raycastTarget: true}, Button: {}}
  Sign:
    position: [-100, -200]
    Canvas: {mode: World, camera: /Camera}
    GraphicRaycaster: {}
    Rect: {size: [200, 100]}
    children:
      Peg: {position: [30, 10]}
      Label: {Rect: {size: [40, 20], position: [-50, 0]}, Image: {raycastTarget: true}, Button: {}}
  Lens: {position: [0, 0, -100], Camera: {orthographic: true, orthographicSize: 284, depth: 1}}
  Panel:
    Canvas: {mode: Camera, camera: /Lens}
    children:
      Frame:
        Rect: {size: [200, 100], position: [0, -400]}
        children:
          Gem: {position: [20, 0]}
)yaml";

/// Plays a small shop in place of the game.
class DriveTest : public test::GameTest {
protected:
    explicit DriveTest(const char* scene = SHOP) : m_scene(scene) {
        // Hooked to the start of the game and not run here, because the engine that SetUpShop
        // works on is the one being started.
        m_game.OnStarting.Add(this, &DriveTest::SetUpShop);
    }

    void SetUpShop() {
        const auto files = std::make_shared<MemoryContent>();
        files->Add("scenes/Launch.yaml", m_scene);
        const auto baked = std::make_shared<MemoryContent>();
        // The fonts and the theme are read from the content in place and copied, which has to
        // happen before Mount puts the new content in its stead.
        for (const std::string& font : Content::Baked().List("fonts")) {
            baked->Add(font, Content::Baked().Read(font).value());
        }
        if (const auto theme = Content::Written().Read("data/Theme.yaml")) {
            files->Add("data/Theme.yaml", *theme);
        }
        Content::Mount(files, baked);
        Engine::Current().Types().Add<Till>();
        // The same journal object is provided at each call, so notes from before a restart are
        // still there afterwards.
        Engine::Current().Provide(m_journal);
    }

    const char* m_scene;
    std::shared_ptr<Journal> m_journal = std::make_shared<Journal>();
};

class DriveWorldTest : public DriveTest {
protected:
    DriveWorldTest() : DriveTest(YARD) {}
};

TEST_F(DriveTest, TapsByNameOrPositionAndReadsTheScreen) {
    const std::string screen = Play(R"(
        expect-no Receipt   # nothing has been bought yet
        tap Left/Buy
        expect Receipt axe
        tap 520 568
        expect-exactly Receipt "Bought bow"
        tap Buy#1
        tap 81.25% 50%
        screen)");
    // Four taps in the script's order. Buy#1 is the left button, since the number counts from one,
    // and 81.25% of 640 is 520, the centre of the right one.
    EXPECT_EQ(m_journal->text, "axe bow axe bow ");
    // The listing measures from the top: the receipt's centre is 400 above the middle, at 568 -
    // 400 = 168, and its height of 50 gives 143 to 193.
    EXPECT_THAT(screen, HasSubstr("text Launch/Receipt [20 143 620 193] \"Bought bow\"\n"));
    EXPECT_THAT(screen, HasSubstr("tap  Launch/Right/Buy [470 518 570 618]"));
    // Covered, disabled and beyond the side: none of the three could be tapped, so none is listed.
    EXPECT_THAT(screen, Not(AnyOf(HasSubstr("Hidden"), HasSubstr("Grey"), HasSubstr("Far"))));
}

TEST_F(DriveTest, FailsAtTheLineThatGoesWrong) {
    // Names in a path must match whole, so "eft/Buy" finds nothing, while a bare "Buy" fits two
    // buttons and the complaint names a candidate.
    const std::pair<std::string, std::string> cases[] = {
        {"tap Hidden", "covered by Launch/Lid"},
        {"tap Grey", "disabled"},
        {"tap Far", "not shown"},
        {"tap Buy", "Launch/Right/Buy"},
        {"tap eft/Buy", "not shown"},
        {"tap 700 5", "off screen"},
        {"tap 50% 101%", "off screen"},
        {"tap 50% half%", "not a share"},
        // The shop does not scroll, so what lies below it stays there.
        {"scroll-to Deep", "still off screen"},
        {"scroll-to Far", "beyond a side"},
        {"scroll-to Nowhere", "not there"},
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
    // Going away gives "pause resume", the restart "pause quit", the kill nothing, and the tap on
    // Leave the last "pause quit".
    EXPECT_EQ(m_journal->text, "pause resume pause quit pause quit ");
    EXPECT_THAT([&] { Play("wait 1"); }, ThrowsMessage<Failure>(HasSubstr("has quit")));

    // A new driver with the same options takes up the clock where the old one left it: 100 seconds
    // away and 20 for the restart make 120, with one second of slack for the frames played.
    Driver next(m_game.Options());
    EXPECT_EQ(next.Clock().UnixSeconds(), m_game.Clock().UnixSeconds());
    EXPECT_NEAR(next.Clock().UnixSeconds(), ManualClock::DEFAULT_START + 120, 1);
}

TEST_F(DriveTest, WhileAServerIsAwaitedTheGamesTimeKeepsToTheWallClock) {
    // A server on this machine that takes the request and never answers.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    // The port is left at 0, so the system picks a free one, which getsockname reads back below.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Nothing calls accept. The system completes connections for a listening socket by itself, so
    // the client can send its request and then waits for a reply.
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    // Gets the game running before its HTTP service is asked for.
    Play("wait 0.1");
    const auto transfer = Service<platform::IHttp>().Post(
        "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/time", {}, "{}");
    const auto start = std::chrono::steady_clock::now();
    m_game.Wait(0.5);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // Still open after the wait, which shows that the time was measured while an answer was
    // outstanding.
    EXPECT_FALSE(transfer->IsDone());
    // Half a second of the game's time is no less than that of the server's.
    EXPECT_GE(spent.count(), 0.5 - Driver::STEP);
    transfer->Abort();
    close(listener);
}

TEST_F(DriveTest, TheMonkeyRepeatsItselfAndNeverQuits) {
    const auto run = [this] {
        // Killing the game and setting the clock back give both runs the same beginning; the
        // journal is emptied as its text is returned.
        m_game.Kill();
        m_game.Clock().Set(ManualClock::DEFAULT_START);
        // The monkey may hit the Jam button, so that one error is let through and does not end the
        // run.
        Play("allow-error jammed\nmonkey 80");
        return std::exchange(m_journal->text, {});
    };
    const std::string first = run();
    // Both items must turn up, so the monkey did reach the buttons, while the Leave button in the
    // middle of the screen must not have ended the game.
    EXPECT_THAT(first, AllOf(HasSubstr("axe"), HasSubstr("bow"), Not(HasSubstr("quit"))));
    EXPECT_EQ(run(), first);
}

// Points count upwards from the bottom of the screen.
TEST_F(DriveWorldTest, TapsThingsInTheWorldWhereTheirCameraShowsThem) {
    Play("wait 0.1");
    // Places add up from the centre (320, 568): Board/Peg is at 320 + 100 + 50 = 470 and 568 + 200
    // - 20 = 748. Gem hangs on a canvas fitted to its camera's view, so the closer lens does not
    // scale it: 320 + 20 = 340 and 568 - 400 = 168.
    const std::pair<std::string, Vec2> cases[] = {
        {"Board/Peg", {470, 748}},        {"Sign/Peg", {250, 378}},  {"Sign/Label", {170, 368}},
        {"Board/Flag/Cloth", {430, 798}}, {"Frame/Gem", {340, 168}},
    };
    for (const auto& [target, point] : cases) {
        const Vec2 tapped = PointToTap(target);
        EXPECT_NEAR(tapped.x, point.x, 1) << target;
        EXPECT_NEAR(tapped.y, point.y, 1) << target;
    }
}

} // namespace
} // namespace vusk::drive
