/*
 * Lets the player's monsters attack an opponent's loaded dungeon and follows the attack to its end
 * by victory, time or forfeit. The constructor loads the opponent, Attack starts the raid and
 * counts each OnRaidEnded in m_ended, and the tests then move time forward. Without raid views
 * they do so with Fight and call QuickVictory themselves to end a rampage; with the views they use
 * Watch, and the victory scroll ends it. CleanUpPvPRaid comes last and leaves the raid Inactive.
 */
#include "base/Json.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/gameserver/AppServer.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidTest.h"

namespace vusk::game {
namespace {

/// The player attacks an opponent's first location, loaded from the opponent's dungeon record as the attack screen
/// loads it.
class AttackRaidTest : public RaidTest {
protected:
    // Loads two level 1 defenders at location 0, in rooms 1 and 2, weak enough for the single
    // level 8 troll that several tests send.
    AttackRaidTest() {
        BootWithRooms(4);
        const auto state = AppServer::UserState::Parse(JSON::Deserialise(R"({
            "lvl": 9, "dloc": 0,
            "mon": [{"id": "common_goblin_guard", "lvl": 1, "loc": 0, "rm": 1},
                    {"id": "common_bat", "lvl": 1, "loc": 0, "rm": 2}]
        })"));
        // The type is switched before the setup is fetched, because GetCurrentDefenseSetup goes by
        // the active type. The other way round, the record would be loaded into whichever setup
        // was active before.
        m_setups->ChangeActiveSetupType(DefenseSetupType::OpponentPvPDefense);
        m_opponent = m_setups->GetCurrentDefenseSetup();
        EXPECT_TRUE(m_opponent->LoadRemoteDungeon(state));
        // The defenders to watch exist only once the record is loaded, so this has to follow
        // LoadRemoteDungeon.
        for (const auto& defender : m_opponent->Defenders()) {
            m_clips->Watch(*defender);
        }
        m_characters->SetInOwnDungeon(false);
    }

    // Takes back what the constructor did to the setups: the opponent's dungeon is unloaded, then
    // the player's own defence becomes the active one again.
    ~AttackRaidTest() override {
        m_opponent->UnloadRemoteDungeon();
        m_setups->ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
    }

    /// Starts the attack with these monsters of the player's and sends them all in.
    PVPRaid& Attack(std::vector<std::pair<std::string, int>> team, float timeLimit = 300) {
        auto setup = std::make_shared<PvPRaidSetup>();
        // Location 0 is also where the record puts both defenders.
        setup->EnvironmentIndex = 0;
        setup->NumberOfUnlockedRooms = m_rooms->MaxGeneratorsPerGroup();
        setup->TimeLimit = timeLimit;
        std::vector<std::shared_ptr<Character>> raiders;
        for (const auto& [id, level] : team) {
            auto monster = m_characters->GetDefenderByStringId(id);
            // The level is forced before the raid starts, so the monster goes in with the level
            // that the test asks for.
            monster->ForceSetLevel(level);
            raiders.push_back(monster);
        }
        // The cast is to a reference, so a raid of another type throws here and does not become a
        // null pointer.
        auto& raid = dynamic_cast<PVPRaid&>(*m_raids->StartPvPRaid(setup, raiders, {}));
        // The handler is registered under this fixture. A second Attack in the same test adds
        // another one, which would count each end twice unless RemoveAll(this) is called in
        // between.
        m_raids->OnRaidEnded.Add(this, [this](game::Raid&) { ++m_ended; });
        Fight(STEP);
        // SpawnNextPvPRaider returns false when there is nobody left to send, which ends the loop.
        while (m_raids->SpawnNextPvPRaider()) {
        }
        return raid;
    }

    /// The dungeon's raid views, following the attack: they alone play the blows and end a rampage with their scroll.
    EnvironmentRaidManager& Views() {
        auto& views = engine::Node::Create("RaidViews", &m_managers).AddComponent<EnvironmentRaidManager>();
        views.Initialise();
        return views;
    }

    /// Frames with no clips but the views'.
    void Watch(double seconds) {
        // Rounding to the nearest frame keeps a floating-point error in the division from costing
        // a frame; Watch(STEP) is exactly one.
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            Frames();
            m_raids->UpdateTime(STEP);
        }
    }

    // Fights until the troll has won and the views' scroll has just begun, one frame at a time so
    // that none of the scroll is missed. The limit of 3600 frames keeps a scroll that never starts
    // from hanging the test; the expectations below then fail.
    PVPRaid& RampageUnderTheViews(EnvironmentRaidManager& views) {
        PVPRaid& raid = Attack({{"rare_troll", 8}});
        for (int frame = 0; frame < 3600 && !views.IsVictoryScrollRunning(); ++frame) {
            Watch(STEP);
        }
        EXPECT_TRUE(views.IsVictoryScrollRunning());
        EXPECT_EQ(raid.CurrentState(), Raid::State::Rampaging);
        return raid;
    }

    /// Frames until the raid changes out of its state, as the view's scroll would end a rampage.
    void FightUntilDecided(PVPRaid& raid, double seconds) {
        // The loop also ends when the time is up, so a return does not prove a decision. Callers
        // check for Complete themselves.
        for (int frame = 0; frame < std::lround(seconds / STEP) && raid.CurrentState() != Raid::State::Complete;
             ++frame) {
            Fight(STEP);
            if (raid.CurrentState() == Raid::State::Rampaging) {
                raid.QuickVictory();
            }
        }
    }

    DefenseSetup* m_opponent = nullptr;
    // Number of OnRaidEnded calls, which is how the tests tell an attack that ended once from one
    // that ended twice.
    int m_ended = 0;
};

TEST_F(AttackRaidTest, HeroesThatBeatTheLoadedDefendersWinAndALoneVictorStandsClearOfTheWall) {
    PVPRaid& raid = Attack({{"rare_troll", 8}});
    EXPECT_EQ(raid.Party()->AliveRaiders()[0]->Team(), Teams::Player);
    FightUntilDecided(raid, 120);

    ASSERT_EQ(raid.CurrentState(), Raid::State::Complete);
    EXPECT_TRUE(raid.IsVictorious());
    for (const auto& defender : m_opponent->Defenders()) {
        EXPECT_FALSE(defender->IsAlive()) << defender->Id();
    }
    const auto& victor = *raid.Party()->AliveRaiders()[0];
    EXPECT_EQ(victor.CurrentState(), Raider::State::Victory);
    // The team has a single hero, so the survivor is a lone victor and gets the position kept for
    // that case.
    EXPECT_FLOAT_EQ(victor.TargetPosition(), Raid::LONE_VICTOR_POSITION);
    EXPECT_EQ(m_ended, 1);

    m_raids->CleanUpPvPRaid(raid);
    EXPECT_FALSE(m_raids->IsInRaid());
    EXPECT_EQ(m_raids->GetCurrentRaid(), nullptr);
}

TEST_F(AttackRaidTest, TheTimeRunningOutKillsTheHeroesAndEndsTheAttackOnce) {
    // The limit of 3 seconds lies well inside the 10 that FightUntilDecided allows, so it is the
    // raid's clock that decides.
    PVPRaid& raid = Attack({{"common_skeleton", 1}, {"common_bat", 1}}, 3);
    FightUntilDecided(raid, 10);
    ASSERT_EQ(raid.CurrentState(), Raid::State::Complete);
    EXPECT_TRUE(raid.IsDefeated());
    EXPECT_FALSE(raid.IsVictorious()) << "the heroes got no further than half the rooms";
    EXPECT_EQ(raid.TimeRemaining(), 0);
    EXPECT_EQ(m_ended, 1);
    Fight(2);
    EXPECT_EQ(m_ended, 1) << "a complete attack is not ended again";
    m_raids->CleanUpPvPRaid(raid);
    // The raid object can still be read after the clean-up, now as Inactive.
    EXPECT_EQ(raid.CurrentState(), Raid::State::Inactive);
}

TEST_F(AttackRaidTest, AVictoryScrollThatEndsAfterAForfeitDoesNotReopenTheAttack) {
    PVPRaid& raid = Attack({{"rare_troll", 8}});
    // FightUntilDecided would not do here: it calls QuickVictory as soon as it sees the rampage,
    // and this test needs the raid to stay in it.
    for (int frame = 0; frame < 3600 && raid.CurrentState() != Raid::State::Rampaging; ++frame) {
        Fight(STEP);
    }
    ASSERT_EQ(raid.CurrentState(), Raid::State::Rampaging);

    m_raids->EndRaid(raid); // the player forfeits while the view scrolls
    ASSERT_EQ(raid.CurrentState(), Raid::State::Complete);
    // Plays the part of a scroll that reaches its end too late. On a Complete raid the call has to
    // change nothing and raise no second end.
    raid.QuickVictory();
    EXPECT_EQ(raid.CurrentState(), Raid::State::Complete);
    Fight(1);
    EXPECT_EQ(m_ended, 1);

    m_raids->CleanUpPvPRaid(raid);
    raid.QuickVictory();
    EXPECT_EQ(raid.CurrentState(), Raid::State::Inactive) << "nor one that was cleaned up";
}

TEST_F(AttackRaidTest, TheVictoryScrollSweepsTheRoomsLeftAndEndsTheAttackOnce) {
    EnvironmentRaidManager& views = Views();
    PVPRaid& raid = RampageUnderTheViews(views);
    Watch(1);
    EXPECT_TRUE(views.IsVictoryScrollRunning()) << "the scroll pauses after the last room before it ends the attack";
    EXPECT_EQ(m_ended, 0);
    Watch(5);
    EXPECT_FALSE(views.IsVictoryScrollRunning());
    // Rooms are counted from 0, so the last one swept is the number of rooms less one.
    EXPECT_EQ(views.LastRoomDestroyedIndex(), m_rooms->MaxGeneratorsPerGroup() - 1);
    EXPECT_EQ(raid.CurrentState(), Raid::State::Complete);
    EXPECT_TRUE(raid.IsVictorious());
    EXPECT_EQ(m_ended, 1);
    m_raids->CleanUpPvPRaid(raid);
    EXPECT_TRUE(views.AttackerViews().empty());
}

TEST_F(AttackRaidTest, AForfeitOrTheTimeRunningOutDuringTheVictoryScrollStopsIt) {
    EnvironmentRaidManager& views = Views();
    for (const bool forfeit : {true, false}) {
        SCOPED_TRACE(forfeit ? "a forfeit" : "the time running out");
        // Drops the handler of the round before; otherwise a single end in the second round would
        // be counted twice.
        m_raids->OnRaidEnded.RemoveAll(this);
        m_ended = 0;
        PVPRaid& raid = RampageUnderTheViews(views);
        // A forfeit stops the scroll within the call, so it is checked before any frame passes.
        // Skipping the timer is checked only after frames have run.
        if (forfeit) {
            m_raids->EndRaid(raid);
            EXPECT_FALSE(views.IsVictoryScrollRunning());
        } else {
            m_raids->SkipTimer();
        }
        // In the test above the whole scroll was over within six seconds, so one that had not been
        // stopped would have reached its end by now.
        Watch(6);
        EXPECT_FALSE(views.IsVictoryScrollRunning());
        EXPECT_EQ(raid.CurrentState(), Raid::State::Complete);
        EXPECT_EQ(m_ended, 1) << "the stopped scroll did not end the attack again";
        m_raids->CleanUpPvPRaid(raid);
        // One more second shows that the views do not bring a cleaned-up raid back to life.
        Watch(1);
        EXPECT_EQ(raid.CurrentState(), Raid::State::Inactive);
        EXPECT_TRUE(views.AttackerViews().empty());
    }
}

} // namespace
} // namespace vusk::game
