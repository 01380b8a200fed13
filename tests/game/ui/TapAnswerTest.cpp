#include "engine/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "engine/input/InputEvent.h"
#include "programs/drive/Targets.h"
#include "support/DungeonScripts.h"
#include "support/GameTest.h"

#include <algorithm>

namespace vusk::game {
namespace {

using engine::Vec2;

/// Every tap is answered: what the finger presses moves under it, and something is heard once it lets go.
class TapAnswerTest : public test::GameTest {
protected:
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
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e9\n"
         "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button\n"
         "tap Room_1/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_1/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 200 270 555 0.3\nwait 1\n"
         "tap Room_2/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_2/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 400 270 650 0.3\nwait 1\n"
         "tap Room_3/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_3/2D/RoomPurchased/Upgrade/Button\n"
         "drag 270 750 270 250 0.3\ndrag 270 750 270 250 0.3\nwait 1\nwait-for RaidTimer/Box\nexpect-no Price/Cost");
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

TEST_F(TapAnswerTest, ThePlayersLevelRowSinksAndSoundsWhenTappedToShowItsPerks) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nopen ExpGained\nwait 1");
    const Answer answer = Press("ExpGained/Panel/Body/Level");
    EXPECT_TRUE(answer.moved);
    EXPECT_TRUE(answer.heard);
    Play("wait-for PlayerLevel/Panel");
}

} // namespace
} // namespace vusk::game
