#include "desktop/ScreenSize.h"
#include "engine/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/input/InputEvent.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "support/DungeonScripts.h"
#include "support/GameTest.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

namespace vusk::game {
namespace {

using engine::Vec2;

/// Every tap is answered: what the finger presses moves under it, and something is heard once it lets go.
class TapAnswerTest : public test::GameTest {
protected:
    using GameTest::GameTest;

    struct Answer {
        bool moved = false;
        bool heard = false;
    };

    /// Presses the target, holds it for a moment and lets go over it, as a tap that takes its time.
    Answer Press(std::string_view target) {
        const engine::Node& node = drive::FindOne(target);
        const Vec2 at = drive::PointToTap(target);
        const std::vector<Pose> before = Poses(node);
        const std::vector<std::string> heardBefore = Heard();
        m_game.Send(engine::PointerPressed{at});
        m_game.Frames(2);
        Answer answer;
        answer.moved = Poses(node) != before;
        // A click is over within a few frames, so each frame after the release is listened to.
        m_game.Send(engine::PointerReleased{at});
        for (int frame = 0; frame < 10 && !answer.heard; ++frame) {
            answer.heard = HeardSomethingNew(heardBefore);
            m_game.Frames();
        }
        return answer;
    }

    /// What can be tapped now, by the targets that name each.
    static std::vector<std::string> TapTargets() {
        std::vector<std::string> targets;
        for (const engine::ScreenItem& item : engine::Tappables()) {
            targets.push_back(drive::TargetOf(*item.node));
        }
        return targets;
    }

private:
    struct Pose {
        engine::Vec3 position;
        Vec2 scale;
        bool operator==(const Pose&) const = default;
    };

    static void AddPoses(const engine::Node& node, std::vector<Pose>& poses) {
        poses.push_back({node.Position(), node.LocalScale()});
        for (const engine::Node* child : node.Children()) {
            AddPoses(*child, poses);
        }
    }

    static std::vector<Pose> Poses(const engine::Node& node) {
        std::vector<Pose> poses;
        AddPoses(node, poses);
        return poses;
    }

    static bool HeardSomethingNew(std::vector<std::string> before) {
        for (const std::string& clip : Heard()) {
            if (const auto known = std::ranges::find(before, clip); known != before.end()) {
                before.erase(known);
            } else {
                return true;
            }
        }
        return false;
    }

    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const engine::Voice& voice : engine::Global<engine::Playback>().Voices()) {
            names.push_back(voice.clip->Name());
        }
        return names;
    }
};

TEST_F(TapAnswerTest, EachKindOfCardInTheCollectionSinksAndSoundsWhenTapped) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nadopt common_bat\nwin-trap trap-fan\nwin-card card_war_cry 1\n"
         "tap BottomBar/Content/Buttons/Monsters\nwait 1.5");
    const struct {
        const char* tab;
        const char* card;
    } cards[] = {
        {"Staff", "Location/Monsters/common_bat"},
        {"Traps", "Location/Traps/trap-fan"},
        {"Spells", "Location/Spells/card_war_cry"},
    };
    for (const auto& [tab, card] : cards) {
        Play(std::string("tap MonsterManagement/Page/Tabs/Tabs/") + tab + "\nwait 1");
        const Answer answer = Press(card);
        EXPECT_TRUE(answer.moved) << card << " did not move under the finger";
        EXPECT_TRUE(answer.heard) << card << " made no sound";
        Play("wait-for CollectableInfo/Panel\nback\nwait-gone CollectableInfo/Panel");
    }
}

TEST_F(TapAnswerTest, ARoomsGuardAnswersATapOnItsPortrait) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nadopt rare_troll\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\n" +
         test::scripts::GUARD_FIRST_ROOM + "wait 2");
    const Answer answer = Press("Room_0/2D/RoomPurchased/DefenderStatus/Content/Portrait");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
}

TEST_F(TapAnswerTest, TheAuditSignAnswersATapThatStartsNothing) {
    // With the store closed, a tap before the countdown has run out neither pays nor starts the heroes; the sign
    // still sinks and clicks, so that the finger knows that it was felt.
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    ManagerCollection::Get<GameAreaManager>()->LockArea(GameAreas::IAPStore);
    Play("give SoftCurrency 1e9\n" + test::scripts::BUY_FOUR_ROOMS + "wait-for RaidTimer/Box\nexpect-no Price/Cost");
    const Answer answer = Press("RaidTimer/Box");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
    Play("wait 1\nexpect-popups\nexpect-no Entrance/Attackers/Raider0\nexpect RaidTimer/Box");
}

TEST_F(TapAnswerTest, ALaterDayOfTheDailyCalendarAnswersATapButClaimsNothing) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap BottomBar/Content/Buttons/Missions\n"
         "wait-for Mission/Panel/Body/Daily/Week/Day1/Face/Ready\nwait 0.5");
    const Answer answer = Press("Mission/Panel/Body/Daily/Week/Day3");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
    // Today's chest stays where it is, to be claimed from its own tile.
    Play("wait 1\nexpect-popups Mission\nexpect Mission/Panel/Body/Daily/Week/Day1/Face/Ready\n"
         "tap Mission/Panel/Body/Daily/Week/Day1/Face/Ready\nwait-for ChestSummary/Backdrop");
}

TEST_F(TapAnswerTest, ALockedSectionButtonAnswersATapButOpensNothing) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const Answer answer = Press("BottomBar/Content/Buttons/Events/Face/Look/Normal/Locked");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
    Play("wait 1\nexpect-popups\nexpect BottomBar/Content/Buttons/Dungeon/Face/Look/Selected");
}

TEST_F(TapAnswerTest, ThePlayersLevelRowSinksAndSoundsWhenTappedToShowItsPerks) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen ExpGained\nwait 1");
    const Answer answer = Press("ExpGained/Panel/Body/Level");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
    Play("wait-for PlayerLevel/Panel");
}

/// A screen as the player reaches it, from a game that has just become ready.
struct Screen {
    const char* name;
    /// Where the game starts: a new one, the rich one, or a new device that meets the rich game's copy in the cloud.
    enum Start { New, Rich, Cloud } start;
    std::string script;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

/// A tap that is answered in another way than its own node moving and a sound, and why.
struct Excuse {
    const char* target;
    bool moves;
    bool sounds;
};

constexpr Excuse EXCUSES[] = {
    // The floor of a room answers only where the finger meets a raider, the room's monster or a goblin, each of which
    // winces and speaks; bare floor takes the tap for the raids and the scrolling.
    {"Rooms/Room_0", false, false},
    {"Rooms/Room_1", false, false},
    {"Rooms/Room_2", false, false},
    {"Rooms/Room_3", false, false},
    // An advert takes over the screen and the sound as the tap lets go, so the click is cut off at once.
    {"Choices/Left/Watch", true, false},
    {"Choices/Right/Watch", true, false},
    {"States/WatchToSpin", true, false},
    {"Video/Double", true, false},
    // Switching the effects off silences its own click with them.
    {"Effects/Mute/Toggle", true, false},
    // Backdrops that catch the taps beside a celebration or a chest's cards: the chest shows its next card with a
    // sound, and the rest goes on by itself.
    {"ChestSummary/Backdrop", false, false},
    {"PlayerLeveledUp/Backdrop", false, false},
    // A clear cover over the monster, which strikes its blow and speaks.
    {"Backdrop/Poke", false, true},
};

const Excuse* ExcuseFor(std::string_view target) {
    for (const Excuse& excuse : EXCUSES) {
        const std::string_view tail = excuse.target;
        if (target == tail || (target.ends_with(tail) && target[target.size() - tail.size() - 1] == '/')) {
            return &excuse;
        }
    }
    return nullptr;
}

constexpr const char* MONSTERS = "tap BottomBar/Content/Buttons/Monsters\nwait 1.5\n";
constexpr const char* TO_CHESTS = "drag 270 800 270 150 0.15\ndrag 270 800 270 150 0.15\ndrag 270 800 270 150 0.15\n"
                                  "drag 270 800 270 150 0.15\ndrag 270 800 270 150 0.15\ndrag 270 800 270 150 0.15\n"
                                  "wait 1.5\n";
constexpr const char* GUARD = "tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Portrait\n"
                              "wait-for DefenderSelect/Panel/Buttons/Done\nwait 1\n";
constexpr const char* CONJURE = "give PrestigeCurrency 50\ntap BottomBar/Content/Buttons/Prestige\n"
                                "wait-for Prestige/Panel/Buttons/Conjure\nwait 1\ntap Prestige/Panel/Buttons/Conjure\n"
                                "wait-for Prestige/Stage/Conjure/Buttons/Conjure\nwait 0.5\n";
constexpr const char* FREE_CHEST = "away 14500\nwait 1\ntap BottomBar/Content/Buttons/Monsters\nwait 1\n";

std::string Steps(std::initializer_list<const char*> parts) {
    std::string joined;
    for (const char* part : parts) {
        joined += part;
    }
    return joined;
}

/// The screens are tried on the design's shape and on the two of the gallery's that differ most from it, a narrow
/// phone and a tablet, where a button pushed off the edge or under another shows. The gallery's third, 540x960, has the
/// design's shape.
constexpr const char* DESIGN_SIZE = "640x1136";
const std::string SIZES[] = {DESIGN_SIZE, "480x1040", "768x1024"};

using ScreenOnSize = std::tuple<Screen, std::string>;

/// Every node that takes taps on each screen answers them, unless it is excused above.
class ScreenTapTest : public testing::WithParamInterface<ScreenOnSize>, public TapAnswerTest {
protected:
    ScreenTapTest() : TapAnswerTest(*desktop::ScreenSize::Parse(std::get<1>(GetParam()))) {}

    static void SetUpTestSuite() {
        // Four rooms bought and levelled, a troll on duty in the first, monsters, a trap and a card in the collection,
        // and gems and gold to spare; its save goes to the cloud too.
        s_rich = std::make_unique<test::TemporaryFolder>();
        drive::Driver game({.dataFolder = s_rich->Path()});
        std::istringstream script(
            "wait-ready\nwait-gone AppStart/Loading/Back\n"
            "give SoftCurrency 1e12\ngive PremiumCurrency 500\nadopt rare_troll\nwin epic_genie 1\n"
            "win-card card_war_cry 3\nwin-trap trap-fan\n" +
            test::scripts::BUY_FOUR_ROOMS + test::scripts::GUARD_FIRST_ROOM + "wait 2\ncloud-save\n");
        std::ostringstream out;
        drive::RunScript(game, script, "rich", out);
        game.Close();
    }

    static void TearDownTestSuite() { s_rich.reset(); }

    /// Starts the game afresh and plays the way to the screen.
    static void Reach(drive::Driver& game, const Screen& screen) {
        namespace fs = std::filesystem;
        if (game.IsRunning()) {
            game.Close();
        }
        const fs::path data = game.Options().dataFolder;
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            fs::remove_all(entry.path());
        }
        if (screen.start == Screen::Rich) {
            fs::copy(s_rich->Path(), data, fs::copy_options::recursive);
        } else if (screen.start == Screen::Cloud) {
            fs::copy(fs::path(s_rich->Path()) / "cloud", data / "cloud", fs::copy_options::recursive);
        }
        // Started here, since a script does not start a game that has quit, as one does whose player chose to leave.
        game.Start();
        const char* ready = screen.start == Screen::Cloud ? "" : "wait-ready\nwait-gone AppStart/Loading/Back\n";
        std::istringstream script(ready + screen.script);
        std::ostringstream out;
        drive::RunScript(game, script, screen.name, out);
    }

    /// What can be tapped on the screen as it is first reached on the design's shape.
    static std::vector<std::string> TapTargetsOnTheDesign(const Screen& screen) {
        const test::TemporaryFolder folder;
        drive::Driver design({.dataFolder = folder.Path()});
        Reach(design, screen);
        std::vector<std::string> targets = TapTargets();
        design.Close();
        return targets;
    }

    /// Why a target cannot be tapped now.
    static std::string WhyNot(const std::string& target) {
        try {
            drive::PointToTap(target);
            return "it takes no taps";
        } catch (const drive::Failure& failure) {
            return failure.what();
        }
    }

    static inline std::unique_ptr<test::TemporaryFolder> s_rich;
};

TEST_P(ScreenTapTest, EveryTapIsAnswered) {
    const auto& [screen, size] = GetParam();
    // On another shape, a button pushed off the screen or under another would only go untried: whatever answers a
    // tap on the design's shape must be there to tap on this one too.
    const std::vector<std::string> onTheDesign =
        size == DESIGN_SIZE ? std::vector<std::string>{} : TapTargetsOnTheDesign(screen);
    std::set<std::string> pressed;
    // A tap that leaves the screen or changes what it offers sends the game back to the start, to try the rest.
    for (bool pressedSome = true; pressedSome;) {
        pressedSome = false;
        Reach(m_game, screen);
        const std::vector<std::string> targets = TapTargets();
        if (pressed.empty()) {
            for (const std::string& target : onTheDesign) {
                EXPECT_NE(std::ranges::find(targets, target), targets.end())
                    << target << " can be tapped on " << DESIGN_SIZE << " but not here: " << WhyNot(target);
            }
        }
        for (const std::string& target : targets) {
            if (!pressed.insert(target).second) {
                continue;
            }
            pressedSome = true;
            const Excuse* excuse = ExcuseFor(target);
            const Answer answer = Press(target);
            EXPECT_TRUE(answer.moved || (excuse && !excuse->moves)) << target << " did not move under the finger";
            EXPECT_TRUE(answer.heard || (excuse && !excuse->sounds)) << target << " made no sound";
            m_game.Wait(1.5);
            if (TapTargets() != targets) {
                break;
            }
        }
    }
    EXPECT_FALSE(pressed.empty()) << "nothing to tap";
}

const Screen SCREENS[] = {
    Screen{"NewDungeon", Screen::New, "wait 1\n"},
    Screen{"RichDungeon", Screen::Rich, "wait 2\n"},
    Screen{"Raid", Screen::Rich, "wait-for Room_0/Attackers/Raider0 150\nwait 2\n"},
    Screen{"RaidSummary", Screen::Rich, "wait-for RaidSummary/Panel 300\nwait 1.5\n"},
    Screen{"WelcomeBack", Screen::Rich, "away 3600\nwait-for WelcomeBackMessage/Panel/Buttons/Video/Double\nwait 1\n"},
    Screen{"CloudConflict", Screen::Cloud, "wait-for Columns/Device/Keep 30\nwait 1\n"},
    Screen{"Settings", Screen::New, "open Settings\nwait 1\n"},
    Screen{"Inbox", Screen::New, "open Settings\nwait 1\ntap Settings/Panel/Shelf/Tabs/Inbox\nwait 1\n"},
    Screen{"Credits", Screen::New, "open Credits\nwait 1\n"},
    Screen{"LanguageSelection", Screen::New, "open LanguageSelection\nwait 1\n"},
    Screen{"PlayServices", Screen::New, "open PlayServices\nwait 1\n"},
    Screen{"ExitConfirmation", Screen::New, "back\nwait 1\n"},
    Screen{"ErrorMessage", Screen::New, "open ErrorMessage\nwait 1\n"},
    Screen{
        "Store", Screen::New,
        "tap BottomBar/Content/Buttons/Store\nwait-for Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button\n"
        "wait 1\n"},
    Screen{
        "GemsToGold", Screen::Rich,
        "tap BottomBar/Content/Buttons/Store\nwait-for Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button\n"
        "wait 1\nscroll-to Store/Panel/Body/Scroll/Viewport/Content/GoldSmall/Button\nwait 1\n"
        "tap Store/Panel/Body/Scroll/Viewport/Content/GoldSmall/Button\nwait-for GemsToGold/Panel/Buttons/Convert\n"
        "wait 1\n"},
    Screen{"NotEnoughGems", Screen::New, "open NotEnoughGems\nwait 1\n"},
    Screen{"NotEnoughGold", Screen::New, "open NotEnoughGold\nwait 1\n"},
    Screen{"EnergyBonus", Screen::New, "open EnergyBonus\nwait 1\n"},
    Screen{"EnergyPurchase", Screen::New, "open EnergyPurchase\nwait 1\n"},
    Screen{"ExpGained", Screen::New, "open ExpGained\nwait 1\n"},
    Screen{"PlayerLevel", Screen::New, "open PlayerLevel\nwait 1\n"},
    Screen{"PlayerLeveledUp", Screen::New, "open PlayerLeveledUp\nwait 1\n"},
    Screen{"SuperCharger", Screen::New, "open SuperCharger\nwait 1\n"},
    Screen{"CourierIVI", Screen::New,
           "wait 8\ntap VideoCourier\nwait-for CourierIVI/Panel/Body/Offers/Choices/Left/Watch\nwait 1\n"},
    Screen{"DailyMissions", Screen::Rich, "tap BottomBar/Content/Buttons/Missions\nwait 1.5\n"},
    Screen{"Missions", Screen::Rich,
           "tap BottomBar/Content/Buttons/Missions\nwait 1.5\ntap Mission/Panel/Body/Tabs/Tabs/Missions\nwait 1\n"},
    Screen{"Staff", Screen::Rich, Steps({MONSTERS, "tap MonsterManagement/Page/Tabs/Tabs/Staff\nwait 1\n"})},
    Screen{"Traps", Screen::Rich, Steps({MONSTERS, "tap MonsterManagement/Page/Tabs/Tabs/Traps\nwait 1\n"})},
    Screen{"Spells", Screen::Rich, Steps({MONSTERS, "tap MonsterManagement/Page/Tabs/Tabs/Spells\nwait 1\n"})},
    Screen{"Chests", Screen::Rich, Steps({MONSTERS, TO_CHESTS})},
    Screen{"ChestInfo", Screen::Rich,
           Steps({MONSTERS, TO_CHESTS, "tap Chests/Cells/Super/Buy\nwait-for ChestInfo/Panel/Buttons/Gems\nwait 1\n"})},
    Screen{"ChestCards", Screen::New,
           Steps({FREE_CHEST, TO_CHESTS,
                  "tap Chests/Cells/Free/Open\nwait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1.3\n"
                  "tap ChestSummary/Backdrop\nwait 1.4\n"})},
    Screen{"ChestSummary", Screen::New,
           Steps({FREE_CHEST, TO_CHESTS,
                  "tap Chests/Cells/Free/Open\nwait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1.3\n"
                  "tap ChestSummary/Backdrop\nwait 1.4\ntap ChestSummary/Backdrop\nwait 1.4\n"
                  "tap ChestSummary/Backdrop\nwait 1.4\ntap ChestSummary/Backdrop\nwait 1.4\n"
                  "wait-for ChestSummary/Panel/Stage/Summary/Continue\n"})},
    Screen{"DefenderSelect", Screen::Rich, GUARD},
    Screen{"DefenderSelectTraps", Screen::Rich, Steps({GUARD, "tap DefenderSelect/Panel/Tabs/Tabs/Traps\nwait 1\n"})},
    Screen{"MonsterInfo", Screen::Rich,
           Steps({GUARD, "tap DefenderSelect/Panel/Staff/Viewport/Content/Defender0\n"
                         "wait-for CollectableInfo/Panel/Monster/Actions/Assign\nwait 1\n"})},
    Screen{"TrapInfo", Screen::Rich,
           Steps({MONSTERS, "tap MonsterManagement/Page/Tabs/Tabs/Traps\nwait 1\ntap Location/Traps/trap-fan\n"
                            "wait-for CollectableInfo/Panel\nwait 1\n"})},
    Screen{"SpellInfo", Screen::Rich,
           Steps({MONSTERS, "tap MonsterManagement/Page/Tabs/Tabs/Spells\nwait 1\ntap Location/Spells/card_war_cry\n"
                            "wait-for CollectableInfo/Panel\nwait 1\n"})},
    Screen{"Prestige", Screen::Rich,
           "tap BottomBar/Content/Buttons/Prestige\nwait-for Prestige/Panel/Buttons/Prestige\nwait 1\n"},
    Screen{"Conjure", Screen::Rich, CONJURE},
    Screen{"ArtifactConjured", Screen::Rich,
           Steps({CONJURE, "tap Prestige/Stage/Conjure/Buttons/Conjure\n"
                           "wait-for ArtifactConjured/Panel/Buttons/Claim\nwait 1\n"})},
};

/// A screen on the design's shape goes by its own name, as "Settings"; on another by its size too, as
/// "Settings_At480x1040".
std::string NameOf(const testing::TestParamInfo<ScreenOnSize>& info) {
    const std::string name = std::get<0>(info.param).name;
    const std::string& size = std::get<1>(info.param);
    return size == DESIGN_SIZE ? name : name + "_At" + size;
}

INSTANTIATE_TEST_SUITE_P(, ScreenTapTest, testing::Combine(testing::ValuesIn(SCREENS), testing::ValuesIn(SIZES)),
                         NameOf);

} // namespace
} // namespace vusk::game
