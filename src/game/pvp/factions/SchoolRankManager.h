#pragma once

#include "base/Enum.h"
#include "base/Json.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/pvp/factions/Faction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vusk::game {

/// How much a school wants new members, as the game server recommends.
VUSK_ENUM(Recruitment, recruiting = 0, not_recruiting = 1, badly_needed = 2);

/// The standings of the three schools in the current tournament: their scores, their places, the leader and the
/// previous tournament's underdog, and how much each is recruiting. It keeps nothing on the device: every run fetches
/// the standings again from the game server.
class SchoolRankManager final : public SingletonInstance<SchoolRankManager> {
public:
    /// One school's standing. The school-rank tab's lines derive from it.
    struct SchoolRankItems {
        static void Describe(engine::Type<SchoolRankItems>& type);

        Faction faction = Faction::Null;
        int score = 0;
        /// 1 for the highest score; 0 for every school while all scores are zero.
        int ranking = 0;
        bool isUnderdog = false;
        /// The leader: first place with a score above zero.
        bool isUppercat = false;
    };

    struct SchoolRankRecruitment : SchoolRankItems {
        static void Describe(engine::Type<SchoolRankRecruitment>& type);

        Recruitment recruitment = Recruitment::recruiting;
    };

    /// The schools' result of a finished tournament: whether its prize was claimed, and the chest that it pays.
    struct FactionEventResult {
        bool isClaimed = false;
        std::string itemRewardCode;
    };

    static void Describe(engine::Type<SchoolRankManager>& type);

    int TotalFactionScores() const;
    /// The live standing of that school; a fresh empty one when the manager has none.
    SchoolRankItems GetFactionCopy(Faction faction) const;
    /// The live standings in their configured order, in a list of the caller's own.
    std::vector<const SchoolRankRecruitment*> GetFactionCopies() const;
    int GetFactionScore(Faction faction) const;
    int GetFactionRank(Faction faction) const;
    /// The first school, in configured order, in that place; Null when none is.
    Faction GetFactionAtRank(int place) const;
    Recruitment GetFactionRecruitmentState(Faction faction) const;
    /// The first school, in configured order, in that state; Null when none is.
    Faction GetFactionRecruitmentState(Recruitment recruitment) const;
    bool GetUnderdogState(Faction faction) const;
    bool GetUppercatState(Faction faction) const;
    bool IsAllZero() const;
    float UnderdogBonus() const { return m_underdogBonus; }

    engine::Node* SchoolRankTab() const { return m_schoolRankTabRef.Get(); }
    void RegisterSchoolRankTabRef(engine::Node* tab) { m_schoolRankTabRef = tab; }

    /// Sets one school's score and places the schools again; an id of no school changes nothing.
    void SetFactionScore(int factionId, int score);
    /// Applies the game server's map of school id to score, in its order. Null, when the server sent something other
    /// than an object, changes nothing. Without a manager in the scenes the scores go nowhere.
    static void SetFactionScores(const JsonObject* scores);
    void ApplyFactionScores(const JsonObject* scores);
    /// Names the school the underdog for the rest of the run.
    void SetUnderdog(Faction faction);
    /// Reads the server's recommendation: every school recruiting unless the reply names it.
    void ApplyRecommendation(const JsonObject& reply);
    /// Fills `result` from the server's reply to the schools' result of a tournament, and applies its scores.
    void ApplyFactionEventResult(const JsonObject& reply, FactionEventResult& result);

    // Each runs one game-server call, with the request-failed popup on failure; a call that the player gives up
    // changes nothing and runs no callback.
    void GetEventFactionScores(std::function<void()> callback = {});
    void GetFactionRecommendation();
    void IdentifyPreviousUnderdog(std::function<void()> callback = {});
    /// Reads the schools' result of the given tournament into `result`.
    engine::Routine IEGetFactionEventResult(std::int64_t eventId, std::shared_ptr<FactionEventResult> result);
    /// Claims the schools' prize of the given tournament; true once the server has paid it.
    engine::Routine ClaimFactionEventReward(std::int64_t eventId, std::shared_ptr<bool> claimed = {});

    const std::vector<SchoolRankRecruitment>& Items() const { return m_schoolRankItems; }

private:
    SchoolRankRecruitment* Find(Faction faction);
    const SchoolRankRecruitment* Find(Faction faction) const;
    /// Places the schools by score and marks the leader. Equal scores above zero are told apart by adding one point
    /// to either, at random, and that point stays until the server sends new scores.
    void IdentifyUpperCat();

    engine::Routine FetchScores(std::function<void()> callback);
    engine::Routine FetchRecommendation();
    engine::Routine FetchUnderdog(std::function<void()> callback);

    float m_underdogBonus = 10;
    std::vector<SchoolRankRecruitment> m_schoolRankItems;
    engine::Ref<engine::Node> m_schoolRankTabRef;
};

} // namespace vusk::game
