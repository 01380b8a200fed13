/*
 * Plays the online attacks of the simulated player and records how they and the tournaments went.
 * Consider() checks that an attack is possible and starts one; LeadOn() then has to be called
 * repeatedly, as each call advances the attack by at most one tap until it ends or runs out of
 * patience. m_attackStarted holds a value for as long as an attack is under way. Taps are spaced
 * through the shared Hands, and findings go into the shared Report.
 */
#include "programs/sim/Attacks.h"

#include "base/Format.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "programs/sim/Hands.h"
#include "programs/sim/World.h"

#include <algorithm>

namespace vusk::sim {

using namespace game;

namespace {

/// The bottom bar's button that opens the raids' hub.
constexpr const char* RAIDS_BUTTON = "Buttons/Raids";
/// How often a player opens the raids' hub while the tournament there has ended.
constexpr double RESULTS_LOOK_SECONDS = 60;
/// As many monsters as the raiders' picker lets go.
constexpr std::size_t PARTY_SIZE = 5;
/// An attack that has not ended after this much play has gone wrong.
constexpr double ATTACK_PATIENCE_SECONDS = 15 * 60;
/// What the player taps through between sending the raiders and being back in the hub.
constexpr const char* ATTACK_BUTTONS[] = {
    "PvPMatchmaking/Panel/Body/Matchup/Go", "PvPAttackResults/Panel/Buttons/Collect",
    "PvPAttackResults/Panel/Buttons/Continue", "ExpGained/Panel/Buttons/Done", "EnergyBonus/Panel/Buttons/Collect"};

/// Where the player ended a tournament or an event, as its results, once ready, show it.
TournamentEnd FinalPlace(const TopEmployeeResult& result, double seconds) {
    TournamentEnd end{.tournament = result.Event->ID,
                      .rank = result.UserScore.rank,
                      .score = result.UserScore.score,
                      .seconds = seconds};
    // Without a tier the text stays empty, which NoteEnds prints as "no tier".
    if (const auto& tier = result.UserTier) {
        end.tier = Format("ranks {0} to {1}", tier->MinRank, tier->MaxRank);
        end.topTier = tier->MinRank <= 1;
    }
    if (const auto top = result.Event->GetTierForRank(result.UserPartition, 1)) {
        // Finds the shown row with the greatest rank still inside the top tier. If that tier ends
        // at rank 10 and the rows hold ranks 1, 4 and 12, rank 4 gives the score. Starting from 0
        // also passes over rows without a positive rank.
        int lowest = 0;
        for (const LeaderboardEntry& row : result.TopScores) {
            if (row.rank > lowest && row.rank <= top->MaxRank) {
                lowest = row.rank;
                end.topTierLowestScore = row.score;
            }
        }
    }
    return end;
}

} // namespace

void NoteEnds(const LeaderboardEventManagerBase* manager, const char* kind, std::vector<TournamentEnd>& ends,
              Report& report, double seconds) {
    if (!manager) {
        return;
    }
    for (const auto& result : manager->PendingEventResults()) {
        // The list of ends doubles as the memory of what was noted, so this may be called again
        // and again. A result that is not ready is passed over and gets its chance at a later
        // call.
        if (!result->IsReady() || !result->Event ||
            std::ranges::any_of(ends, [&](const TournamentEnd& end) { return end.tournament == result->Event->ID; })) {
            continue;
        }
        TournamentEnd end = FinalPlace(*result, seconds);
        report.Note(end.seconds, Format("{0} {1} ended: rank {2} with {3} points ({4}); the top tier's lowest place "
                                        "shown had {5}",
                                        kind, end.tournament, end.rank, end.score,
                                        end.tier.empty() ? "no tier" : end.tier, end.topTierLowestScore));
        ends.push_back(std::move(end));
    }
}

Attacks::Attacks(World& world, Report& report, Hands& hands)
    : m_world(world), m_report(report), m_hands(hands), m_raids(world.Get<RaidManager>()) {}

bool Attacks::Consider() {
    auto* online = m_world.Find<OnlineServiceManager>();
    const auto attacks = PVPAttackRaidManager::Instance();
    const auto* areas = m_world.Find<GameAreaManager>();
    auto* energy = m_world.Find<EnergyManager>();
    const auto* tournaments = m_world.Find<LeaderboardEventManager>();
    // The null checks come first because the later conditions use these pointers.
    if (!online || !attacks || !areas || !energy || !tournaments || m_raids.IsInRaid() ||
        !areas->GetArea(GameAreas::PvPRaids).IsAvailable() || !online->IsDedicatedServerConnected() ||
        !tournaments->HasEvent()) {
        return false;
    }
    // HasEvent() can still hold once the time is up, so an ended tournament branches off here,
    // before any attack is weighed.
    if (tournaments->RemainingSecondsInCurrentEvent() <= 0) {
        return SeeTournamentResults();
    }
    NoteTournament(*tournaments);
    const double now = m_world.Elapsed();
    if (!energy->CanEarnMoreKeys()) {
        // Keeps the moment the keys first stood in the way: capped at 100 and still capped at 400,
        // the wait is 300 seconds.
        m_keysCappedSince = m_keysCappedSince.value_or(now);
        m_report.longestKeyWait = std::max(m_report.longestKeyWait, now - *m_keysCappedSince);
        return false;
    }
    // Ends the stretch, so that the next wait is measured from its own beginning.
    m_keysCappedSince.reset();
    // The choice of a faction comes before any attack; this call only opens the popup, and a later
    // one goes on from there.
    if (FactionsManager::Instance() && FactionsManager::Instance()->GetFaction() == Faction::Null) {
        m_world.Get<SceneTransitionManager>().ShowPopup(PopupType::FactionSelect);
        return true;
    }
    auto raiders = m_world.Get<CharacterManager>().GetOwnedDefenders();
    // Strongest first by attack power; raiders of equal power keep their order, which keeps the
    // choice repeatable.
    std::ranges::stable_sort(raiders, std::greater{},
                             [](const auto& raider) { return raider->DeterminePowerLevel(Character::Side::Attack); });
    if (raiders.empty()) {
        return false;
    }
    // The minimum keeps resize from growing the list with empty pointers when fewer than five are
    // owned.
    raiders.resize(std::min<std::size_t>(raiders.size(), PARTY_SIZE));
    std::vector<std::shared_ptr<Character>> party(raiders.begin(), raiders.end());
    // The handle is kept so that LeadOn() can tell whether the routine is still running.
    m_attack = online->GoRaiding(std::move(party), {});
    m_attackStarted = now;
    m_attackPlayed = 0;
    m_lastLead = now;
    m_raidersSent = false;
    return true;
}

bool Attacks::LeadOn() {
    const auto attacks = PVPAttackRaidManager::Instance();
    if (!m_attackStarted || !attacks) {
        return false;
    }
    // An attack that a visit's end cut short goes on at the next: the time away does not count against it.
    m_attackPlayed += std::min(m_world.Elapsed() - m_lastLead, 1.0);
    // Moved on at every call, so that a step of 0.02 seconds counts in full while an hour away
    // adds just 1 second.
    m_lastLead = m_world.Elapsed();
    const auto state = attacks->CurrentState();
    // The state alone does not prove the end: the attack must also have had time to get going, and
    // its routine must have finished.
    if (state == PVPAttackRaidManager::State::Nothing && m_world.Elapsed() - *m_attackStarted > SCREEN_SECONDS &&
        !m_attack.IsRunning()) {
        // An attack that ended before its raiders were sent is dropped without being counted.
        if (m_raidersSent) {
            ++m_report.pvpAttacks;
            m_report.firstPvPAttack = m_report.firstPvPAttack.value_or(*m_attackStarted);
            m_report.keysEarned = m_world.Find<EnergyManager>()->KeysEarned();
            // Compares with the last entry only, so attacks in tournaments 7, 7 and 8 leave 7 and
            // 8 in the list.
            if (const int tournament = LeaderboardEventManager::CurrentTournamentID();
                m_report.tournamentsAttackedIn.empty() || m_report.tournamentsAttackedIn.back() != tournament) {
                m_report.tournamentsAttackedIn.push_back(tournament);
            }
        }
        m_attackStarted.reset();
        // The attack hands the player back to the hub, which it leaves.
        return false;
    }
    // Sends the whole party at once, looping until no raider is left to spawn. The flag prevents a
    // second round and later marks the attack as one that counts.
    if (state == PVPAttackRaidManager::State::Raiding && !m_raidersSent) {
        while (m_raids.SpawnNextPvPRaider()) {
        }
        m_raidersSent = true;
    }
    // The time of the last tap is shared through Hands, so taps made elsewhere delay this one too.
    // Only the first button shown is tapped, in the order of the array.
    if (m_world.Elapsed() - m_hands.lastTap >= SCREEN_SECONDS) {
        for (const char* button : ATTACK_BUTTONS) {
            if (!drive::FindShown(button).empty()) {
                m_hands.lastTap = m_world.Elapsed();
                m_world.Tap(button);
                break;
            }
        }
    }
    // Measured in played time, not since the start. Giving up records an error, leaves the attack
    // uncounted and lets Consider() begin another.
    if (m_attackPlayed > ATTACK_PATIENCE_SECONDS) {
        m_report.errors.push_back(Format("an attack from {0} did not end", Duration(*m_attackStarted)));
        m_attackStarted.reset();
    }
    return m_attackStarted.has_value();
}

bool Attacks::SeeTournamentResults() {
    const double now = m_world.Elapsed();
    if (now - m_lastLookAtResults < RESULTS_LOOK_SECONDS) {
        return false;
    }
    // Set before the tap, so that a tap that fails also waits the full interval. The initial
    // negative infinity lets the first look through at once.
    m_lastLookAtResults = now;
    return m_world.Tap(RAIDS_BUTTON);
}

void Attacks::NoteTournamentEnds() {
    NoteEnds(m_world.Find<LeaderboardEventManager>(), "tournament", m_report.tournamentEnds, m_report,
             m_world.Elapsed());
}

void Attacks::NoteTournament(const LeaderboardEventManager& tournaments) {
    const LeaderboardEntry& own = tournaments.UserScore();
    // A smaller rank is better, and one of 0 or less is no place at all. With a best of 12, ranks
    // 12 and 15 return here while 9 goes on.
    if (own.rank <= 0 || (m_report.bestTournamentRank && own.rank >= *m_report.bestTournamentRank)) {
        return;
    }
    m_report.bestTournamentRank = own.rank;
    if (const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(own)) {
        m_report.bestTournamentTier = Format("ranks {0} to {1}", tier->MinRank, tier->MaxRank);
        // Keeps the time at which the top tier was first reached; later improvements leave it
        // alone.
        if (tier->MinRank <= 1 && !m_report.topTournamentTier) {
            m_report.topTournamentTier = m_world.Elapsed();
        }
    }
}

} // namespace vusk::sim
