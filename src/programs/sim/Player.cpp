/*
 * Drives the simulated player through the game, one decision and one frame at a time. Each pass of
 * Play gives the turn to the first that wants it: the tutorial, an attack or event under way, a
 * screen to dismiss, and last the spending and new errands. The tutorial, the attacks and the
 * events share one Hands, so their taps are paced together. Measures are taken along the way into
 * the Report, and an amount that is no longer finite ends the run through Finished.
 */
#include "programs/sim/Player.h"

#include "base/Format.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/raids/Audit.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidRewardManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/TapDamageManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "programs/sim/World.h"

#include <algorithm>
#include <cmath>

namespace vusk::sim {

using namespace game;

namespace {

// Fights and taps through screens need fine steps, while a quiet dungeon gets by with fewer,
// longer frames.
constexpr double IDLE_STEP = 0.25;
constexpr double FIGHT_STEP = 1.0 / 30;
constexpr double FIRST_HOUR = 3600;
constexpr double FOUR_WEEKS = 28 * 86400.0;
/// The answer to whether to leave the game.
constexpr const char* EXIT_STAY_BUTTON = "ExitConfirmation/Panel/Buttons/Stay";
/// The school that the player joins, when the raids first ask, and the celebration that follows.
constexpr const char* SCHOOL_BUTTONS[] = {"FactionSelect/Panel/Joined", "FactionSelect/Panel/Stage/Tiger/Join"};
/// The defence against other bosses, which shows no screen over the dungeon: filled, then left for the raids' hub.
constexpr const char* DEFENCE_BUTTONS[] = {"DefenseSetupUI/Panel/Buttons/Fill", "DefenseSetupUI/Panel/Buttons/Done"};

} // namespace

// The helpers are handed references to m_hands and m_spending, so the class has to declare those
// two before the members that use them.
Player::Player(World& world, Report& report)
    : m_world(world),
      m_report(report),
      m_rooms(world.Get<CurrencyGeneratorManager>()),
      m_raids(world.Get<RaidManager>()),
      m_profile(world.Get<Profile>()),
      m_spending(world, report),
      m_tutorial(world, report, m_hands, m_spending),
      m_attacks(world, report, m_hands),
      m_events(world, report, m_hands) {
    m_raids.OnRaidStarted.Add(this, [this](Raid&) {
        if (!m_report.firstAudit) {
            m_report.firstAudit = m_world.Elapsed();
        }
    });
    m_raids.OnAuditEnded.Add(this, &Player::AuditEnded);
}

void Player::Play(double seconds) {
    const double end = m_world.Elapsed() + seconds;
    while (m_world.Elapsed() < end && !Finished()) {
        // A new player waits for the game to speak first.
        if (!m_world.Get<TutorialManager>().IsActivated()) {
            // Renewed each frame until the tutorial is activated, so the reading pause below
            // counts from that moment: one second, or about 30 frames of a thirtieth.
            m_activated = m_world.Elapsed();
        }
        if (m_world.Elapsed() - m_activated < READING_SECONDS) {
            m_world.Frame(FIGHT_STEP);
            continue;
        }
        // Comes before all other decisions, so that nothing else is tapped while the question is
        // up.
        if (StayInGame()) {
            m_world.Frame(FIGHT_STEP);
            continue;
        }
        // Read before anything acts, so the rest of this pass goes by the state at its start even
        // if a raid begins or ends meanwhile.
        const bool fighting = m_raids.IsInRaid();
        const bool led = m_tutorial.Follow();
        // The order of these calls is the priority. Short-circuiting keeps the events from moving
        // while an attack is being led, and leaves both alone while the tutorial leads.
        const bool attacking = !led && (m_attacks.LeadOn() || m_events.LeadOn());
        const bool screenShown = !led && !attacking && DismissScreen();
        if (!led && !attacking && !screenShown && !fighting && !m_raids.Rewards()->InRewardSequence()) {
            m_spending.Act();
            // The attacks first, while the period's keys allow them; the event with the rest of the visit.
            if (!m_attacks.Consider()) {
                m_events.Consider();
            }
        }
        NoteWait(fighting);
        m_attacks.NoteTournamentEnds();
        m_events.NoteEventEnds();
        m_tutorial.NoteRunning();
        m_spending.NoteBeforePrestige();
        m_world.Frame(fighting || led || attacking || screenShown ? FIGHT_STEP : IDLE_STEP);
        // The raid is fetched again because the frame just played may have started or ended one.
        // No hero is tapped while the finger is busy with a lesson, an attack or an event.
        if (Raid* raid = m_raids.GetCurrentRaid(); raid && raid->IsActive() && !led && !attacking) {
            Tap(*raid, FIGHT_STEP);
        }
        if (m_world.Elapsed() >= m_nextSample) {
            TakeSample();
        }
    }
}

// The sample on return records what the absence brought, and puts the next regular one a full
// interval later.
void Player::Leave(double seconds) {
    m_world.Away(seconds);
    TakeSample();
}

bool Player::StayInGame() {
    if (m_world.Get<SceneTransitionManager>().CurrentPopupType() != PopupType::ExitConfirmation) {
        return false;
    }
    // The error is noted when the tap goes through, so a question that stays up for several frames
    // before taking it is not counted on each of them.
    if (m_world.Tap(EXIT_STAY_BUTTON)) {
        m_report.errors.push_back(Format("the back key asked to leave the game at {0}", Duration(m_world.Elapsed())));
    }
    return true;
}

// The first frame that finds a screen just starts the clock, and a press follows once
// SCREEN_SECONDS have passed. It returns true on the waiting frames too, which keeps Play from
// spending or starting errands behind the screen.
bool Player::DismissScreen() {
    const bool screen = m_world.Get<SceneTransitionManager>().CurrentPopupOrSectionType() != PopupType::None;
    const bool defence = m_world.Get<CharacterManager>().InPvPDefenseSetup();
    if (!screen && !defence) {
        m_screenSince.reset();
        return false;
    }
    const double now = m_world.Elapsed();
    if (!m_screenSince) {
        m_screenSince = now;
    } else if (!m_world.TakesTouches()) {
        // The clock keeps running while touches are refused, so the press can come as soon as they
        // are taken again.
        return true;
    } else if (now - *m_screenSince >= SCREEN_SECONDS) {
        // Restarting the clock spaces out the presses: if the screen is still there, the next one
        // comes a second later.
        m_screenSince = now;
        // The raids' first visit asks for a school, which the back key would only put off.
        const auto school =
            std::ranges::find_if(SCHOOL_BUTTONS, [](const char* button) { return !drive::FindShown(button).empty(); });
        const auto defenceButton =
            std::ranges::find_if(DEFENCE_BUTTONS, [](const char* button) { return !drive::FindShown(button).empty(); });
        if (school != std::end(SCHOOL_BUTTONS)) {
            m_world.Tap(*school);
        } else if (!screen && defenceButton != std::end(DEFENCE_BUTTONS)) {
            // A lesson leaves the player in the defence, where the bars are hidden and the next lesson waits.
            m_world.Tap(*defenceButton);
        } else {
            m_world.Back();
        }
    }
    return true;
}

void Player::AuditEnded(Audit& audit) {
    const bool withinFourWeeks = m_world.Elapsed() <= FOUR_WEEKS;
    if (audit.IsDefeated()) {
        ++m_report.auditsWon;
        m_report.auditsWonFourWeeks += withinFourWeeks ? 1 : 0;
    } else {
        ++m_report.auditsLost;
        m_report.auditsLostFourWeeks += withinFourWeeks ? 1 : 0;
    }
}

// Time adds up across frames until a tap is due. With steps of a thirtieth, seven make 0.233 s and
// eight make 0.267 s, so a tap lands on every eighth frame. While no raider is alive the time goes
// on adding up, so the first to appear can be tapped at once.
void Player::Tap(Raid& raid, double seconds) {
    m_sinceTap += seconds;
    const auto party = raid.Party();
    if (m_sinceTap < TAP_SECONDS || !party || party->AliveRaiders().empty()) {
        return;
    }
    m_sinceTap = 0;
    const auto& raiders = party->AliveRaiders();
    // The check for an empty party above is what makes it right to dereference this result.
    // Between raiders equally deep, the first in the list is taken.
    const auto deepest = std::ranges::max_element(raiders, {}, [](const auto& raider) { return raider->RoomIndex(); });
    m_world.Get<TapDamageManager>().ApplyTapDamage(deepest->get());
}

// Measures.

bool Player::SomethingToDo() const {
    if (m_raids.IsInRaid() || m_world.Get<FreeChestManager>().IsChestReady()) {
        return true;
    }
    for (const auto& location : m_rooms.Groups()) {
        if (!location->IsPurchased()) {
            // The first location not yet bought settles the answer, since the ones after it are
            // not looked at.
            return location->Definition() && m_rooms.Gold().CanAfford(location->Definition()->BasePrice());
        }
        for (const auto& room : location->Generators()) {
            // Rooms are looked at up to the first unbought one. With rooms 0 and 1 bought and 2
            // not, room 2 is still checked, and the loop stops at 3.
            if (room->Index() > 0 && !location->GetGenerator(room->Index() - 1)->IsPurchased()) {
                break;
            }
            if (room->CanPurchase(1)) {
                return true;
            }
        }
    }
    return false;
}

// Keeps the longest stretch of the first hour with nothing to do. If the last chance came at 100 s
// and the next comes at 160 s, quarter-second steps raise the record to 59.75 s at most, because
// the frame with the chance moves m_lastChance up first. After the hour the figure stays as it is.
void Player::NoteWait(bool fighting) {
    const double now = m_world.Elapsed();
    if (now > FIRST_HOUR) {
        return;
    }
    if (fighting || SomethingToDo()) {
        m_lastChance = now;
    }
    m_report.longestWaitFirstHour = std::max(m_report.longestWaitFirstHour, now - m_lastChance);
}

void Player::TakeSample() {
    const double now = m_world.Elapsed();
    // Counted from now rather than from the moment the sample was due, so a long absence is
    // followed by one sample and not a burst of overdue ones.
    m_nextSample = now + m_sampleSeconds;
    Sample sample;
    sample.seconds = now;
    sample.gold = m_rooms.Gold().Value();
    sample.income = m_spending.Income();
    sample.rooms = m_rooms.GeneratorsUnlocked();
    sample.location = m_rooms.GeneratorGroupsUnlocked();
    sample.prestige = m_profile.GetWallet(Currency::PrestigeCurrency).Value();
    m_report.samples.push_back(sample);
    CheckFinite(sample);
}

// Notes the first amount found to be infinite or not a number, wallets and income before room
// prices. Later finds don't overwrite it, so the message names where the trouble was first seen.
// Once it is set, Finished is true and Play stops.
void Player::CheckFinite(const Sample& sample) {
    const std::pair<const char*, double> amounts[] = {
        {"gold", sample.gold},
        {"income", sample.income},
        {"prestige money", sample.prestige},
        {"gems", m_profile.GetWallet(Currency::PremiumCurrency).Value()},
        {"raid keys", m_profile.GetWallet(Currency::RaidKeyCurrency).Value()},
        {"the prestige on offer", m_world.Get<PrestigeManager>().GetCurrentPrestigeReward().Total},
    };
    for (const auto& [name, amount] : amounts) {
        if (!std::isfinite(amount) && m_report.notFinite.empty()) {
            m_report.notFinite = Format("{0} became {1} after {2} s", name, amount, sample.seconds);
        }
    }
    for (const auto& location : m_rooms.Groups()) {
        for (const auto& room : location->Generators()) {
            if (!std::isfinite(room->CurrentPrice()) && m_report.notFinite.empty()) {
                m_report.notFinite = Format("the price of {0} became {1} after {2} s", room->Name(),
                                            room->CurrentPrice(), sample.seconds);
            }
        }
    }
}

} // namespace vusk::sim
