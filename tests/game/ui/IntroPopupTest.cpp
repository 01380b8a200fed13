/*
 * Follows the greeting for a returning player through absences of chosen length, given in seconds,
 * and through a restart. A test first lets the starting sequence come to rest, then sends the
 * player away and compares the popup stack and the sequence's state with what that absence should
 * bring.
 */
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The greeting of a player who comes back to a dungeon that has earned something meanwhile.
class IntroPopupTest : public test::GameTest {
protected:
    // The order matters: the generator can be bought only once the game has initialised, and the
    // wait for idle keeps the start's own sequence from mixing with the greeting under test.
    void BootWithARoom() {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
        WaitForTheSequence();
    }

    void WaitForTheSequence() {
        m_game.WaitUntil([] { return Intro().CurrentState() == IntroPopupManager::State::Idle; }, "the greeting");
    }

    static IntroPopupManager& Intro() { return *ManagerCollection::Get<IntroPopupManager>(); }
    // Gives an empty list while there is no scene manager, so it can be polled during a restart;
    // Intro() has no such check.
    static std::vector<std::string> Popups() {
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        return scenes ? scenes->PopupStack() : std::vector<std::string>();
    }
};

// The limit is inclusive: 299 seconds bring nothing, 300 bring the greeting. The sequence stays
// Running until that popup is closed.
TEST_F(IntroPopupTest, OnlyAnAbsenceOfFiveMinutesIsWelcomedBack) {
    BootWithARoom();
    EXPECT_TRUE(Intro().Initialized());
    m_game.Away(299);
    m_game.Wait(0.5);
    EXPECT_THAT(Popups(), IsEmpty());

    m_game.Away(300);
    m_game.Wait(0.5);
    EXPECT_THAT(Popups(), ElementsAre("WelcomeBackMessage"));
    EXPECT_EQ(Intro().CurrentState(), IntroPopupManager::State::Running);
    Play("back");
    WaitForTheSequence();
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(IntroPopupTest, ADungeonThatEarnedNothingWelcomesNoOneHoweverLongTheAbsence) {
    m_game.Start();
    m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    WaitForTheSequence();
    // A whole day, far beyond the 300 seconds that suffice when a room has been bought.
    m_game.Away(86400);
    m_game.Wait(0.5);
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(IntroPopupTest, ReturnsInQuickSuccessionGreetOnceMore) {
    BootWithARoom();
    m_game.Away(600);
    m_game.Away(600);
    m_game.Away(600);
    EXPECT_EQ(Intro().CurrentState(), IntroPopupManager::State::Waiting);
    // Three returns make two greetings: this back closes the first, and a single further one
    // stands for the rest.
    Play("wait 0.5\nback");
    m_game.Wait(0.5);
    EXPECT_THAT(Popups(), ElementsAre("WelcomeBackMessage"));
    Play("back");
    WaitForTheSequence();
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(IntroPopupTest, AStartAfterAnHourBeginsWithTheWelcomeBack) {
    BootWithARoom();
    Play("restart 3600");
    // Waits for the popup, not for idle, since the sequence cannot come to rest while the greeting
    // is open.
    m_game.WaitUntil([] { return !Popups().empty(); }, "the welcome back");
    EXPECT_THAT(Popups(), ElementsAre("WelcomeBackMessage"));
    EXPECT_FALSE(engine::Scenes::Find(App::START_SCENE)) << "the welcome back lies over the loading screen";
}

} // namespace
} // namespace vusk::game
