/*
 * Plays chest openings in the running game, with short scripts of taps, waits and expectations. A
 * chest is given, its screen comes up and waits to be opened, taps go through the rewards one by
 * one, and the summary's Continue button pays them. Between the scripts the tests read the screen,
 * the wallet and the number of owed records, which shows when a reward becomes owed and when it is
 * paid. The helpers look up the managers and the screen anew on every call, so they also work
 * after a restart or when a second chest follows. They depend on a started game, so each test
 * begins with Start and calls it again after a kill.
 */
#include "engine/canvas/Image.h"
#include "engine/scene/Node.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/traps/views/TrapSprites.h"
#include "game/collectables/views/CollectableDuplicateDisplay.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

#include <set>

namespace vusk::game {
namespace {

/// Chests opened in the whole game, by taps.
class ChestOpeningTest : public test::GameTest {
protected:
    void Start() {
        m_game.Start();
        // Returning before the game scene is up would let the helpers ask for managers too early.
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }

    /// Hands the player a chest, as a feature that does not wait for its opening does.
    static void Give(const std::string& chestId,
                     EconomyTracking::Context context = EconomyTracking::Context::Free_Chest) {
        const auto chest = ManagerCollection::Get<ChestManager>()->MakeChest(chestId);
        ManagerCollection::Get<ChestRewardManager>()->ObtainChest(chest, context, nullptr, false);
    }

    static ChestOpenScreen* Screen() {
        // Gives the chest screen only while it is the current popup, which is why tests assert the
        // result after anything that may have closed or covered it.
        return ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<ChestOpenScreen>();
    }
    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }
    static int Pending() { return ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(); }

    /// Taps through the reveals until the summary shows.
    void TapToTheSummary() {
        // The chest screen has to be current when this is called. How many taps are needed depends
        // on the rewards, so the state decides, and the limit of 30 taps keeps a stuck screen from
        // looping forever. In that case the wait below is what fails.
        for (int tap = 0; tap < 30 && Screen()->SequenceState() != ChestOpenScreen::State::FinalRewards; ++tap) {
            Play("tap ChestSummary/Backdrop\nwait 0.7");
        }
        Play("wait-for Summary/Continue");
    }
};

TEST_F(ChestOpeningTest, AChestDropsOpensRevealsAndPaysOnceOnContinue) {
    Start();
    const double before = Gems();
    Give("free_golden");
    // The closed chest is already found while it drops, so one more second passes before the state
    // is checked.
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\nexpect TapHint");
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->SequenceState(), ChestOpenScreen::State::WaitForOpen) << "the chest has landed";
    // Held as a copy, because its size and last entry are still needed after taps have moved the
    // screen on and closed it.
    const auto queue = Screen()->RevealQueue();
    ASSERT_FALSE(queue.empty());
    // The amount expected in the wallet is read from this last entry further down, so it has to be
    // the premium currency.
    EXPECT_EQ(queue.back().Type, PendingRewardType::PremiumCurrency);
    EXPECT_EQ(Pending(), 1) << "owed from the moment it was given";

    Play("tap ChestSummary/Backdrop\nwait 1.2");
    EXPECT_EQ(Screen()->ShownRewardCount(), 1) << "the burst reveals the first reward";
    TapToTheSummary();
    EXPECT_EQ(Screen()->ShownRewardCount(), static_cast<int>(queue.size()));
    // Compared at the summary, where all rewards have been shown but Continue has not been
    // pressed.
    EXPECT_EQ(Gems(), before) << "nothing is paid before the player continues";

    const int gems = static_cast<int>(queue.back().CurrencyReward);
    Play("tap Summary/Continue\ntap Summary/Continue\nwait-gone ChestSummary");
    EXPECT_EQ(Gems(), before + gems) << "a second press while the screen closes pays nothing more";
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ChestOpeningTest, AChestBoughtForMoneyIsPaidOnceThoughContinueIsPressedWhileTheScreenCloses) {
    Start();
    const double before = Gems();
    const auto chest = ManagerCollection::Get<ChestManager>()->MakeChest("free_metallic");
    // Set before the chest is obtained, because obtaining it would otherwise record it as owed.
    // That is also why the chest is made here and not through Give, which does both in one go.
    chest->SetIsSaveable(false);
    ManagerCollection::Get<ChestRewardManager>()->ObtainChest(chest, EconomyTracking::Context::IAP, nullptr, false);
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\ntap ChestSummary/Backdrop\nwait 1.4");
    TapToTheSummary();
    Play("tap Summary/Continue\ntap Summary/Continue\nwait-gone ChestSummary");
    // The chest holds 2 gems. With no record to be used up, a second press has to be kept from
    // paying by other means than the count of what is owed.
    EXPECT_EQ(Gems(), before + 2);
    EXPECT_EQ(Pending(), 0) << "nothing of it was ever stored";
}

TEST_F(ChestOpeningTest, TheBackKeyTapsThroughTheOpeningAndContinuesFromTheSummary) {
    Start();
    const double before = Gems();
    Give("free_metallic");
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\nback\nwait 1.4");
    EXPECT_EQ(Screen()->ShownRewardCount(), 1) << "the back key opened the chest as a tap would";
    // The same bounded loop as in TapToTheSummary, written out because every step has to be made
    // with the back key instead of a tap.
    for (int press = 0; press < 30 && Screen()->SequenceState() != ChestOpenScreen::State::FinalRewards; ++press) {
        Play("back\nwait 0.7");
    }
    Play("wait-for Summary/Continue\nback\nwait-gone ChestSummary");
    EXPECT_EQ(Gems(), before + 2);
}

TEST_F(ChestOpeningTest, TwoChestsGivenAtOnceOpenOneAfterTheOther) {
    Start();
    Give("free_wooden");
    Give("free_metallic");
    // Both chests are waiting by now, yet just one popup may be open.
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\nexpect-popups ChestSummary");
    EXPECT_EQ(Screen()->CurrentChest()->Definition()->ID(), "free_wooden");
    Play("tap ChestSummary/Backdrop\nwait 1.2");
    TapToTheSummary();
    // Only after Continue on the first summary does the next chest drop, so the script waits for a
    // closed chest a second time.
    Play("tap Summary/Continue\nwait 1\nwait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1");
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Screen()->CurrentChest()->Definition()->ID(), "free_metallic");
}

TEST_F(ChestOpeningTest, AChestThatWasNeverCollectedPaysOnceAfterAKillAndNotAgain) {
    Start();
    Give("free_metallic");
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1");
    // Read before the kill, because the screen and its chest do not outlive the process. The
    // balance is noted here for the same comparison.
    const double owed = Screen()->CurrentChest()->Contents()[0].Content->PremiumCurrency;
    const double before = Gems();
    // The chest was landed but never opened, so the payment after the restart can come only from
    // what was stored when it was given.
    KillAndRestart();
    Start();
    EXPECT_EQ(Gems(), before + owed);
    EXPECT_EQ(Pending(), 0);
    // The game runs on for two seconds after paying, which leaves time for the list to be saved
    // without the paid chest before the next kill.
    Play("wait 2");
    KillAndRestart();
    Start();
    EXPECT_EQ(Gems(), before + owed) << "paid exactly once";
}

// A player who leaves the game as a chest comes up and is back an hour later finds the welcome back over the chest,
// which came up in the same frame. Once it is put away, the chest still opens and pays.
TEST_F(ChestOpeningTest, AChestThatTheWelcomeBackCoveredAsItCameUpStillOpensAndPays) {
    Start();
    // A room that earns while the player is away, who is then welcomed back.
    CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
    // Noted after the purchase of the room, so that nothing spent there enters the comparison.
    const double before = Gems();
    // The greetings of the start are over, so that the return greets the player at once.
    const auto intro = ManagerCollection::Get<IntroPopupManager>();
    m_game.WaitUntil([&] { return intro->Initialized() && intro->CurrentState() == IntroPopupManager::State::Idle; },
                     "the end of the start's greetings");
    Give("free_metallic");
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    // Stops as soon as the screen is being loaded and not yet shown. Leaving later would find the
    // chest already up, and leaving earlier would find it not yet asked for.
    m_game.WaitUntil([&] { return scenes->IsLoadInProgress(); }, "the frame in which the chest is asked for");
    // The time is in seconds: 3600 make the hour away.
    m_game.Away(3600);
    Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double");
    // The stack runs from bottom to top, so the chest screen lies under the greeting. The back key
    // then closes the greeting alone and makes the chest screen current again.
    EXPECT_THAT(scenes->PopupStack(), testing::ElementsAre("ChestSummary", "WelcomeBackMessage"));
    Play("back");
    ASSERT_TRUE(Screen());
    ASSERT_TRUE(Screen()->CurrentChest()) << "the chest was handed to its screen";
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\ntap ChestSummary/Backdrop\nwait 1.4");
    TapToTheSummary();
    Play("tap Summary/Continue\nwait-gone ChestSummary");
    // Just the chest's 2 gems are added; what the room earned in the hour is no premium currency.
    EXPECT_EQ(Gems(), before + 2);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ChestOpeningTest, OnceEveryCommonMonsterIsAtItsHighestLevelAChestGivesTheRestWithoutAnError) {
    Start();
    // Counts the monsters changed, so the test cannot pass by having found none to raise.
    int maxed = 0;
    for (const auto& monster : ManagerCollection::Get<CharacterManager>()->Collectables()) {
        if (monster->IsUnlocked() && monster->Rarity() == Rarity::Common) {
            // A cast to a reference throws if a collectable here is no Defender, so a wrong type
            // ends the test and is not skipped.
            auto& defender = dynamic_cast<Defender&>(*monster);
            defender.SetLevel(defender.MaxLevel());
            ++maxed;
        }
    }
    ASSERT_GT(maxed, 0) << "a new game has commons to be won";
    const auto imp = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("rare_imp");
    ASSERT_TRUE(imp);
    // Has to hold at the start, or owning the monster at the end would not show that the chest
    // paid it.
    ASSERT_FALSE(imp->IsOwned());

    // Every frame fails on an error logged, from the roll to the payment. The wooden chest names no find, so it
    // comes without a monster at all.
    Give("audit_golden", EconomyTracking::Context::Chest_Open);
    Give("audit_wooden", EconomyTracking::Context::Chest_Open);
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1");
    // Taken from the first of the two chests, as they open in the order they were given. The
    // common slot stays empty and the named find is the only monster in it.
    const auto golden = Screen()->CurrentChest()->GetCombinedContent();
    ASSERT_EQ(golden->Characters.size(), 1U) << "the common slot has nothing left to give";
    EXPECT_EQ(golden->Characters[0].ID, "rare_imp");
    Play("tap ChestSummary/Backdrop\nwait 1.2");
    TapToTheSummary();
    Play("tap Summary/Continue\nwait 1\nwait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1");
    // Checked after Continue on the first chest, which is the point at which its rewards are paid.
    EXPECT_TRUE(imp->IsOwned()) << "the named find was paid";
    EXPECT_EQ(Screen()->CurrentChest()->Definition()->ID(), "audit_wooden");
    EXPECT_THAT(Screen()->CurrentChest()->GetCombinedContent()->Characters, testing::IsEmpty());
    Play("tap ChestSummary/Backdrop\nwait 1.2");
    TapToTheSummary();
    Play("tap Summary/Continue\nwait-gone ChestSummary");
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ChestOpeningTest, SeveralEventChestsOpenAllAtOnceIntoOneSummaryAndPayEach) {
    Start();
    const double before = Gems();
    // Giving several chests at once leads to a choice between opening all and opening one by one,
    // so the script waits for that button and not for a closed chest.
    Play("give-chest event_tier4 event_tier4 event_tier5\nwait-for ChestSummary/Panel/Choose/All\nwait 1");
    EXPECT_EQ(Pending(), 2) << "two chests of one row share a record, owed twice";
    // The 10 gems are the sum over all three chests. They appear in one summary and are paid by
    // one press, and both records are used up by it.
    Play("tap ChestSummary/Panel/Choose/All\nwait-for Summary/Continue\nexpect Summary/Currencies/Premium 10");
    EXPECT_EQ(Gems(), before);
    Play("tap Summary/Continue\nwait-gone ChestSummary");
    EXPECT_EQ(Gems(), before + 10);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(ChestOpeningTest, SeveralChestsOpenedOneByOneDropInTurn) {
    Start();
    Play("give-chest event_tier5 event_tier4\nwait-for ChestSummary/Panel/Choose/One\nwait 1\n"
         "tap ChestSummary/Panel/Choose/One\nwait 1.2");
    ASSERT_TRUE(Screen());
    // The chests are opened in the order they were named in the script.
    EXPECT_EQ(Screen()->CurrentChest()->Definition()->ID(), "event_tier5");
    // Taps until the current chest changes, since the number of its rewards is not fixed here. The
    // chest is read again in each round because it is replaced on the same screen. If 30 taps do
    // not bring the second one, the check after the loop fails.
    for (int tap = 0; tap < 30 && Screen()->CurrentChest()->Definition()->ID() == "event_tier5"; ++tap) {
        Play("tap ChestSummary/Backdrop\nwait 0.7");
    }
    EXPECT_EQ(Screen()->CurrentChest()->Definition()->ID(), "event_tier4") << "the second chest drops in";
    TapToTheSummary();
    Play("expect Summary/Currencies/Premium 5\ntap Summary/Continue\nwait-gone ChestSummary");
    EXPECT_EQ(Pending(), 0);
}

/// What a card of this collectable must show: its portrait, its name, and the copies it will hold once collected.
struct Face {
    std::shared_ptr<const engine::Sprite> portrait;
    std::string name;
    // Example: an owned collectable with 4 duplicates that gets 3 more must show 4 + 3 = 7, while
    // one not yet owned with none must show 0 + 3 - 1 = 2.
    int copies = 0;
};

// Works out the expected card from the managers and not from the screen, so the two can be
// compared. The reward must have a CharacterReward, as currencies have none. It has to be called
// before the rewards are paid, because the copies are computed from what the player owns at that
// moment.
Face FaceOf(const PendingReward& reward) {
    using enum PendingRewardType;
    const std::string& id = reward.CharacterReward->ID;
    std::shared_ptr<ICollectable> collectable;
    Face face;
    if (reward.Type == NewCharacter || reward.Type == DuplicateCharacter) {
        collectable = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId(id);
        face = {ManagerCollection::Get<CollectableVisualsManager>()->GetPortrait(collectable.get()),
                Vorlan::Localisation::Translate(LocalisationStrings::GetCharacterName(id))};
    } else if (reward.Type == NewTrap || reward.Type == DuplicateTrap) {
        const auto trap = ManagerCollection::Get<TrapManager>()->GetTrapByStringId(id);
        // Kept under the common interface as well, so that the copies can be worked out in one
        // place for all three kinds.
        collectable = trap;
        face = {TrapSprites::Portrait(*trap), Vorlan::Localisation::Translate(LocalisationStrings::GetTrapName(id))};
    } else {
        const auto card = ManagerCollection::Get<SpellCardManager>()->GetSpellCardByStringId(id);
        collectable = card;
        face = {card->VisualDefinition()->PortraitSprite(),
                Vorlan::Localisation::Translate(LocalisationStrings::GetSpellCardName(id))};
    }
    // The first copy of a collectable not yet owned adopts it and is no duplicate.
    face.copies = collectable->Duplicates() + reward.CharacterReward->Duplicates - (collectable->IsOwned() ? 0 : 1);
    return face;
}

void ExpectFace(const engine::Node& cell, const Face& face, const std::string& where) {
    // Without this check a missing portrait would equal an empty image and pass. A failure leaves
    // only this function, and the test goes on to the next card.
    ASSERT_NE(face.portrait, nullptr) << where;
    // Compares the sprite object itself, so a different sprite with the same look would fail.
    EXPECT_EQ(cell.Find("Backdrop/Portrait")->GetComponent<engine::Image>()->GetSprite(), face.portrait) << where;
    EXPECT_EQ(cell.Find("Name")->GetComponent<Vorlan::SmartText>()->GetText(), face.name) << where;
    EXPECT_EQ(cell.Find("Bar")->GetComponent<CollectableDuplicateDisplay>()->Target(), face.copies) << where;
}

TEST_F(ChestOpeningTest, EveryCardShowsTheCollectableItselfInTheRevealAndInTheSummary) {
    Start();
    Give("store_mega", EconomyTracking::Context::Store_Chest_Purchase);
    Play("wait-for ChestSummary/Panel/Stage/Chest/Closed\nwait 1\ntap ChestSummary/Backdrop\nwait 1.2");
    // A copy of the whole queue, taken once at the first reveal. It serves as the expected order
    // for the reveals and for the summary.
    const std::vector<PendingReward> queue = Screen()->RevealQueue();
    // Refers to a node of the open screen. This test never presses Continue, so the node stays in
    // place until the end.
    const engine::Node& stage = *Screen()->GetNode().Find("Panel/Stage");
    std::set<PendingRewardType> kinds;
    for (int tap = 0; tap < 30 && Screen()->SequenceState() != ChestOpenScreen::State::FinalRewards; ++tap) {
        // The count includes the reward now on show: after the first reveal it is 1, which is
        // entry 0. A count of 0 would turn into a huge index, and at() throws on it.
        const PendingReward& shown = queue.at(Screen()->ShownRewardCount() - 1);
        // Currencies are revealed in the same queue but have no collectable card to compare.
        if (shown.CharacterReward) {
            using enum PendingRewardType;
            // New and duplicate rewards of one kind share a card, so two types lead to each node
            // name.
            const char* card = shown.Type == NewCharacter || shown.Type == DuplicateCharacter ? "Monster"
                               : shown.Type == NewTrap || shown.Type == DuplicateTrap         ? "Trap"
                                                                                              : "SpellCard";
            // The card is checked before the tap that follows, as that tap moves on to the next
            // reward.
            ExpectFace(*stage.Find(std::string("Reveal/Card/") + card + "/Cell"), FaceOf(shown),
                       "revealing " + shown.CharacterReward->ID);
            kinds.insert(shown.Type);
        }
        Play("tap ChestSummary/Backdrop\nwait 0.7");
    }
    EXPECT_GE(kinds.size(), 3U) << "the chest brings monsters, a trap and spell cards";

    Play("wait-for Summary/Continue");
    // Points into the queue above, which is constant and lives to the end of the test, so the
    // pointers stay valid.
    std::vector<const PendingReward*> cards;
    for (const PendingReward& reward : queue) {
        if (reward.CharacterReward) {
            cards.push_back(&reward);
        }
    }
    const auto& grid = stage.Find("Summary/Cards/Grid")->Children();
    // The grid shows six cards at most: ten collectables fill 6 cells, four fill 4.
    ASSERT_EQ(grid.size(), std::min<std::size_t>(cards.size(), 6));
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // The cells follow the order of the queue with the currencies left out. Nothing has been
        // paid yet, so the expected copies are the same as during the reveal.
        ExpectFace(*grid[i]->Find("Cell"), FaceOf(*cards[i]), "summing up " + cards[i]->CharacterReward->ID);
    }
}

} // namespace
} // namespace vusk::game
