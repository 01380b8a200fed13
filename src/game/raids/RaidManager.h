#pragma once

#include "base/Event.h"
#include "base/WalkCopy.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/profile/IProfileDelegate.h"
#include "game/raids/Audit.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/ProjectileManager.h"
#include "game/raids/RaidRewardManager.h"
#include "game/raids/Raider.h"
#include "vorlan/core/PredicateEnumerator.h"

#include <any>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace vusk::game {

class CurrencyGeneratorGroup;
class RaidingParty;
class RaidProjectileImpact;

/// Runs the raids on the dungeon: it holds the one audit and the one attack raid that are reused all run, lends them
/// raiding parties, advances the current raid, the defenders and their projectiles once a frame unless raids are
/// paused, ends raids (an audit through a routine that leads into its results), cleans them up, and counts the raids
/// won since the last prestige. At most one raid is current. A raid in progress is not stored: it is lost when the
/// game stops.
class RaidManager final : public engine::Component, public IInitialised, public IUpdatable, public IProfileDelegate {
public:
    static constexpr int MAX_RAIDING_PARTIES = 1;
    static constexpr std::string_view PVP_WON_KEY = "RaidManager_PVPRaidsWonThisPrestige";
    static constexpr std::string_view AUDITS_WON_KEY = "RaidManager_RaidsWonThisPrestige";
    /// Seconds between handing a finished audit to its results and showing them.
    static constexpr double RESULTS_DELAY = 1.1;

    /// Walks the one raid that is current, when it is active and, if a state is asked for, in that state: a loop
    /// over it runs at most once. It is a small value: a loop takes a rewound copy.
    class SingleRaidEnumerator {
    public:
        class Iterator {
        public:
            explicit Iterator(Raid* raid) : m_raid(raid) {}
            Raid* operator*() const { return m_raid; }
            Iterator& operator++() {
                m_raid = nullptr;
                return *this;
            }
            bool operator==(std::default_sentinel_t) const { return !m_raid; }

        private:
            Raid* m_raid;
        };

        SingleRaidEnumerator(Raid* raid, std::optional<Raid::State> expectedState)
            : m_raid(raid), m_expectedState(expectedState) {}

        /// True once, on the first call, when the raid is there to be walked.
        bool MoveNext();
        Raid* Current() const { return m_raid; }
        /// The raid without its type, for code that handles any enumerator; asking this way is a mistake, so it warns.
        std::any UntypedCurrent() const;
        void Reset() { m_done = false; }
        void Dispose() {}

        Iterator begin() const;
        std::default_sentinel_t end() const { return {}; }

    private:
        bool m_done = false;
        Raid* m_raid;
        std::optional<Raid::State> m_expectedState;
    };

    /// Accepts the raiders that stand in one room.
    struct InRoom {
        int roomIndex = 0;
        bool operator()(const std::shared_ptr<Raider>& raider) const { return raider && IsInRoom(*raider, roomIndex); }
    };
    using RaidersInRoomEnumerator = Vorlan::PredicateEnumerator<const std::vector<std::shared_ptr<Raider>>, InRoom>;

    static void Describe(engine::Type<RaidManager>& type);

    void Initialise() override;
    void Shutdown() override;
    void UpdateTime(double deltaTime) override;
    /// Time away never moves a raid.
    void AddTime(double /*deltaTime*/) override {}
    std::string Id() const override { return "RaidManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    // Starting and ending.
    bool StartAuditAtEnvironment(std::shared_ptr<const RaidDefinition> definition, int levelOffset,
                                 CurrencyGeneratorGroup& environment);
    Raid* StartPvPRaid(std::shared_ptr<PvPRaidSetup> setup, const std::vector<std::shared_ptr<Character>>& raiders,
                       std::vector<std::shared_ptr<SpellCard>> spellCards);
    void EndAudit(Audit& audit);
    /// Also a forfeit, at any point of the attack.
    void EndRaid(PVPRaid& raid);
    void EndPvPRaid(Raid& raid);
    void RaidEnded(Raid& raid);
    void CleanUpRaid(Raid& raid);
    void CleanUpPvPRaid(Raid& raid);
    void EndRewardsFlow();
    /// Ends the running audit at once, with no summary and no chest, for another raid that must start. An attack's or
    /// an assault's raid is left alone: its own flow ends it, and may still be settling its end.
    void PostponeActiveRaids(bool isDueToScheduleConflict);

    // The attack.
    bool SpawnPvPRaider(const Character* character);
    bool SpawnNextPvPRaider();
    void SkipTimer();
    void SetPause(bool isPausing) { m_isPaused = isPausing; }
    bool IsPaused() const { return m_isPaused; }

    // Questions.
    bool IsInRaid() const { return m_currentRaid && m_currentRaid->IsActive(); }
    static bool IsActive(const Raid* raid) { return raid && raid->IsActive(); }
    static bool IsRaiding(const Raid* raid) { return raid && raid->IsRaiding(); }
    /// Whether raiders are on their way through the dungeon now.
    bool IsRaiding() const { return IsRaiding(m_currentRaid); }
    bool IsPvP() const { return m_pvpRaid && m_pvpRaid->IsActive(); }
    /// An audit of the player's own dungeon is current and not cleaned up yet. The attack raid stays current until its
    /// end has settled (results, report, the reply's keys), and is no raid on the own dungeon.
    bool IsAuditRunning() const { return IsInRaid() && !m_currentRaid->IsPvP(); }
    Raid* GetCurrentRaid() const { return m_currentRaid; }
    /// The audit of the player's own dungeon, whatever its state; none before the manager is initialised.
    Audit* GetCurrentAudit() const { return m_audit.get(); }
    PVPRaid* GetCurrentPvPRaid() const { return m_pvpRaid.get(); }
    Raid* GetRaidInEnvironment(int environmentIndex) const;
    bool EnvironmentIsBeingRaided(int environmentIndex) const { return GetRaidInEnvironment(environmentIndex); }
    Raid::State GetRaidInEnvironmentStatus(int environmentIndex) const;
    int ActiveRaidsCount() const { return IsInRaid() ? 1 : 0; }
    int RaidingRaidsCount() const { return IsRaiding() ? 1 : 0; }
    /// The current raid while it is active.
    SingleRaidEnumerator ActiveRaids() const { return {m_currentRaid, std::nullopt}; }
    /// The current raid while its heroes are under way, and not while it starts, rampages or ends.
    SingleRaidEnumerator RaidingRaids() const { return {m_currentRaid, Raid::State::Raiding}; }
    /// The current raid's living raiders in that room of that location, in the party's order, read from the party as
    /// the loop goes; none when no raid is under way there.
    RaidersInRoomEnumerator RaidersInRoom(int environmentIndex, int roomIndex) const;
    static bool IsInRoom(const Raider& raider, int roomIndex) { return raider.RoomIndex() == roomIndex; }
    static bool IsInRoomAndIsInState(const Raider& raider, int roomIndex, Raider::State state) {
        return IsInRoom(raider, roomIndex) && raider.CurrentState() == state;
    }
    /// Whether a popup that is open holds the running raid.
    bool RaidShouldPause() const;
    bool IsValidRaidEnvironment(int environmentIndex) const;
    bool IsEnoughRoomsUnlockedForRaidsAnywhere() const;
    int RoomsRequiredForRaid() const { return m_roomsRequiredForRaid; }
    void ClearOngoingEffect(std::uint64_t id);

    int PVPRaidsWonThisPrestige() const { return m_pvpRaidsWon; }
    int AuditRaidsWonThisPrestige() const { return m_auditsWon; }
    int TotalRaidsWonThisPrestige() const { return m_pvpRaidsWon + m_auditsWon; }
    bool InRewardSequence() const { return m_rewards && m_rewards->InRewardSequence(); }
    ProjectileManager& DefenderProjectiles() { return m_defenderProjectiles; }
    RaidRewardManager* Rewards() const { return m_rewards.Get(); }
    /// What the raid views are made from: a raider's, a defender's and a trap's.
    engine::Node* AttackerTemplate() const { return m_attackerTemplate.Get(); }
    engine::Node* DefenderTemplate() const { return m_defenderTemplate.Get(); }
    engine::Node* TrapTemplate() const { return m_trapTemplate.Get(); }

    Event<Raid&> OnRaidStarted;
    /// When the raid is decided, and when it has been taken away afterwards.
    Event<Raid&> OnRaidEnded;
    Event<Raid&> OnRaidCleanUp;
    Event<> OnRaidAllRaidsFinished;
    Event<Raid&> OnRaidStatusUpdated;
    Event<Audit&> OnAuditEnded;
    Event<Projectile&> OnProjectileAdded;
    Event<Projectile&> OnProjectileRemoved;
    /// A shot has landed at a point of its floor's attacker anchor, where its splash is to play.
    Event<Projectile&, engine::Vec3> OnProjectileImpactAdded;
    /// A splash has played out.
    Event<RaidProjectileImpact&> OnProjectileImpactRemoved;
    Event<> OnRewardsClaimed;

private:
    engine::Routine AuditEndRoutine();
    std::shared_ptr<RaidingParty> TakeParty();
    void ReturnParty(std::shared_ptr<RaidingParty> party);
    void OnPrestige();
    void SetRoomsActive(const Raid& raid, int lastInactiveRoom);
    void UpdateDefenders(double deltaTime);

    int m_roomsRequiredForRaid = 4;
    ProjectileManager m_defenderProjectiles;
    WalkCopy<std::shared_ptr<Defender>> m_defenderWalk;
    engine::Ref<RaidRewardManager> m_rewards;
    engine::Ref<engine::Node> m_attackerTemplate;
    engine::Ref<engine::Node> m_defenderTemplate;
    engine::Ref<engine::Node> m_trapTemplate;
    std::unique_ptr<Audit> m_audit;
    std::unique_ptr<PVPRaid> m_pvpRaid;
    Raid* m_currentRaid = nullptr;
    std::vector<std::shared_ptr<RaidingParty>> m_partyPool;
    int m_pvpRaidsWon = 0;
    int m_auditsWon = 0;
    bool m_isPaused = false;
    engine::RoutineHandle m_auditEnd;
};

} // namespace vusk::game
