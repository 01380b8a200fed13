/*
 * Taps the button that starts an audit early for gems, and reads back the wave number it draws.
 * The fixture starts the audit timer before it builds the button from scene text, and shuts the
 * button down at the end. A tap may be refused by the schedule, so the tests compare both the raid
 * state and the wallet after it.
 */
#include "game/raids/RaidTimerButton.h"
#include "game/raids/RaidTest.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

class RaidTimerButtonTest : public RaidTest {
protected:
    RaidTimerButtonTest() {
        BootWithRooms(4);
        m_areas->UnlockArea(GameAreas::PvERaids);
        m_areas->UnlockArea(GameAreas::IAPStore);
        m_audits->StartNewAuditTimerIfStopped();
        engine::Node& node = Spawn(R"(
            RaidTimerButton: {container: Box, waveText: Box/Wave}
            children: {Box: {children: {Wave: {SmartText: {}}}}})");
        m_button = node.GetComponent<RaidTimerButton>();
        m_button->Initialise();
        m_button->Show(true);
    }

    ~RaidTimerButtonTest() override { m_button->Shutdown(); }

    Wallet& Gems() { return m_profile->GetWallet(Currency::PremiumCurrency); }
    std::string Wave() {
        return m_button->GetNode().GetComponentInChildren<Vorlan::SmartText>(engine::Search::All)->GetText();
    }

    RaidTimerButton* m_button = nullptr;
};

TEST_F(RaidTimerButtonTest, GemsArePaidOnlyForAnAuditThatReallyStarts) {
    Frames(); // the price is drawn: 90 seconds at 0.02 gems each
    // 90 * 0.02 is 1.8 and the price shown is 1, so the fraction is dropped.
    ASSERT_EQ(m_button->ShownCost(), 1);

    m_button->OnRaidTimerTapped();
    EXPECT_FALSE(m_raids->IsInRaid()) << "no gems, no audit";

    Gems().Add(5, EconomyTracking::Context::Debug);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("NUF_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    m_button->OnRaidTimerTapped();
    EXPECT_EQ(Gems().Value(), 5) << "the schedule refused while a raid runs, so nothing is spent";

    // With the raid put off and the timer started anew, the same tap succeeds: 5 - 1 = 4.
    m_raids->PostponeActiveRaids(true);
    m_audits->StartNewAuditTimerIfStopped();
    m_button->OnRaidTimerTapped();
    EXPECT_TRUE(m_raids->IsInRaid());
    EXPECT_EQ(Gems().Value(), 4);
}

TEST_F(RaidTimerButtonTest, TheWaveMovesOnWhenALoopingRaidComesRoundAgain) {
    EXPECT_EQ(Wave(), "1");
    // The index counts from 0 and the wave from 1. These indices all yield the same raid, so the
    // wave must come from the index, not from the raid's id.
    for (const auto& [index, wave] : {std::pair{5, "6"}, {7, "8"}, {9, "10"}}) {
        m_audits->ForceSetAuditIndexForEnvironment(0, index);
        ASSERT_EQ(m_audits->NextAuditDefinition(-1).Definition->ID(), "L000_RAID_05");
        m_button->RefreshVisuals();
        EXPECT_EQ(Wave(), wave);
    }
    EXPECT_TRUE(RaidTimerButton::IsPrince("hero_prince_aurel"));
    EXPECT_FALSE(RaidTimerButton::IsPrince("hero_Prince"));
}

} // namespace
} // namespace vusk::game
