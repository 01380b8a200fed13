/*
 * Runs the whole game and plays the spell card page and the collection cell through scripted taps
 * and expectations. Each test boots the game, wins cards and spawns a widget by script, then
 * fetches that widget in C++ to initialise it with real cards. Boot has to come first, since both
 * the cards and the spawned nodes need a running game.
 */
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/spellcards/SpellInfo.h"
#include "game/collectables/spellcards/views/SpellCardCollectionCell.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// The spell card widgets in the whole game, played by taps.
class SpellCardScreenTest : public test::GameTest {
protected:
    void Boot() {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }
    // Looked up on each call, so after a restart it gives the manager of the new game. It needs
    // the app to be initialised.
    static SpellCardManager& Cards() { return *ManagerCollection::Get<SpellCardManager>(); }
    // Finds a widget that a script has spawned, by the name of its node. It returns a reference,
    // so a missing node or component is thrown as an error.
    template <class T>
    static T& Spawned(const std::string& name) {
        engine::Node* node = engine::Scenes::FindNode(name);
        if (!node || !node->GetComponent<T>()) {
            throw std::runtime_error("nothing spawned as " + name);
        }
        return *node->GetComponent<T>();
    }
};

TEST_F(SpellCardScreenTest, AnOwnedCardIsShownAndLevelledOnItsPageAndKeepsItsLevelAfterARestart) {
    Boot();
    // Of the three copies the first adopts the card and two remain, which is the 2/2 expected
    // below.
    Play("win-card card_war_cry 3\nspawn cards/SpellInfo");
    const auto card = Cards().GetSpellCardByStringId("card_war_cry");
    ASSERT_TRUE(card->IsNew());
    Spawned<SpellInfo>("SpellInfo").Initialise(Cards().OwnedSpellCards(), card, SelectMenu::MonsterCollection, {}, {});
    EXPECT_FALSE(card->IsNew()) << "opening the page clears the new mark";
    // The gain shows right after the tap, while the level number is checked a second later. The
    // promotion spends both copies, leaving 0 of the 4 for the next level, so the Promote button
    // goes away.
    Play("wait 0.5\n"
         "expect SpellInfo/Stage/Name \"War Cry\"\n"
         "expect-exactly SpellInfo/Stage/Level/Number 1\n"
         "expect SpellInfo/Rows/Copies/Full 2/2\n"
         "expect SpellInfo/Skill/Text \"30%\"\n"
         "expect-no SpellInfo/Actions/Max\n"
         "tap SpellInfo/Actions/Promote\n"
         "expect-exactly SpellInfo/Stage/Level/Gain +1\n"
         "wait 1\n"
         "expect-exactly SpellInfo/Stage/Level/Number 2\n"
         "expect SpellInfo/Rows/Copies/Progress 0/4\n"
         "expect SpellInfo/Skill/Text \"33%\"\n"
         "expect-no SpellInfo/Actions/Promote\n"
         "screenshot SpellInfo-LevelledUp.png");
    EXPECT_EQ(card->Level(), 2);

    m_game.Frames(2);
    Restart();
    m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    // Fetched anew, because the card held from before the restart would show its old state whether
    // or not anything was saved.
    const auto reloaded = Cards().GetSpellCardByStringId("card_war_cry");
    EXPECT_EQ(reloaded->Level(), 2);
    EXPECT_EQ(reloaded->Duplicates(), 0);
    EXPECT_TRUE(reloaded->IsOwned());
    EXPECT_FALSE(reloaded->IsNew());
}

TEST_F(SpellCardScreenTest, ACellShowsTheUnrevealedCardUntilItIsWonAndThenTheCardWithItsBadge) {
    Boot();
    Play("spawn cards/SpellCardCell 0 0 2");
    auto& cell = Spawned<SpellCardCollectionCell>("SpellCardCell");
    cell.Initialise(Cards().GetSpellCardByStringId("card_meteor")); // the cell takes the name of its card
    int selected = 0;
    cell.OnCardSelected.Add(this, [&selected](const std::shared_ptr<ICollectable>&) { ++selected; });
    // Winning the card must update the cell without a second Initialise. The single copy is used
    // up by adopting the card, so the bar reads 0/2 and not 1/2.
    Play("wait 0.2\nexpect-exactly card_meteor/Name ???\nexpect card_meteor/Backdrop/Unknown\n"
         "expect-no card_meteor/New\nexpect-no card_meteor/Copies\n"
         "win-card card_meteor\nwait 0.2\n"
         "expect card_meteor/Name \"Falling Rock\"\nexpect card_meteor/New\nexpect card_meteor/Copies/Progress "
         "0/2\n"
         "expect-exactly card_meteor/Tag/Label EPIC\nscreenshot SpellCardCell-Won.png\n"
         "tap card_meteor");
    EXPECT_EQ(selected, 1);
}

TEST_F(SpellCardScreenTest, ChoosingCardsForARaidStopsAtThreeAndTheArrowsStopAtTheEnds) {
    Boot();
    Play("win-card card_war_cry\nwin-card card_hex\nwin-card card_haste\nwin-card card_gust\nspawn cards/SpellInfo");
    const auto card = [](std::string_view id) { return Cards().GetSpellCardByStringId(id); };
    // The order here is the order of paging: card_war_cry is the first page and card_gust the
    // last.
    const std::vector all{card("card_war_cry"), card("card_hex"), card("card_haste"), card("card_gust")};
    std::vector<std::string> chosen;
    const auto choose = [&chosen](const std::shared_ptr<SpellCard>& picked) { chosen.push_back(picked->Id()); };
    auto& page = Spawned<SpellInfo>("SpellInfo");

    // The last argument holds the cards already chosen. Three are taken and card_gust is not among
    // them, so its button is disabled.
    page.Initialise(all, card("card_gust"), SelectMenu::RaidSelect, choose, {all[0], all[1], all[2]});
    Play("wait 0.2\nexpect SpellInfo/Actions/Assign/Face/Disabled \"Hands full\"\nexpect-no SpellInfo/Next\n"
         "expect SpellInfo/Previous");
    // Called directly because the arrow is hidden on the last card. Unlike the monster page, this
    // one does not wrap round.
    page.OnRightNavigation();
    EXPECT_EQ(page.ShownCard(), all[3]) << "right on the last card keeps it";

    // The same page is filled again, now with one card chosen. The shown card is that one, so its
    // button offers to leave it behind, while card_hex can still be taken along.
    page.Initialise(all, card("card_war_cry"), SelectMenu::RaidSelect, choose, {all[0]});
    Play("wait 0.2\nexpect SpellInfo/Actions/Assign \"Leave behind\"\nexpect-no SpellInfo/Previous\n"
         "tap SpellInfo/Next\nwait 0.2\nexpect SpellInfo/Stage/Name \"Office Hex\"\n"
         "expect SpellInfo/Actions/Assign/Face/CTA \"Take along\"\ntap SpellInfo/Actions/Assign");
    EXPECT_EQ(chosen, std::vector<std::string>{"card_hex"});
    // The first step goes from card_hex back to card_war_cry, and the second has nowhere left to
    // go.
    page.OnLeftNavigation();
    page.OnLeftNavigation();
    EXPECT_EQ(page.ShownCard(), all[0]) << "left on the first card keeps it";
}

} // namespace
} // namespace vusk::game
