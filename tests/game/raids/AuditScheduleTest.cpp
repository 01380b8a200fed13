/*
 * Checks when audits come, which raid each one brings, how the level offset grows and which raid
 * tables are refused. UpdateTime counts the schedule down as play does, AddTime counts an absence,
 * and Fight plays the audit that is running. StartAudit skips the countdown. A held audit raises
 * the raid index of its location, and the next UpdateTime starts the countdown to the raid after
 * it.
 */
#include "game/raids/RaidTablesCheck.h"
#include "game/raids/RaidTest.h"

namespace vusk::game {
namespace {

class AuditScheduleTest : public RaidTest {
protected:
    // Every test begins with the countdown to the first raid already running.
    AuditScheduleTest() {
        BootWithRooms(4);
        m_areas->UnlockArea(GameAreas::PvERaids);
        m_audits->StartNewAuditTimerIfStopped();
    }

    // Dereferences without a check, so it may be called only while the manager still has a current
    // audit.
    Audit& Current() { return *m_raids->GetCurrentAudit(); }
};

TEST_F(AuditScheduleTest, TheCountdownCompletesOnlyWhenItMayAndAbsenceStopsAtTheBootDelay) {
    ASSERT_EQ(m_audits->NextRaidLocationIndex(), 0);
    EXPECT_EQ(m_audits->SecondsRemainingBeforeNextAudit(), 90);

    // The hour away would use up the 90 seconds many times over, but the countdown stops at 3. The
    // two updates then take it to 2 and past 0, and only the second one starts the audit.
    m_audits->AddTime(3600);
    EXPECT_EQ(m_audits->SecondsRemainingBeforeNextAudit(), 3) << "an absence never brings the audit on at once";
    m_audits->UpdateTime(1);
    EXPECT_FALSE(m_raids->IsInRaid());
    m_audits->UpdateTime(2.5);
    EXPECT_TRUE(m_raids->IsInRaid());
    EXPECT_EQ(Current().Definition()->ID(), "L000_RAID_01");
    // While an audit is on there is no countdown, and -1 says so.
    EXPECT_EQ(m_audits->SecondsRemainingBeforeNextAudit(), -1);

    m_audits->AddTime(100);
    EXPECT_EQ(m_audits->SecondsRemainingBeforeNextAudit(), 3) << "away time during an audit rests at the boot delay";
    EXPECT_FALSE(m_audits->StartAudit()) << "one raid at a time";
}

TEST_F(AuditScheduleTest, AHeldAuditBringsTheNextRaidAndALostOneTheSameAgainAndBothSurviveARestart) {
    // Two level 8 trolls make sure that the audit is held, which is what moves the index from 0 to
    // 1.
    Place("rare_troll", 0, 8);
    Place("rare_troll", 1, 8);
    ASSERT_TRUE(m_audits->StartAudit());
    Fight(90);
    ASSERT_FALSE(m_raids->IsInRaid());
    EXPECT_EQ(m_audits->RaidIndexOf(0), 1);
    // This single update both sets the 120 seconds of the second raid and already counts itself,
    // hence 120 - STEP below.
    m_audits->UpdateTime(STEP);
    EXPECT_EQ(m_audits->NextAuditDefinition(-1).Definition->ID(), "L000_RAID_02");
    EXPECT_EQ(m_audits->SecondsRemainingBeforeNextAudit(), 120 - STEP);

    m_audits->SaveProfile();
    // Index 3 is set after saving, so a load that restored nothing would show up as 3 instead of
    // 1.
    m_audits->ForceSetAuditIndexForEnvironment(0, 3);
    m_audits->LoadProfile();
    EXPECT_EQ(m_audits->RaidIndexOf(0), 1);
    EXPECT_EQ(m_audits->NextRaidLocationIndex(), 0);
    EXPECT_NEAR(m_audits->SecondsRemainingBeforeNextAudit(), 120 - STEP, 1e-9);
}

TEST_F(AuditScheduleTest, ANewPlayersAuditUsesItsOwnTableAndAdvancesItsOwnIndex) {
    Place("rare_troll", 0, 8);
    // The offset alone means the new players' table at location 0, so the running audit reports
    // "NUF" together with environment index 0.
    m_audits->ForceSetNextAuditEnvironment(AuditManager::NUF_RAID_ENVIRONMENT_INDEX_OFFSET);
    ASSERT_TRUE(m_audits->StartAudit());
    EXPECT_EQ(Current().EnvironmentDefinitionID(), "NUF");
    EXPECT_EQ(Current().EnvironmentIndex(), 0);
    Fight(60);
    // The new players' raids have an index of their own: it advances, while that of location 0
    // stays where it was.
    EXPECT_EQ(m_audits->NufRaidIndex(), 1);
    EXPECT_EQ(m_audits->RaidIndexOf(0), 0);
}

TEST_F(AuditScheduleTest, APrestigeDuringAnAuditEndsItQuietlyAndStartsEveryLocationAgain) {
    // Starting from index 2 makes the return to 0 visible.
    m_audits->ForceSetAuditIndexForEnvironment(0, 2);
    ASSERT_TRUE(m_audits->StartAudit());
    Fight(3);
    int cleanUps = 0;
    m_raids->OnRaidCleanUp.Add(this, [&cleanUps](Raid&) { ++cleanUps; });

    ManagerCollection::Get<PrestigeManager>()->OnPrestigeDataPass.Raise();
    // Right after the prestige the audit is already Inactive but still the current one, so
    // Current() works. It is gone after the five seconds of Fight below.
    EXPECT_EQ(Current().CurrentState(), Raid::State::Inactive);
    // The clean-up event is not raised for an audit ended this way, so its listeners hear nothing
    // at this point.
    EXPECT_EQ(cleanUps, 0);
    EXPECT_EQ(m_audits->RaidIndexOf(0), 0);
    Fight(5);
    EXPECT_FALSE(m_raids->IsInRaid());
    m_audits->UpdateTime(STEP);
    const auto next = m_audits->NextAuditDefinition(-1);
    ASSERT_TRUE(next.IsValid());
    EXPECT_EQ(next.Definition->ID(), "L000_RAID_01");
}

TEST_F(AuditScheduleTest, TheLevelOffsetFollowsTheDefencesPowerAndTheRaidsWonSincePrestige) {
    EXPECT_EQ(m_audits->GetRaidLeveloffset(), 0);
    Place("rare_troll", 0, 8);
    EXPECT_EQ(m_audits->GetRaidLeveloffset(), 0) << "at level 8 the troll weighs 77.5, rounded to 78: the first row";
    // 77.5 and 72.8 make 150.3, rounded to 150, which reaches the row with offset 1.
    Place("epic_genie", 1, 2);
    EXPECT_EQ(m_audits->GetRaidLeveloffset(), 1) << "with the genie's 72.8 the defence weighs 150";
    for (int held = 0; held < 4; ++held) {
        // A held raid moves the index on, so it is put back each round and the same first raid is
        // fought four times.
        m_audits->ForceSetAuditIndexForEnvironment(0, 0);
        ASSERT_TRUE(m_audits->StartAuditAtEnvironment(0));
        Fight(90);
        ASSERT_FALSE(m_raids->IsInRaid());
    }
    EXPECT_EQ(m_raids->AuditRaidsWonThisPrestige(), 4);
    // Four raids at a quarter each add 1 to the 1 that the defence's weight gives.
    EXPECT_EQ(m_audits->GetRaidLeveloffset(), 2) << "a quarter of a level per raid won";
}

TEST_F(AuditScheduleTest, TheContentCheckRefusesRaidTablesThatWouldBreakQuietly) {
    EXPECT_NO_THROW(RaidTablesCheck::Check(m_tables));

    // One raid for each location, which passes, and then one fault at a time.
    std::string raids;
    // Doubled braces come out as single ones and {0} as the location, so the first row has the id
    // NUF_RAID and the location NUF. L004 comes last, which lets a case below cut its row off the
    // end.
    for (const char* location : {"NUF", "L000", "L001", "L002", "L003", "L004"}) {
        raids += Format(
            "- {{raidId: {0}_RAID, locationUnlock: {0}, raidDelayTimeSeconds: 5, chestLoop: [audit_wooden],"
            " raiders: [{{name: hero_rare_ranger}}, {{name: hero_epic_warden}}, {{name: hero_prince_aurel}}]}}\n",
            location);
    }
    // The first case is valid, which proves that the later ones fail for their own fault and not
    // for the common rows. The added rows have, in turn, an id that does not begin with the
    // location, a raider who is no hero and a chest called "nothing"; the case after them leaves
    // L004 without a raid.
    const struct {
        const char* table;
        std::string rows;
    } cases[] = {
        {"RaidDatabase", raids},
        {"RaidDatabase", raids + "- {raidId: X_RAID, locationUnlock: L000, raidDelayTimeSeconds: 5, chestLoop: "
                                 "[audit_wooden], raiders: [{name: hero_knight}]}"},
        {"RaidDatabase", raids + "- {raidId: L000_B, locationUnlock: L000, raidDelayTimeSeconds: 5, chestLoop: "
                                 "[audit_wooden], raiders: [{name: rare_troll}]}"},
        {"RaidDatabase", raids + "- {raidId: L000_C, locationUnlock: L000, raidDelayTimeSeconds: 5, chestLoop: "
                                 "[nothing], raiders: [{name: hero_knight}]}"},
        {"RaidDatabase", raids.substr(0, raids.rfind("- {raidId: L004"))},
        {"RaidValuesDatabase", "{raidBootDelay: 3, enemyGoldStealPercentage: 1}"},
        {"TapDamageDatabase", "- {generatorLevelId: LVL000, baseTapDamage: 5}"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A new loader for each case, with one table replaced, keeps the faults from adding up.
        TableLoader loader;
        loader.m_tables[cases[i].table] = cases[i].rows;
        if (i == 0) {
            EXPECT_NO_THROW(RaidTablesCheck::Check(loader));
        } else {
            EXPECT_ANY_THROW(RaidTablesCheck::Check(loader)) << cases[i].rows.substr(cases[i].rows.size() - 100);
        }
    }
}

} // namespace
} // namespace vusk::game
