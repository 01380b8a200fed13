/*
 * Holds what both kinds of raid share: linking party and location, tracking progress and playing
 * the closing poses. Progress flows from the raiders' rooms through `DetermineRoomIndexReached`
 * into one number that between raids' beginnings this code only raises, and the derived raid's
 * `IsVictorious` decides which side celebrates.
 */
#include "game/raids/Raid.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/IRaidEnvironment.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"

namespace vusk::game {

bool Raid::IsRaiding() const {
    return m_currentState == State::Starting || m_currentState == State::Raiding ||
           m_currentState == State::Rampaging || m_currentState == State::QuickVictory;
}

int Raid::EnvironmentIndex() const {
    return m_environment ? m_environment->Index() : -1;
}

void Raid::BeginBasic(std::shared_ptr<RaidingParty> raidingParty, const IRaidEnvironment* environment, bool isAudit) {
    m_currentState = State::Starting;
    m_roomIndexReached = -1;
    m_party = std::move(raidingParty);
    m_environment = environment;
    // Only an attack has an opponent faction. The cast gives null for any other location, or for
    // none, and the faction rooms are then left alone.
    const auto* attack = isAudit ? nullptr : dynamic_cast<const PvPRaidSetup*>(environment);
    if (const auto factions = attack ? FactionsManager::Instance() : nullptr) {
        factions->UpdateFactionRooms(attack->OpponentFaction);
    }
}

void Raid::CleanUp() {
    // Has to be read before the link is dropped, since it decides whether the faction rooms switch
    // back from the opponent's faction. Party, elapsed time and room reached are not touched here.
    const bool wasAttack = dynamic_cast<const PvPRaidSetup*>(m_environment) != nullptr;
    m_environment = nullptr;
    m_winCondition = WinState::None;
    m_currentState = State::Inactive;
    if (const auto factions = wasAttack ? FactionsManager::Instance() : nullptr) {
        factions->UpdateFactionRooms(factions->GetFaction());
    }
}

bool Raid::IsDefeated() const {
    return !m_party || m_party->AliveRaiders().empty();
}

bool Raid::AllAliveRaidersReachedEnd() const {
    // Without this check the loop below would find nobody lagging in a dead party and report
    // success.
    if (!m_party || m_party->AliveRaiders().empty()) {
        return false;
    }
    for (const auto& raider : m_party->AliveRaiders()) {
        if (raider->CurrentState() != Raider::State::ReachedEnd) {
            return false;
        }
    }
    return true;
}

int Raid::PlayersRemainingAlive() const {
    return m_party ? static_cast<int>(m_party->AliveRaiders().size()) : 0;
}

int Raid::RaidingPartyHits() const {
    int hits = 0;
    if (m_party) {
        for (const auto& raider : m_party->AliveRaiders()) {
            hits += raider->HitsTaken();
        }
        for (const auto& raider : m_party->DeadRaiders()) {
            hits += raider->HitsTaken();
        }
    }
    return hits;
}

void Raid::DetermineRoomIndexReached() {
    if (!m_party) {
        return;
    }
    if (m_currentState != State::QuickVictory) {
        const auto raiders = m_party->AliveRaiders();
        for (const auto& raider : raiders) {
            // Reaching the end counts as one room further: a raider in room 3 gives 3, and 4 once
            // at the end. Starting from 1, raiders in rooms 2 and 4, met in that order, raise the
            // event twice.
            const int reach = raider->RoomIndex() + (raider->CurrentState() == Raider::State::ReachedEnd ? 1 : 0);
            if (reach > m_roomIndexReached) {
                m_roomIndexReached = reach;
                OnRoomIndexReachedChanged.Raise(reach);
            }
        }
        return;
    }
    if (!m_party->AliveRaiders().empty() && m_environment) {
        // Jumps to the first locked room without raising the event: with 5 rooms unlocked and room
        // 2 reached, it stops at 5. The location must report some room as locked, or this never
        // ends.
        while (m_environment->FloorIsUnlocked(m_roomIndexReached)) {
            ++m_roomIndexReached;
        }
    }
}

void Raid::QuickVictory() {
    // The view's scroll can outlive the rampage it shows: a raid that was ended or cleaned up meanwhile stays so.
    if (m_currentState != State::Rampaging) {
        return;
    }
    // Set before the two calls, as both the room search and the victory check depend on this
    // state.
    m_currentState = State::QuickVictory;
    DetermineRoomIndexReached();
    VictoryAnimation();
}

void Raid::VictoryAnimation() {
    const bool victorious = IsVictorious();
    if (PlayerIsAttacker() && victorious && m_party) {
        const auto raiders = m_party->AliveRaiders();
        const auto n = static_cast<float>(raiders.size());
        for (std::size_t i = 0; i < raiders.size(); ++i) {
            raiders[i]->JumpToBottom();
            // Spreads the victors from front to back, wider the more there are: three stand at
            // about 0.33, 0.19 and 0.05, nine reach from 0.90 to 0.05. A lone one is handled apart
            // because `n - 1` would divide by zero.
            const float position = raiders.size() == 1
                                       ? LONE_VICTOR_POSITION
                                       : (n / 9) * 0.85F * (1 - static_cast<float>(i) / (n - 1)) + LONE_VICTOR_POSITION;
            raiders[i]->Victory(position);
        }
        return;
    }
    // Defenders celebrate only when the raiders have not won; a raiders' win in which the player
    // is not the attacker animates nobody.
    if (!victorious) {
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        if (const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr) {
            // Loops over a copy, so a change to the set-up's list during `Victory` cannot upset
            // the walk.
            for (const auto& defender : std::vector(setup->Defenders())) {
                if (defender->IsAlive()) {
                    defender->Victory();
                }
            }
        }
    }
}

void Raid::RaiseStatusUpdated() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStatusUpdated.Raise(*this);
    }
}

} // namespace vusk::game
