/*
 * Checks that a popup prices the revival of a knocked-out party, refuses it when the wallet falls
 * short and keeps a paid revival across a killed game. Each test first wins and knocks out two
 * monsters, then hands the same shared pointers to the popup, so a revival made there can be read
 * straight from the test's own list. Scripted steps drive the screen, while costs and life states
 * are read from the objects behind it.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/profile/Profile.h"
#include "game/pvp/views/RevivePartyPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

/// The question that brings a knocked-out party back for gems, asked of a troll and a bat.
class RevivePartyTest : public test::GameTest {
protected:
    std::vector<std::shared_ptr<Character>> KnockedOut() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_bat");
        const auto characters = ManagerCollection::Get<CharacterManager>();
        std::vector<std::shared_ptr<Character>> party;
        for (const char* id : {"rare_troll", "common_bat"}) {
            auto monster = characters->GetDefenderByStringId(id);
            monster->Kill();
            // Queued before the move below, which leaves this pointer empty.
            Profile::Instance()->QueueSave(monster.get());
            party.push_back(std::move(monster));
        }
        // They lie knocked out in the save too, as a restart would find them.
        Profile::Instance()->ProcessSaveQueueNow(false, false);
        return party;
    }

    // Opening by script brings up the popup without this party, so Populate has to follow; the
    // short wait lets frames run before a price is read.
    RevivePartyPopup& Open(std::vector<std::shared_ptr<Character>> party) {
        Play("open PvPReviveParty");
        auto* popup = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<RevivePartyPopup>();
        EXPECT_TRUE(popup);
        popup->Populate(std::move(party));
        Play("wait 0.1");
        return *popup;
    }

    static std::string Price() {
        return drive::FindOne("PvPReviveParty/Panel/Buttons/Revive/Face/Normal/Label")
            .GetComponent<Vorlan::SmartText>()
            ->GetText();
    }
};

TEST_F(RevivePartyTest, ThePriceIsTheSumOfTheWaitsLeftAndFallsAsTheyRunDown) {
    const auto party = KnockedOut();
    int sum = 0;
    for (const auto& member : party) {
        // The list holds Character pointers, while the cost is asked of a Defender, hence the
        // cast.
        sum += std::dynamic_pointer_cast<Defender>(member)->DetermineCostToReviveNow();
    }
    // With a sum of zero the later check for a lower price could not hold.
    ASSERT_GT(sum, 0);
    RevivePartyPopup& popup = Open(party);
    EXPECT_EQ(popup.TotalCost(), sum);
    EXPECT_EQ(Price(), "<img=premium/> " + std::to_string(sum));
    Play("wait 40");
    EXPECT_LT(popup.TotalCost(), sum);
    EXPECT_EQ(Price(), "<img=premium/> " + std::to_string(popup.TotalCost())) << "the shown price follows the waits";
}

TEST_F(RevivePartyTest, AShortWalletRevivesNobodyAndAPaidReviveSurvivesAKill) {
    const auto party = KnockedOut();
    RevivePartyPopup& popup = Open(party);
    const int cost = popup.TotalCost();
    // One gem less than the total: a cost of 30 leaves 29 in the wallet.
    Play("set-wallet PremiumCurrency " + std::to_string(cost - 1) +
         "\ntap PvPReviveParty/Panel/Buttons/Revive\nwait-for NotEnoughGems\nexpect-popups NotEnoughGems");
    for (const auto& member : party) {
        EXPECT_FALSE(member->IsAlive());
    }
    Play("back\nwait 1");

    Open(party);
    // The price falls by the moment, so the wallet is filled with what it asks at the tap.
    Play("set-wallet PremiumCurrency 1000\ntap PvPReviveParty/Panel/Buttons/Revive\nwait-gone PvPReviveParty/Panel");
    for (const auto& member : party) {
        EXPECT_TRUE(member->IsAlive());
    }
    KillAndRestart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    // Looked up afresh by id, so the check reads what the restarted game loaded and not the
    // objects still held in the party list.
    const auto characters = ManagerCollection::Get<CharacterManager>();
    for (const char* id : {"rare_troll", "common_bat"}) {
        EXPECT_TRUE(characters->GetDefenderByStringId(id)->IsAlive()) << id << " stays revived";
    }
    // The exact price at the tap is not known here, so any amount below the 1000 put in counts as
    // payment.
    EXPECT_LT(Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(), 1000) << "and paid for";
}

} // namespace
} // namespace vusk::game
