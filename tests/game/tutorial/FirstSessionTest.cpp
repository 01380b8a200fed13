#include "game/app/managers/ManagerCollection.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

#include <set>

namespace vusk::game {
namespace {

/// A new player who follows the game's own first tutorial, doing what each step asks.
class FirstSessionTest : public test::GameTest {
protected:
    FirstSessionTest() { m_game.SetRunsTutorials(true); }

    static TutorialManager& Tutorials() { return *ManagerCollection::Get<TutorialManager>(); }

    void Begin() {
        Play("wait-ready");
        m_game.WaitUntil([] { return Tutorials().IsActivated(); }, "the tutorials to begin");
    }

    /// The kind of the step that the running tutorial is at.
    static std::optional<TutorialActionTypes> CurrentKind() {
        const auto* tutorial = dynamic_cast<const DataTutorial*>(Tutorials().ActiveTutorial());
        const int index = tutorial ? tutorial->CurrentActionIndex() : -1;
        if (index < 0 || index >= static_cast<int>(tutorial->Data().Actions.size())) {
            return std::nullopt;
        }
        return static_cast<TutorialActionTypes>(tutorial->Data().Actions[static_cast<std::size_t>(index)].ActionType);
    }

    static bool Shown(const engine::Component* view) { return view && view->IsActiveAndEnabled(); }

    /// Does one thing that the screen asks for, as a player would.
    void Act() {
        const TutorialViewReferences* views = Tutorials().ViewController()->Views();
        const PopupType screen = ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType();
        if (Shown(views->Popup()) && views->Popup()->Open()) {
            Play("wait 0.7\ntap TutorialOverlay/Speech/Box");
        } else if (screen == PopupType::RaidSummary) {
            Play("wait-for RaidSummary/Panel/Victory/Buttons/Okay\ntap RaidSummary/Panel/Victory/Buttons/Okay");
        } else if (screen == PopupType::ChestSummary) {
            Play(Play("screen").find("Summary/Continue") != std::string::npos ? "tap Summary/Continue"
                                                                              : "wait 1.5\ntap ChestSummary/Backdrop");
        } else if (CurrentKind() == TutorialActionTypes::NUFForceRaidTapToWin && Shown(views->Finger())) {
            Play("tap Room_0/2D/RoomHitArea");
        } else if (Shown(views->Darkenator()) &&
                   Play("screen").find("RoomUnpurchased/Sign/Buy/Button [") == std::string::npos) {
            Play("tap Room_0/2D/RoomPurchased/Upgrade/Button");
        } else if (Shown(views->Darkenator())) {
            Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button");
        } else {
            Play("wait 0.5");
        }
    }
};

// The player may open a screen while the first hero walks in. He is frozen all the same, but the player is led to him
// only once the screen is closed: taps narrowed to a room under the screen would leave the player nothing to tap.
TEST_F(FirstSessionTest, TheFrozenHeroIsPointedAtOnceAScreenOpenedMeanwhileIsClosed) {
    Begin();
    for (int action = 0; action < 200 && CurrentKind() != TutorialActionTypes::NUFForceRaidTapToWin; ++action) {
        Act();
    }
    ASSERT_EQ(CurrentKind(), TutorialActionTypes::NUFForceRaidTapToWin);
    Play("tap TopBar/Settings\nwait-for Settings");
    m_game.WaitUntil(
        [] {
            const Raid* raid = ManagerCollection::Get<RaidManager>()->GetCurrentRaid();
            const RaidingParty* party = raid ? raid->Party().get() : nullptr;
            return party && !party->AliveRaiders().empty() && party->AliveRaiders().front()->DetermineIfStunned();
        },
        "the hero to be frozen");
    Play("wait 1");
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive()) << "taps still reach the open screen";
    Play("tap Settings/Panel/Close\nwait-for TutorialOverlay/Finger/Place/Turn/Hand");
    EXPECT_TRUE(Tutorials().ViewController()->AreOverridesActive()) << "taps are narrowed to the hero's room";
    for (int tap = 0; tap < 100 && CurrentKind() == TutorialActionTypes::NUFForceRaidTapToWin; ++tap) {
        Play("tap Room_0/2D/RoomHitArea\nwait 0.2");
    }
    EXPECT_NE(CurrentKind(), TutorialActionTypes::NUFForceRaidTapToWin) << "the hero was tapped away";
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive());
}

// The game may be killed at any moment of the first session. It is killed here at each step the first time the step
// is reached, and every restart must lead on from where the player stands, with nothing held that no step gives back.
TEST_F(FirstSessionTest, KilledAtEveryStepTheFirstSessionStillGoesOnToItsEnd) {
    Begin();
    int kills = 0;
    std::set<std::pair<std::string, int>> killedAt;
    for (int action = 0; action < 400 && !Tutorials().IsTutorialFinished("FIRST_AUDIT"); ++action) {
        Act();
        const Tutorial* active = Tutorials().ActiveTutorial();
        if (!active || !killedAt.emplace(active->TutorialId(), active->CurrentActionIndex()).second) {
            continue;
        }
        KillAndRestart();
        ++kills;
        Begin();
        EXPECT_EQ(Tutorials().ViewController()->AreOverridesActive(), false) << "nothing is narrowed after a start";
    }
    EXPECT_TRUE(Tutorials().IsTutorialFinished("FIRST_AUDIT")) << "after " << kills << " kills";
    EXPECT_GE(LifetimeStats::Instance()->LifetimePVERaidsCompleted(), 1U);
    EXPECT_GT(kills, 10);

    KillAndRestart();
    Begin();
    m_game.Frames(30);
    EXPECT_FALSE(Tutorials().IsTutorialActive()) << "a finished first session stays finished";
    EXPECT_FALSE(ManagerCollection::Get<RaidManager>()->IsInRaid()) << "and its audit is not forced again";
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive());
    Play("tap TopBar/Settings\nwait-for Settings");
}

} // namespace
} // namespace vusk::game
