/*
 * Sets off a room's raid reactions by calling the RoomUI directly, with no raid running, and
 * watches the reward animator and the voices being played. The room must be bought first through
 * the real screen. Each reaction starts from the resting state KeyDefault and has to return there,
 * so the cases can follow one another on the same room.
 */
#include "engine/Global.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/views/RoomUI.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace vusk::game {
namespace {

/// What a room plays when a raid takes it or wins something in it, in the whole game.
class RoomRaidReactionTest : public test::GameTest {
protected:
    // Collects the clip names of the voices that the playback holds at this moment, so it has to
    // be called while the sound still lasts.
    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const engine::Voice& voice : engine::Global<engine::Playback>().Voices()) {
            names.push_back(voice.clip->Name());
        }
        return names;
    }
};

TEST_F(RoomRaidReactionTest, EachReactionPlaysItsClipWithItsSoundAndComesBackToRest) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait 1");
    RoomUI& room = *EnvironmentManager::Rooms()->GetRoom(0);
    auto* rewards = room.GetNode().Find("2D/PVPReward")->GetComponent<engine::Animator>();
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentState().name, "KeyDefault");
    struct Case {
        const char* what;
        std::function<void()> react;
        std::string_view state;
        // Left empty where no sound is checked, as for the room's fall.
        std::string clip;
    };
    const std::vector<Case> cases{
        // Points alone are only for an event run; outside one a key is a key.
        {"a key with no more to earn", [&room] { room.OnKeyGained(true); }, "KeyGained", "fight/key"},
        {"a key", [&room] { room.OnKeyGained(false); }, "KeyGained", "fight/key"},
        {"an event chest with no run", [&room] { room.OnChestGained(); }, "ChestGained", "reward/chest-grand"},
        {"the room's fall", [&room] { room.OnRoomDestroyed(); }, "RoomLost", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.react();
        // The reaction shows in the animator and the playback only once frames have run.
        m_game.Frames(2);
        EXPECT_EQ(rewards->CurrentState().name, c.state);
        if (!c.clip.empty()) {
            EXPECT_THAT(Heard(), testing::Contains(c.clip));
        }
        // Two seconds outlast every reaction here. A state that looped or stuck would fail the
        // next check.
        m_game.Wait(2);
        EXPECT_EQ(rewards->CurrentState().name, "KeyDefault") << "it plays once and rests";
    }
    room.OnChestGained();
    m_game.Frames(2);
    // Only a few frames into the chest's reaction, so the return to rest one frame later comes
    // from the reset and not from the clip's end.
    room.ResetAnimation();
    m_game.Frames(1);
    EXPECT_EQ(rewards->CurrentState().name, "KeyDefault") << "a reset cuts a reward short";
}

} // namespace
} // namespace vusk::game
