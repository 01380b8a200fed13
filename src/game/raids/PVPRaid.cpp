/*
 * Runs one timed attack. `Begin` stores the set-up and sends the raiders in; each `Update` then
 * runs down the clock, moves the party, refreshes the furthest room reached and only then picks
 * the next state, so a decision rests on this tick's positions. The outcome is worked out afresh
 * by `IsVictorious` from state, clock and room.
 */
#include "game/raids/PVPRaid.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidingParty.h"

namespace vusk::game {

void PVPRaid::Begin(const std::vector<std::shared_ptr<Character>>& raiders,
                    std::vector<std::shared_ptr<SpellCard>> spellCards, std::shared_ptr<RaidingParty> raidingParty,
                    std::shared_ptr<PvPRaidSetup> environment) {
    // Must come before the move of `environment` below, which empties the pointer. The base keeps
    // only a raw link; `m_raidSetup` is what keeps the location alive.
    BeginBasic(raidingParty, environment.get(), false);
    m_spellCards = std::move(spellCards);
    m_raidSetup = std::move(environment);
    m_hasTimeLimit = true;
    m_emptyRoomsSkipped = false;
    m_playerIsAttacker = true;
    m_timeRemaining = m_raidSetup ? m_raidSetup->TimeLimit : 0;
    m_timeElapsed = 0;
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    m_maxRooms = economy ? economy->MaxGeneratorsPerGroup() : 0;
    m_isPvE = m_raidSetup && m_raidSetup->isPvE;
    if (m_raidSetup) {
        raidingParty->BeginPvPRaid(raiders, *m_raidSetup);
    }
}

void PVPRaid::Update(double deltaTime) {
    const auto party = Party();
    // Once the clock is at 0 this block is passed over, so the raiders are killed by it a single
    // time. A limit of 0 from the start means no countdown.
    if (m_hasTimeLimit && m_timeRemaining > 0) {
        m_timeRemaining -= static_cast<float>(deltaTime);
        if (m_timeRemaining <= 0) {
            m_timeRemaining = 0;
            if (party) {
                const auto raiders = party->AliveRaiders();
                for (const auto& raider : raiders) {
                    raider->Kill();
                }
            }
        }
    }
    m_timeElapsed += static_cast<float>(deltaTime);
    if (party) {
        party->Update(deltaTime, CurrentState() == State::Raiding);
    }
    DetermineRoomIndexReached();
    if (CurrentState() != State::Complete) {
        if (IsVictorious() || IsDefeated()) {
            SetCurrentState(State::Completing);
            VictoryAnimation();
        } else if (m_playerIsAttacker) {
            const auto characters = ManagerCollection::Get<CharacterManager>();
            bool defended = false;
            // Only the reached room and those ahead count: with 10 rooms and room 4 reached, rooms
            // 4 to 9 are searched. One living defender there holds off the rampage.
            for (int room = RoomIndexReached(); room < m_maxRooms && characters; ++room) {
                const auto defender = characters->GetDefender(EnvironmentIndex(), room);
                if (defender && defender->IsAlive()) {
                    defended = true;
                    break;
                }
            }
            if (!defended) {
                SetCurrentState(State::Rampaging);
            }
        }
        if (RoomIndexReached() >= 0 && m_isPvE && !m_emptyRoomsSkipped) {
            if (auto* views = EnvironmentManager::EnvironmentRaidManager()) {
                views->SkipEmptyRooms(RoomIndexReached());
            }
            m_emptyRoomsSkipped = true;
        }
    }
    RaiseStatusUpdated();
}

bool PVPRaid::IsVictorious() const {
    if (CurrentState() == State::QuickVictory) {
        return true;
    }
    if (!m_playerIsAttacker) {
        return AllAliveRaidersReachedEnd();
    }
    if (CurrentState() == State::Complete) {
        const auto attacks = PVPAttackRaidManager::Instance();
        if (attacks && attacks->DidForfeit()) {
            return false;
        }
        // Integer division: with 9 rooms the half is 4, so room index 5 is needed.
        if (RoomIndexReached() > m_maxRooms / 2) {
            return true;
        }
    }
    if (m_hasTimeLimit && m_timeRemaining < 0) {
        return false;
    }
    // Room indexes start at 0, so with 10 rooms standing in room 9 is not enough; a raider who has
    // reached the end there counts as 10.
    return RoomIndexReached() >= m_maxRooms;
}

void PVPRaid::CleanUp() {
    // The base goes first because it still inspects the location, which releasing `m_raidSetup`
    // may destroy.
    Raid::CleanUp();
    m_raidSetup = nullptr;
}

} // namespace vusk::game
