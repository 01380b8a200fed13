#include "engine/canvas/Image.h"
#include "engine/scene/Node.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardDefinition.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/ui/UserInterfaceManager.h"
#include "support/GameTest.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {
namespace {

/// The send buttons of the attack screen, in the real game's screen.
class SendPortraitTest : public test::GameTest {
protected:
    void SetUp() override {
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin common_bat\nwin-card card_war_cry 1");
        m_screen = UserInterfaceManager::Instance()->GetPvPRaidUI();
        ASSERT_NE(m_screen, nullptr);
    }

    static std::string Wait(const engine::Component& portrait) {
        return portrait.GetNode().Find("Wait/Time")->GetComponent<Vorlan::SmartText>()->GetText();
    }
    static bool FillShown(const engine::Component& portrait) { return portrait.GetNode().Find("Wait")->IsActiveSelf(); }

    PVPRaidUI* m_screen = nullptr;
};

TEST_F(SendPortraitTest, AButtonCountsItsWaitDownInWholeSecondsAndAUsedOneWaitsNoMore) {
    PVPSpellCardPortrait& card = *m_screen->SpellCardQueue()[0];
    const auto owned = ManagerCollection::Get<SpellCardManager>()->OwnedSpellCards().front();
    card.SetItem(owned);
    const float total = owned->Definition().GetSendNextCooldown();
    ASSERT_GT(total, 2);

    // The wait is shown rounded up: a wait begun a moment ago still reads in full.
    card.EnterCooldown();
    EXPECT_TRUE(FillShown(card));
    card.UpdateTimer(0.4);
    EXPECT_EQ(Wait(card), TimeFormatter::TimeToString(std::ceil(total - 0.4), 0));
    card.UpdateTimer(0.8);
    EXPECT_EQ(Wait(card), TimeFormatter::TimeToString(std::ceil(total - 1.2), 0));
    card.UpdateTimer(total);
    EXPECT_EQ(card.SendCooldownRemainingSeconds(), 0);
    EXPECT_TRUE(FillShown(card)) << "the update that ends the wait still shows it at its end";
    card.UpdateTimer(0.1);
    EXPECT_FALSE(FillShown(card)) << "and the next one takes it away";

    // A card that was cast takes no further wait, and a button given nothing leaves the row.
    card.OnTriggered();
    card.EnterCooldown();
    EXPECT_EQ(card.SendCooldownRemainingSeconds(), 0);
    card.SetItem(nullptr);
    EXPECT_FALSE(card.GetNode().IsActiveSelf());

    // A raider's button given nothing stays in its row.
    PVPMonsterPortrait& raider = *m_screen->RaiderQueue()[0];
    raider.SetItem(ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("common_bat"));
    raider.SetItem(nullptr);
    EXPECT_TRUE(raider.GetNode().IsActiveSelf());
}

} // namespace
} // namespace vusk::game
