/*
 * Plays the faction choice in the running game and compares what is on screen with the popup's
 * rotation index, the states of its items and the faction held by the manager. Both tests wait out
 * the loading screen, open the popup through one shared helper and then mix scripted taps and
 * waits with direct calls on the popup. The waits matter: an item can be joined only once its Join
 * object has appeared, and a join reaches the manager only after the celebration has run out.
 */
#include "game/pvp/factions/views/FactionSelectPopup.h"

#include "base/Json.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/factions/views/FactionSelectItem.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

using State = FactionSelectItem::State;

class FactionSelectTest : public test::GameTest {
protected:
    FactionSelectPopup& OpenChoice() {
        Play("open FactionSelect\nwait-for FactionSelect/Panel/Stage");
        FactionSelectPopup* popup =
            ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<FactionSelectPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    // Finds the item by its faction, so the tests do not depend on the order of Items(). A faction
    // without an item throws, since there is no item a reference could be returned to.
    static FactionSelectItem& Item(FactionSelectPopup& popup, Faction faction) {
        for (const auto& item : popup.Items()) {
            if (item->Faction() == faction) {
                return *item;
            }
        }
        throw std::runtime_error("no such item");
    }
};

TEST_F(FactionSelectTest, TheStageTurnsToTheSchoolInNeedAndHoldsTapsUntilItHasTurned) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    // Applied before the popup opens, because the popup's first position depends on it: the
    // promoted faction 2 appears as the Crane, in front and marked Needed, and the reduced faction
    // 3 as the Monkey, marked Full.
    SchoolRankManager::Instance()->ApplyRecommendation(
        *JSON::Deserialise(R"({"promote_faction": 2, "reduce_faction": 3})").AsObject());
    FactionSelectPopup& popup = OpenChoice();
    EXPECT_EQ(popup.RotationIndex(), 0) << "the Crane in front";
    Play("expect FactionSelect/Panel/Stage/Crane/Needed\nexpect FactionSelect/Panel/Stage/Monkey/Full\n"
         "expect-no Stage/Tiger/Needed\nexpect-no Stage/Tiger/Full");
    // The taps wait for the turn; the Tiger's select area takes none until then.
    Play("wait-for FactionSelect/Panel/Stage/Crane/Join");
    EXPECT_EQ(Item(popup, Faction::Crane).CurrentState(), State::Selected);
    EXPECT_EQ(Item(popup, Faction::Tiger).CurrentState(), State::Unselected);
    Play("tap Stage/Tiger/Select\nwait-for FactionSelect/Panel/Stage/Tiger/Join");
    // The Crane stood in front at index 0, so bringing the Tiger forward is one step, to 1.
    EXPECT_EQ(popup.RotationIndex(), 1);

    // A tap on the school in front changes nothing.
    Play("tap Stage/Tiger/Select\nwait 1");
    EXPECT_EQ(popup.RotationIndex(), 1);

    // Turning wraps round the three positions.
    popup.RotateFaction(1);
    EXPECT_EQ(popup.RotationIndex(), 2);
    popup.RotateFaction(1);
    EXPECT_EQ(popup.RotationIndex(), 0);
    // One step back from 0 has to give 2. A plain C++ remainder would give -1 % 3 = -1, which is
    // no position.
    popup.RotateFaction(-1);
    EXPECT_EQ(popup.RotationIndex(), 2);
}

TEST_F(FactionSelectTest, NoSchoolIsChosenUntilTheCelebrationEndsAndNullClearsTheSchoolAtOnce) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const auto factions = FactionsManager::Instance();
    FactionSelectPopup& popup = OpenChoice();
    Play("wait-for FactionSelect/Panel/Stage/Tiger/Join\ntap Stage/Tiger/Join\nwait-for FactionSelect/Panel/Joined");
    // Joining locks the whole choice at once: the joined item is Finalised and the others can no
    // longer be picked, although the manager still holds Null.
    EXPECT_EQ(Item(popup, Faction::Tiger).CurrentState(), State::Finalised);
    EXPECT_EQ(Item(popup, Faction::Crane).CurrentState(), State::Disabled);
    EXPECT_EQ(factions->GetFaction(), Faction::Null) << "only the end of the celebration chooses";
    // Left alone, the celebration ends by itself.
    Play("wait 6\nexpect-popups");
    EXPECT_EQ(factions->GetFaction(), Faction::Tiger);

    FactionSelectPopup& again = OpenChoice();
    // Called directly, and the manager is read on the next line with no wait between, so clearing
    // must take effect inside the call, without a celebration.
    again.ChooseFaction(Faction::Null);
    EXPECT_EQ(factions->GetFaction(), Faction::Null);
    Play("expect-no FactionSelect/Panel/Joined");
}

} // namespace
} // namespace vusk::game
