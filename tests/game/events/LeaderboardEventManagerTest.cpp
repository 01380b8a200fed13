/*
 * Feeds hand-made platform events and server replies to the tournament manager and to the
 * special-event manager, and checks the state they end up with. A test fills the event list with
 * PopulateWithEvents, picks the current one with SelectCurrentEvent, and only then sends a reply,
 * because Reply stamps its rows with the id of the event chosen by then. The manager turns those
 * rows into the board and the player's own row, which the tests read back. The later tests move
 * the shared clock and run frames to check the end of an event, and use the key-value storage to
 * check saved offers.
 */
#include "game/events/LeaderboardEventManager.h"
#include "base/Json.h"
#include "game/economy/EconomyTest.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/events/EventsTest.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "vorlan/tessix/services/TimeService.h"

namespace vusk::game {
namespace {

using test_events::PlatformEvent;
using Vorlan::Tessix::Services::TimeService;

// Both managers belong to m_managers, and the fixture keeps plain pointers to them. They share one
// clock and one storage, so a test can show that one manager's events or saved state do not leak
// into the other.
class LeaderboardEventManagerTest : public EconomyTest {
protected:
    LeaderboardEventManagerTest() {
        m_tournaments = &m_managers.AddComponent<LeaderboardEventManager>();
        m_special = &m_managers.AddComponent<SpecialLeaderboardEventManager>();
        m_tournaments->Initialise();
        m_special->Initialise();
    }

    // Event ends are given relative to this reading, so the tests do not depend on the real date.
    // Each call reads the clock again, which matters after m_clock has been advanced.
    static std::int64_t Now() { return TimeService::Current().ComputedCurrentServerTimeRaw(); }

    /// The current tournament's reply with these rows, as the game server would send it.
    void Reply(LeaderboardEventManagerBase& manager, std::vector<LeaderboardEntry> rows) {
        // The id is read at the time of the call, so an event must have been selected first. The
        // null second argument means that the reply has no JSON body, and so nothing about energy.
        EventData data;
        data.id = manager.CurrentEventID();
        data.lb = std::move(rows);
        manager.ParseEventData({data}, nullptr);
    }

    // Returns the ranks in the order the manager keeps its rows, so a comparison checks sorting
    // and trimming at once.
    std::vector<int> Ranks(const LeaderboardEventManagerBase& manager) const {
        std::vector<int> ranks;
        for (const auto& row : manager.LeaderboardEntries()) {
            ranks.push_back(row->rank);
        }
        return ranks;
    }

    LeaderboardEventManager* m_tournaments = nullptr;
    SpecialLeaderboardEventManager* m_special = nullptr;
};

TEST_F(LeaderboardEventManagerTest, EachManagerTakesOnlyEventsOfItsKind) {
    // Event 3 differs from event 1 only in its id and its empty prize list, and it must show up in
    // neither manager.
    const auto events = {PlatformEvent(1, Now() + 100, {{1, 1, 5}}),
                         PlatformEvent(2, Now() + 100, {{1, 1, 5}}, "rozoruradi"), PlatformEvent(3, Now() + 100, {})};
    m_tournaments->PopulateWithEvents(events);
    m_special->PopulateWithEvents(events);
    ASSERT_EQ(m_tournaments->Events().size(), 1U);
    EXPECT_EQ(m_tournaments->Events()[0]->ID, 1);
    ASSERT_EQ(m_special->Events().size(), 1U);
    EXPECT_EQ(m_special->Events()[0]->ID, 2);
}

TEST_F(LeaderboardEventManagerTest, TheRunningTournamentThatEndsLastIsCurrentAndEachChoiceStartsItsBoardAfresh) {
    int changes = 0;
    m_tournaments->CurrentEventChanged.Add(this, [&changes] { ++changes; });
    // The ends lie 50, 90, 90 and 0 seconds ahead. Event 4 is already over, event 1 ends sooner
    // than the rest, and 2 and 3 tie, so 2 wins by its place in the list.
    m_tournaments->PopulateWithEvents(
        {PlatformEvent(1, Now() + 50, {{1, 1, 5}}), PlatformEvent(2, Now() + 90, {{1, 1, 5}}),
         PlatformEvent(3, Now() + 90, {{1, 1, 5}}), PlatformEvent(4, Now(), {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    EXPECT_EQ(m_tournaments->CurrentEventID(), 2) << "equal ends go to the earlier in the list";
    EXPECT_FALSE(m_tournaments->HasLeaderboards());
    Reply(*m_tournaments, {LeaderboardEntry(9, 5, "x", 1, 1)});
    EXPECT_TRUE(m_tournaments->HasLeaderboards());
    EXPECT_EQ(m_tournaments->LeaderboardEntries().size(), 1U);

    // Event 2 is chosen again, but the rows of the earlier reply are dropped, so there is no board
    // until another reply comes.
    m_tournaments->SelectCurrentEvent();
    EXPECT_EQ(changes, 2) << "choosing the same tournament again still tells its listeners";
    EXPECT_TRUE(m_tournaments->LeaderboardEntries().empty());
    EXPECT_FALSE(m_tournaments->HasLeaderboards());

    // The list now holds just an event whose end is not after the present. Nothing can be current,
    // the id becomes -1, and the count stays at 2 because ending up without an event notifies
    // nobody.
    m_tournaments->PopulateWithEvents({PlatformEvent(4, Now(), {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    EXPECT_EQ(m_tournaments->CurrentEventID(), -1) << "an event that ends now is over";
    EXPECT_EQ(changes, 2);
}

TEST_F(LeaderboardEventManagerTest, AReplyGivesTheEnergyItsResetTimeAndTheBoardItsRows) {
    EnergyManager& energy = m_managers.AddComponent<EnergyManager>();
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 100, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    EventData data;
    data.id = m_tournaments->CurrentEventID();
    // The rows come in with rank 2 before rank 1, so the expected order of 1, 2 shows that the
    // manager sorts them.
    data.lb = {LeaderboardEntry(9, 5, "x", 2, 1), LeaderboardEntry(8, 7, "y", 1, 1)};
    const std::int64_t resetAt = Now() + 3600;
    JsonValue reply = JSON::Deserialise(R"({"energy": {"ts": )" + std::to_string(resetAt) + R"(}, "event_data": []})");
    m_tournaments->ParseEventData({data}, reply.AsObject());
    // The energy manager holds its time as a double, which represents whole seconds of this size
    // exactly, so an exact comparison is sound.
    EXPECT_EQ(energy.ResetTimeStamp(), static_cast<double>(resetAt));
    EXPECT_EQ(Ranks(*m_tournaments), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_tournaments->LeaderboardEntries()[0]->alias, "y");

    // A reply without energy leaves its time as it was.
    reply = JSON::Deserialise(R"({"event_data": []})");
    m_tournaments->ParseEventData({data}, reply.AsObject());
    EXPECT_EQ(energy.ResetTimeStamp(), static_cast<double>(resetAt));
}

TEST_F(LeaderboardEventManagerTest, ABoardOfUpToThirtyRowsIsKeptWholeAndALongerOneAroundThePlayer) {
    // Partition 1 splits its ranks at 3 and 4, while partition 2 has one row for 1 to 100. Rank 50
    // would therefore fall in the second row of partition 1 but in the first of partition 2, which
    // lets the tier check below tell the partitions apart.
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 100, {{1, 1, 3}, {1, 4, 100}, {2, 1, 100}})});
    m_tournaments->SelectCurrentEvent();
    std::vector<LeaderboardEntry> rows;
    for (int rank = 1; rank <= 30; ++rank) {
        rows.emplace_back(1000 + rank, 1000 - rank, "bot", rank, 1);
    }
    Reply(*m_tournaments, rows);
    EXPECT_EQ(m_tournaments->LeaderboardEntries().size(), 30U);

    // An unranked player sees the first thirty of thirty-one.
    rows.emplace_back(2000, 0, "late", 31, 1);
    Reply(*m_tournaments, rows);
    EXPECT_EQ(m_tournaments->LeaderboardEntries().size(), 30U);
    EXPECT_EQ(m_tournaments->LeaderboardEntries().back()->rank, 30);

    // A hundred rows of partition 2 with the player 50th: the top three and fifteen either side.
    const std::int64_t me = 77;
    m_tournaments->HandleLoginChanged(nullptr);
    rows.clear();
    for (int rank = 1; rank <= 100; ++rank) {
        // The other ids start at 3001, so none can collide with the player's 77.
        rows.emplace_back(rank == 50 ? me : 3000 + rank, 1000 - rank, "p", rank, 2);
    }
    // Without a game-server log-in the player's row is the one with the platform id the manager was told of.
    const_cast<LeaderboardEntry&>(m_tournaments->UserScore()).id = me;
    Reply(*m_tournaments, rows);
    const auto ranks = Ranks(*m_tournaments);
    // Three top rows, then 15 above the player, the player and 15 below: 50 - 15 = 35 to 50 + 15 =
    // 65. The ranks jump from 3 at index 2 to 35 at index 3.
    ASSERT_EQ(ranks.size(), 3U + 31U);
    EXPECT_EQ(ranks[2], 3);
    EXPECT_EQ(ranks[3], 35);
    EXPECT_EQ(ranks.back(), 65);
    EXPECT_EQ(m_tournaments->UserScore().rank, 50);
    EXPECT_EQ(m_tournaments->UserScore().Tier, 1) << "the tier is that of the row's partition";
    EXPECT_EQ(m_tournaments->CurrentTier(), 1);
}

TEST_F(LeaderboardEventManagerTest, RowsOfTwoPartitionsKeepOnlyThoseFromTheLastChange) {
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 100, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    // The partitions read 1, 2, 2. The last change comes at the second row, so the row with id 1
    // is dropped and ids 2 and 3 stay.
    Reply(*m_tournaments,
          {LeaderboardEntry(1, 9, "a", 1, 1), LeaderboardEntry(2, 8, "b", 1, 2), LeaderboardEntry(3, 7, "c", 2, 2)});
    EXPECT_EQ(Ranks(*m_tournaments), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_tournaments->LeaderboardEntries()[0]->id, 2);
}

TEST_F(LeaderboardEventManagerTest, TheSpecialEventRanksThePlayerInTheFactionsPartition) {
    auto& factions = m_managers.AddComponent<FactionsManager>();
    factions.SetFaction(Faction::Crane);
    // One prize row per partition, all for the same ranks, so that a rank alone cannot decide
    // which one applies.
    m_special->PopulateWithEvents({PlatformEvent(8, Now() + 100, {{1, 1, 5}, {2, 1, 5}, {3, 1, 5}}, "rozoruradi")});
    m_special->SelectCurrentEvent();
    // The player's row is found by this id, so it has to be set before the reply. Id 5 matches the
    // first row below, which is sent with partition 1 and must come out with 2.
    const_cast<LeaderboardEntry&>(m_special->UserScore()).id = 5;
    Reply(*m_special, {LeaderboardEntry(5, 40, "me", 2, 1), LeaderboardEntry(6, 50, "b", 1, 1)});
    EXPECT_EQ(m_special->UserScore().partition, 2);
    EXPECT_EQ(m_special->UserScore().Tier, 1) << "looked up with the row's own partition";
    EXPECT_EQ(m_special->LeaderboardEntries()[0]->partition, 1) << "the other rows keep theirs";
}

TEST_F(LeaderboardEventManagerTest, ThePlayersRowTakesTheSchoolTheServerHoldsAndKeepsItWhenARowNamesNone) {
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 100, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    const_cast<LeaderboardEntry&>(m_tournaments->UserScore()).id = 5;
    LeaderboardEntry own(5, 40, "me", 2, 1);
    own.faction = Faction::Tiger;
    Reply(*m_tournaments, {own, LeaderboardEntry(6, 50, "b", 1, 1)});
    EXPECT_EQ(m_tournaments->UserScore().faction, Faction::Tiger);
    // This row is built without a faction, so Tiger can only come from the reply before it.
    Reply(*m_tournaments, {LeaderboardEntry(5, 45, "me", 1, 1)});
    EXPECT_EQ(m_tournaments->UserScore().faction, Faction::Tiger);
}

TEST_F(LeaderboardEventManagerTest, TheEndIsAnnouncedOnceAndOnlyToSomeoneListening) {
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 2, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    // The event ends 2 seconds ahead and the clock moves 3, so the frames that follow see an event
    // that is over.
    m_clock->Advance(3);
    Frames();
    EXPECT_LT(m_tournaments->RemainingSecondsInCurrentEvent(), 0);
    // The flag stays unset while there is no listener, which is what lets the one added below
    // still hear of the end. Once it is set, the remaining frames announce nothing more.
    EXPECT_FALSE(m_tournaments->CurrentEvent()->FiredEventEnd) << "nobody was listening";
    int ends = 0;
    m_tournaments->CurrentEventExpired.Add(this, [&ends] { ++ends; });
    Frames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(m_tournaments->CurrentEvent()->FiredEventEnd);
}

TEST_F(LeaderboardEventManagerTest, TheStoredStateReadsBackAndAnUnreadableOfferRecordFailsTheLoad) {
    m_tournaments->PopulateWithEvents({PlatformEvent(1, Now() + 100, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    m_tournaments->OnPVPMatchUp();
    // The special manager saves its state as well, and the tournament manager must still read back
    // just its own single offer.
    m_special->BadgeNewEvent(true);
    m_tournaments->SaveProfile();
    m_special->SaveProfile();

    // A second manager starts without events or offers, so whatever it shows after LoadProfile
    // came from storage.
    auto& reloaded = m_managers.AddComponent<LeaderboardEventManager>();
    reloaded.LoadProfile();
    ASSERT_EQ(reloaded.CachedOffers().size(), 1U);
    // A float near 1.7 billion seconds moves in steps of 128, so the tolerance of 256 allows for
    // two steps of rounding.
    EXPECT_NEAR(reloaded.CachedOffers().at(1).LastMatchUpTimeStamp, static_cast<float>(Now()), 256.0F);
    EXPECT_EQ(reloaded.PreviousCareerBestRank(), LeaderboardEventManagerBase::NO_BEST_RANK);

    // Offers are keyed by event id. A key that is not a number makes the whole load throw instead
    // of being skipped.
    Vorlan::KeyValueStorage::GrabDictionary("vusk:event:offer")->Set("not a number", std::string("{}"));
    EXPECT_ANY_THROW(reloaded.LoadProfile());
}

TEST_F(LeaderboardEventManagerTest, AnOfferRecordGoesTwoWeeksAfterItsLastMatchUpUnlessItsEventRuns) {
    m_tournaments->PopulateWithEvents(
        {PlatformEvent(1, Now() + 30 * 86400, {{1, 1, 5}}), PlatformEvent(2, Now() + 30 * 86400, {{1, 1, 5}})});
    m_tournaments->SelectCurrentEvent();
    m_tournaments->OnPVPMatchUp();
    // Both events end together, so SelectCurrentEvent would settle on the first again. Setting the
    // second directly gives each event an offer record of its own.
    m_tournaments->SetCurrentEvent(m_tournaments->Events()[1]);
    m_tournaments->OnPVPMatchUp();
    m_clock->Advance(14 * 86400 - 3600);
    Frames();
    // With an empty list neither event counts as running, so age alone decides whether the records
    // stay.
    m_tournaments->PopulateWithEvents({});
    EXPECT_EQ(m_tournaments->CachedOffers().size(), 2U) << "thirteen days and twenty-three hours";
    // The stamp is kept to a float's precision, a couple of minutes at today's dates.
    m_clock->Advance(3600 + 256);
    Frames();
    // Both stamps are now more than 14 days old. Event 2 is in the list again and keeps its
    // record, while that of event 1 is removed.
    m_tournaments->PopulateWithEvents({PlatformEvent(2, Now() + 86400, {{1, 1, 5}})});
    ASSERT_EQ(m_tournaments->CachedOffers().size(), 1U);
    EXPECT_TRUE(m_tournaments->CachedOffers().contains(2));
}

} // namespace
} // namespace vusk::game
