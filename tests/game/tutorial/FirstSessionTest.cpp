#include "engine/Global.h"
#include "engine/input/EventSystem.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Currency.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/InputManager.h"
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

    /// Does one thing that the screen asks for, as a player would: reads the line, taps what the finger points at,
    /// goes through the screens of an audit and a chest, answers the question of reminders, closes a screen that no
    /// lesson is about, and otherwise grows the dungeon, levelling the first room and buying the next one.
    void Act() {
        const TutorialViewReferences* views = Tutorials().ViewController()->Views();
        const PopupType screen = ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType();
        const std::optional<TutorialActionTypes> kind = CurrentKind();
        const std::string shown = Play("screen");
        const auto isShown = [&](std::string_view path) {
            return shown.find(std::string(path) + " [") != std::string::npos;
        };
        if (ManagerCollection::Get<SceneTransitionManager>()->IsLoadInProgress() ||
            !engine::Global<engine::EventSystem>().IsEnabled()) {
            Play("wait 0.5");
        } else if (isShown("LocalAdvert/Panel/Finish")) {
            // A spin lost to a kill is bought again with a video.
            Play("tap LocalAdvert/Panel/Finish\nwait 1");
        } else if (Shown(views->Popup()) && views->Popup()->Open()) {
            Play("wait 0.7\ntap TutorialOverlay/Speech/Box");
        } else if (screen == PopupType::RaidSummary) {
            // Audits come of themselves once they are open, and are won or lost.
            Play(isShown("RaidSummary/Panel/Victory/Buttons/Okay") ? "tap RaidSummary/Panel/Victory/Buttons/Okay"
                 : isShown("Ransacked/Buttons/Okay")               ? "tap Ransacked/Buttons/Okay"
                                                                   : "wait 0.5");
        } else if (screen == PopupType::ChestSummary) {
            Play(isShown("Summary/Continue") ? "tap Summary/Continue" : "wait 1.5\ntap ChestSummary/Backdrop");
        } else if (screen == PopupType::EnableNotifications) {
            // The question whether the game may send reminders, which this player declines with the back key.
            Play("back\nwait 0.5");
        } else if (kind == TutorialActionTypes::NUFForceRaidTapToWin && Shown(views->Finger())) {
            Play("tap Room_0/2D/RoomHitArea");
        } else if (kind == TutorialActionTypes::WaitForSeconds || kind == TutorialActionTypes::NavigateDungeonTo) {
            Play("wait 0.5");
        } else if (kind == TutorialActionTypes::WaitForRelics && screen == PopupType::Prestige) {
            Play(isShown("Stage/Conjure/Buttons/Conjure") ? "tap Stage/Conjure/Buttons/Conjure"
                                                          : "tap Prestige/Panel/Buttons/Conjure\nwait 1");
        } else if (Shown(views->Finger()) && TutorialTargets::FindTarget(views->Finger()->TargetId())) {
            // What is pointed at may be between two looks, as the wheel is while it spins; then it is tapped later.
            try {
                Play("tap " + TutorialTargets::FindTarget(views->Finger()->TargetId())->GetNode().Path());
            } catch (const std::exception&) {
            }
            Play("wait 0.5");
        } else if (screen == PopupType::CollectableInfo && isShown("CollectableInfo/Panel/Monster/Actions/Assign")) {
            Play("tap CollectableInfo/Panel/Monster/Actions/Assign");
        } else if (kind == TutorialActionTypes::WaitForMonsterSelectionAnimation &&
                   screen == PopupType::DefenderSelect) {
            Play("tap DefenderSelect/Panel/Staff/Viewport/Content/Defender0");
        } else if (Tutorials().IsTutorialActive()) {
            Play("wait 0.5");
        } else if (screen == PopupType::DefenderSelect) {
            Play("tap DefenderSelect/Panel/Buttons/Done");
        } else if (screen == PopupType::MonsterManagement && Tutorials().IsTutorialFinished("FREE_CHEST_MORE")) {
            Play("tap BottomBar/Content/Buttons/Dungeon");
        } else if (screen == PopupType::None && Tutorials().IsTutorialFinished("FREE_CHEST_GIFT") &&
                   !Tutorials().IsTutorialFinished("FREE_CHEST_MORE")) {
            // The free chest waits at the foot of the collection.
            Play("tap BottomBar/Content/Buttons/Monsters\nwait 1");
        } else if (screen != PopupType::None) {
            Play("back\nwait 0.5");
        } else if (Tutorials().IsTutorialFinished("MISSIONS") ||
                   (Tutorials().IsTutorialFinished("FIRST_AUDIT") &&
                    ManagerCollection::Get<CurrencyGeneratorManager>()->GeneratorsUnlocked() < 2)) {
            // The lessons after the audit wait for the second room, the later ones for a bigger dungeon.
            Grow(shown);
        } else {
            Play("wait 0.5");
        }
    }

    /// What a player does between the later lessons, which wait for a bigger dungeon: levels the first room a few
    /// times, then buys the next room, with the gold of a long while away.
    void Grow(const std::string& shown) {
        Wallet& gold = Profile::Instance()->GetWallet(Currency::SoftCurrency);
        if (gold.Value() < 1e11) {
            Play("give SoftCurrency 1e11");
        }
        if (ManagerCollection::Get<CurrencyGeneratorManager>()->TotalUpgrades() < 30 &&
            shown.find("Room_0/2D/RoomPurchased/Upgrade/Button [") != std::string::npos) {
            Play("tap Room_0/2D/RoomPurchased/Upgrade/Button\nwait 0.2");
            return;
        }
        // The tower builds the rooms near the view only, so the way up goes a floor at a time, from the highest room
        // that is owned when it is near, else from the ground.
        const int owned = ManagerCollection::Get<CurrencyGeneratorManager>()->GeneratorsUnlocked();
        for (const int from : {owned, 1}) {
            for (int room = std::max(from, 1); room < 8; ++room) {
                const std::string floor = "Game/Dungeon/Rooms/Room_" + std::to_string(room);
                std::string seen;
                try {
                    seen = Play("scroll-to " + floor + "/2D\nscreen");
                } catch (const std::exception&) {
                    break;
                }
                const std::string buy = floor + "/2D/RoomUnpurchased/Sign/Buy/Button";
                if (seen.find(buy + " [") != std::string::npos) {
                    Play("tap " + buy + "\nwait 0.5");
                    return;
                }
            }
        }
        Play("wait 1");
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

// A new player may tap the first room's price while the view is still being brought to it, before the price is pointed
// at. The tap is not taken then, and the lesson goes on to point at the price, with nothing reported missing (an error
// fails the test) and the room bought through the lesson.
TEST_F(FirstSessionTest, ATapOnTheFirstRoomsPriceWhileTheViewIsBroughtToItWaitsForTheLesson) {
    Begin();
    m_game.WaitUntil([] { return CurrentKind() == TutorialActionTypes::NavigateDungeonTo; }, "the view to be moved");
    try {
        Play("tap Game/Dungeon/Rooms/Room_0/2D/RoomUnpurchased/Sign/Buy/Button");
    } catch (const std::exception&) {
        // Refused, as the view takes no taps meanwhile.
    }
    EXPECT_EQ(ManagerCollection::Get<CurrencyGeneratorManager>()->GeneratorsUnlocked(), 0);
    for (int action = 0; action < 40 && !Tutorials().IsTutorialFinished("APP_START"); ++action) {
        Act();
    }
    ASSERT_TRUE(Tutorials().IsTutorialFinished("APP_START"));
    EXPECT_EQ(ManagerCollection::Get<CurrencyGeneratorManager>()->GeneratorsUnlocked(), 1);
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive());
}

// A lesson dropped while it brings the view, as skipping the tutorials drops it, leaves no block on the taps behind:
// once the view has stopped, the player buys the first room alone.
TEST_F(FirstSessionTest, SkippingTheTutorialsWhileALessonBringsTheViewGivesTheTapsBack) {
    Begin();
    m_game.WaitUntil([] { return CurrentKind() == TutorialActionTypes::NavigateDungeonTo; }, "the view to be moved");
    const auto input = ManagerCollection::Get<InputManager>();
    ASSERT_FALSE(input->IsEnabled()) << "the view takes no taps while it is brought";
    Tutorials().Skip(true);
    m_game.WaitUntil([&] { return input->IsEnabled(); }, "the taps to come back");
    Play("tap Game/Dungeon/Rooms/Room_0/2D/RoomUnpurchased/Sign/Buy/Button");
    EXPECT_EQ(ManagerCollection::Get<CurrencyGeneratorManager>()->GeneratorsUnlocked(), 1);
}

// The game may be killed at any moment of the first session, from the first room to the first relic. It is killed here
// at each step the first time the step is reached, and every restart must lead on from where the player stands, with
// nothing held that no step gives back and no grant given twice.
TEST_F(FirstSessionTest, KilledAtEveryStepTheFirstSessionStillGoesOnToItsEnd) {
    Begin();
    int kills = 0;
    std::set<std::pair<std::string, int>> killedAt;
    for (int action = 0; action < 1500 && !Tutorials().IsTutorialFinished("BOSSROOM_MADETECH"); ++action) {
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
    const Tutorial* stuck = Tutorials().ActiveTutorial();
    EXPECT_TRUE(Tutorials().IsTutorialFinished("BOSSROOM_MADETECH"))
        << "after " << kills << " kills, at " << (stuck ? stuck->TutorialId() : std::string("no tutorial")) << " step "
        << (stuck ? stuck->CurrentActionIndex() : -1) << " on "
        << ToString(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType());
    EXPECT_GE(LifetimeStats::Instance()->LifetimePVERaidsCompleted(), 1U);
    EXPECT_EQ(LifetimeStats::Instance()->LifetimePrestiges(), 1U) << "one claim, led through its first-time form";
    EXPECT_EQ(ManagerCollection::Get<ArtifactManager>()->OwnedArtifacts().size(), 1U) << "one relic, paid for once";
    EXPECT_GT(kills, 40);

    KillAndRestart();
    Begin();
    m_game.Frames(30);
    EXPECT_FALSE(ManagerCollection::Get<RaidManager>()->IsInRaid()) << "the first audit is not forced again";
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive());
    const GameAreaManager& areas = *ManagerCollection::Get<GameAreaManager>();
    for (const GameAreas area :
         {GameAreas::Prestige, GameAreas::Inbox, GameAreas::MonsterCollection, GameAreas::Missions,
          GameAreas::FreeChest, GameAreas::PvERaids, GameAreas::RoomDefenders, GameAreas::Multibuy,
          GameAreas::BasicPresents, GameAreas::IVIPresents, GameAreas::DailyLogin}) {
        EXPECT_TRUE(areas.GetArea(area).IsAvailable()) << ToString(area);
    }
    EXPECT_FALSE(areas.GetArea(GameAreas::PvPRaids).IsAvailable()) << "the raids come after the store's lesson";
    EXPECT_FALSE(areas.GetArea(GameAreas::IVIWheel).IsAvailable()) << "the wheel comes a while after the first relic";
    Play("tap TopBar/Settings\nwait-for Settings");
}

} // namespace
} // namespace vusk::game
