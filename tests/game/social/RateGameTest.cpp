#include "game/app/managers/ManagerCollection.h"
#include "game/social/PopupTrigger.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class RateGameTest : public test::GameTest {
protected:
    static void Buy(int location, int times = 1) {
        for (int time = 0; time < times; ++time) {
            ManagerCollection::Get<RateGameTrigger>()->OnEnvironmentPurchased(location);
        }
    }
};

TEST_F(RateGameTest, AsksAtItsLocationsPointsAndNeverAgainAfterAThumbsDown) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    Buy(0);
    Buy(2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsUp\nback\nwait-gone RateGame/Panel");
    // A close is no answer: the next point asks again.
    Buy(1, 2);
    Play("wait 1\nexpect-popups");
    Buy(1);
    Play("wait-for RateGame/Panel/Body/HowsItGoing/ThumbsDown\ntap RateGame/Panel/Body/HowsItGoing/ThumbsDown\n"
         "wait-for RateGame/Panel/Body/Feedback/Support\nback\nwait-gone RateGame/Panel");
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    EXPECT_EQ(ManagerCollection::Get<RateGameTrigger>()->TriggerCount(), PopupTrigger::SWITCHED_OFF);
    Buy(1, 6);
    Play("wait 1\nexpect-popups");
}

} // namespace
} // namespace vusk::game
