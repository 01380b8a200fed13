#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "base/Tracked.h"

#include <memory>

namespace vusk::game {

class IRaidEnvironment;
class RaidingParty;

/// One raid on a dungeon: a party of raiders walking one location room by room until they are all dead, have all
/// reached the end, or the raid is cut short. The two kinds are the audit of the player's own dungeon and the
/// player's attack on another's.
///
/// The raid manager owns one raid of each kind for the whole run and reuses it: begun, updated once per raid tick,
/// ended, cleaned up, and then idle until its next raid. Its party is lent by the manager's pool and shared
/// (`shared_ptr`); the location is only linked, and dropped at the clean-up.
class Raid : public Tracked {
public:
    VUSK_NESTED_ENUM(State, Inactive = 0, Starting = 1, Raiding = 2, Rampaging = 3, QuickVictory = 4, Completing = 5,
                     Complete = 6);
    VUSK_NESTED_ENUM(WinState, None = 0, Win = 1, Loss = 2, Forfeit = 3, Conflict = 4);

    /// Where the one survivor of a won attack stands: the spreading rule needs two.
    static constexpr float LONE_VICTOR_POSITION = 0.05F;

    virtual ~Raid() = default;

    virtual bool PlayerIsAttacker() const = 0;
    /// An attack on another player's dungeon, rather than an audit of the player's own.
    virtual bool IsPvP() const = 0;
    virtual bool IsPvE() const = 0;
    virtual void Update(double deltaTime) = 0;
    /// No raider is alive any more.
    virtual bool IsDefeated() const;
    virtual bool IsVictorious() const = 0;
    /// Back to idle: the location is dropped and the outcome forgotten.
    virtual void CleanUp();

    bool IsFinished() const { return IsVictorious() || IsDefeated(); }
    /// The view has scrolled through the rooms left after a rampage; ignored once the rampage is over.
    void QuickVictory();
    void DetermineRoomIndexReached();
    void VictoryAnimation();
    void SetWinCondition(WinState condition) { m_winCondition = condition; }

    State CurrentState() const { return m_currentState; }
    void SetCurrentState(State state) { m_currentState = state; }
    /// Not idle.
    bool IsActive() const { return m_currentState != State::Inactive; }
    /// The fight is under way: starting, raiding, rampaging or in its quick victory.
    bool IsRaiding() const;
    /// The furthest room any raider has reached; -1 while they are still before the first.
    int RoomIndexReached() const { return m_roomIndexReached; }
    void SetRoomIndexReached(int roomIndex) { m_roomIndexReached = roomIndex; }
    /// Null until the raid has been begun, and again after its clean-up.
    const std::shared_ptr<RaidingParty>& Party() const { return m_party; }
    const IRaidEnvironment* Environment() const { return m_environment; }
    /// The raided location, -1 when there is none.
    int EnvironmentIndex() const;
    float TimeElapsed() const { return m_timeElapsed; }
    WinState WinCondition() const { return m_winCondition; }

    /// Raiders still alive, those yet to enter included.
    int PlayersRemainingAlive() const;
    /// Blows taken by every raider, living or dead.
    int RaidingPartyHits() const;

    Event<int> OnRoomIndexReachedChanged;

protected:
    void BeginBasic(std::shared_ptr<RaidingParty> raidingParty, const IRaidEnvironment* environment, bool isAudit);
    /// Every living raider is at the end of the location, and there is at least one.
    bool AllAliveRaidersReachedEnd() const;
    void RaiseStatusUpdated();
    /// Lets go of the party, which goes back to the manager's pool.
    std::shared_ptr<RaidingParty> ReleaseParty() { return std::move(m_party); }

    float m_timeElapsed = 0;

private:
    friend class RaidManager;

    State m_currentState = State::Inactive;
    int m_roomIndexReached = -1;
    std::shared_ptr<RaidingParty> m_party;
    const IRaidEnvironment* m_environment = nullptr;
    WinState m_winCondition = WinState::None;
};

} // namespace vusk::game
