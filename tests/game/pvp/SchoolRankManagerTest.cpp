/*
 * Feeds JSON replies to a SchoolRankManager and checks the scores, places, leader mark,
 * recruitment states and event reward that come of them. The fixture spawns the component with
 * three schools, and the replies name them by the keys "1" for Tiger, "2" for Crane and "3" for
 * Monkey. Within a test the manager keeps its state from one call to the next, so many
 * expectations rest on the replies applied before, and the order of the calls matters.
 */
#include "game/pvp/factions/SchoolRankManager.h"

#include "base/Json.h"
#include "game/RegisterTypes.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

class SchoolRankManagerTest : public test::EngineTest {
protected:
    // Types are registered before Spawn because the spawned text names SchoolRankManager and its
    // fields. The order of the items is the configured order that schools without points fall back
    // on.
    SchoolRankManagerTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_standings = Spawn("{SchoolRankManager: {schoolRankItems: [{faction: Tiger}, {faction: Crane}, "
                            "{faction: Monkey}]}}")
                          .GetComponent<SchoolRankManager>();
    }

    // The parsed value stays in a local so that the object behind the pointer from AsObject lives
    // until the call returns.
    void Scores(const std::string& json) {
        const JsonValue scores = JSON::Deserialise(json);
        m_standings->ApplyFactionScores(scores.AsObject());
    }

    // Copies the object out before the temporary JsonValue dies with the expression. The pointer
    // is dereferenced unchecked, so the text has to be a JSON object.
    static JsonObject Reply(const std::string& json) { return *JSON::Deserialise(json).AsObject(); }

    SchoolRankManager* m_standings = nullptr;
};

TEST_F(SchoolRankManagerTest, ScoresPlaceTheSchoolsAndMarkTheLeader) {
    struct Case {
        const char* scores;
        int tiger, crane, monkey;
        // Faction::Null stands for no leader: the comparison in the loop is then false for all
        // three schools.
        Faction leader;
    };
    // All rows run on the same manager, so each also shows that new scores replace the places of
    // the row before. In the second row 5, 40 and 10 put Crane first, Monkey second and Tiger
    // third. The row of zeros has to stay last, because the checks after the loop read the state
    // it leaves.
    const Case cases[] = {
        {R"({"1": 30, "2": 20, "3": 10})", 1, 2, 3, Faction::Tiger},
        {R"({"1": 5, "2": 40, "3": 10})", 3, 1, 2, Faction::Crane},
        // Zero scores keep their configured order among the lower places.
        {R"({"1": 0, "2": 0, "3": 7})", 2, 3, 1, Faction::Monkey},
        {R"({"1": 0, "2": 0, "3": 0})", 0, 0, 0, Faction::Null},
    };
    for (const Case& c : cases) {
        Scores(c.scores);
        EXPECT_EQ(m_standings->GetFactionRank(Faction::Tiger), c.tiger) << c.scores;
        EXPECT_EQ(m_standings->GetFactionRank(Faction::Crane), c.crane) << c.scores;
        EXPECT_EQ(m_standings->GetFactionRank(Faction::Monkey), c.monkey) << c.scores;
        for (const Faction faction : {Faction::Tiger, Faction::Crane, Faction::Monkey}) {
            EXPECT_EQ(m_standings->GetUppercatState(faction), faction == c.leader) << c.scores;
        }
    }
    // With no points at all nobody holds place 1. All three schools share place 0, and the lookup
    // by place answers with Tiger, the first one configured.
    EXPECT_TRUE(m_standings->IsAllZero());
    EXPECT_EQ(m_standings->GetFactionAtRank(1), Faction::Null);
    EXPECT_EQ(m_standings->GetFactionAtRank(0), Faction::Tiger);
}

TEST_F(SchoolRankManagerTest, ATieAboveZeroIsBrokenByAPointAndUnknownOrMalformedEntriesChangeNothing) {
    Scores(R"({"1": 10, "2": 10, "3": 5})");
    // The scores add up to 25; the point that breaks the tie makes it 26. Either Tiger or Crane
    // may get it, so the test accepts both as first and only requires that the first has 11.
    EXPECT_EQ(m_standings->TotalFactionScores(), 26);
    const Faction first = m_standings->GetFactionAtRank(1);
    EXPECT_TRUE(first == Faction::Tiger || first == Faction::Crane);
    EXPECT_EQ(m_standings->GetFactionScore(first), 11);
    EXPECT_EQ(m_standings->GetFactionAtRank(3), Faction::Monkey);

    // Crane has 10 or 11 here, depending on who got the extra point, so the value is read instead
    // of written out.
    const int crane = m_standings->GetFactionScore(Faction::Crane);
    // Only "1": 3 takes effect. "4" and "x" match none of the three schools, and the entries for
    // Monkey and Crane have values that are not whole numbers, so both keep their earlier scores.
    Scores(R"({"1": 3, "4": 9, "x": 3, "3": "7", "2": 1.5})");
    EXPECT_EQ(m_standings->GetFactionScore(Faction::Tiger), 3);
    EXPECT_EQ(m_standings->GetFactionScore(Faction::Monkey), 5) << "a score written as text is skipped";
    EXPECT_EQ(m_standings->GetFactionScore(Faction::Crane), crane) << "a score with a fraction is skipped";
    // A null object counts as no scores: nothing is reset.
    m_standings->ApplyFactionScores(nullptr);
    EXPECT_EQ(m_standings->GetFactionScore(Faction::Tiger), 3);
}

TEST_F(SchoolRankManagerTest, TheRecommendationResetsEveryStateAndReducingWinsOverPromoting) {
    m_standings->ApplyRecommendation(Reply(R"({"promote_faction": 3})"));
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Faction::Monkey), Recruitment::badly_needed);
    // The overload that takes a state looks the other way round, from the state to a school in it,
    // and gives Faction::Null when no school is in that state.
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Recruitment::badly_needed), Faction::Monkey);
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Recruitment::not_recruiting), Faction::Null);

    // Crane is named in both fields and ends as not_recruiting. Monkey, promoted by the reply
    // before, is back at recruiting because this one does not name it.
    m_standings->ApplyRecommendation(Reply(R"({"promote_faction": 2, "reduce_faction": 2})"));
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Faction::Crane), Recruitment::not_recruiting);
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Faction::Monkey), Recruitment::recruiting);

    // Even an empty reply resets the states, so Crane does not stay closed.
    m_standings->ApplyRecommendation(Reply("{}"));
    EXPECT_EQ(m_standings->GetFactionRecruitmentState(Faction::Crane), Recruitment::recruiting);
}

TEST_F(SchoolRankManagerTest, AFactionResultKeepsWhatTheReplyDoesNotSayAndAppliesItsScores) {
    SchoolRankManager::FactionEventResult result;
    // "fr" holds the claim and the reward, "fs" the scores with the same keys as in
    // ApplyFactionScores, so "2": 4 gives Crane 4 points.
    m_standings->ApplyFactionEventResult(
        Reply(R"({"fr": {"claimed": true, "reward": {"item": "showdown_chest_faction_mega_2"}}, "fs": {"2": 4}})"),
        result);
    EXPECT_TRUE(result.isClaimed);
    EXPECT_EQ(result.itemRewardCode, "showdown_chest_faction_mega_2");
    EXPECT_EQ(m_standings->GetFactionScore(Faction::Crane), 4);

    // The same result object goes in again. The claim is text instead of a boolean and the reward
    // is text instead of an object, so neither overwrites what the first reply wrote.
    m_standings->ApplyFactionEventResult(Reply(R"({"fr": {"claimed": "no", "reward": "chest"}})"), result);
    EXPECT_TRUE(result.isClaimed);
    EXPECT_EQ(result.itemRewardCode, "showdown_chest_faction_mega_2");

    m_standings->SetUnderdog(Faction::Tiger);
    // A second underdog joins the first and does not replace it.
    m_standings->SetUnderdog(Faction::Monkey);
    EXPECT_TRUE(m_standings->GetUnderdogState(Faction::Tiger));
    EXPECT_TRUE(m_standings->GetUnderdogState(Faction::Monkey));
    EXPECT_FALSE(m_standings->GetUnderdogState(Faction::Crane));
}

} // namespace
} // namespace vusk::game
