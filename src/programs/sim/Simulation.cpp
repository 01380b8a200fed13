#include "programs/sim/Simulation.h"

#include "base/Format.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/StartingUnits.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/TapDamageManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Targets.h"
#include "programs/sim/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::sim {

using namespace game;

namespace {

constexpr double IDLE_STEP = 0.25;
constexpr double FIGHT_STEP = 1.0 / 30;
constexpr double FIRST_HOUR = 3600;
/// How often a player's finger lands on a raid: a steady, unhurried pace.
constexpr double TAP_SECONDS = 0.25;
constexpr int LOCATION_FOR_TARGET = 5;
constexpr double FOUR_WEEKS = 28 * 86400.0;
/// A run is given up for a prestige once nothing that can be bought repays itself within this.
constexpr double STALLED_PAYBACK_SECONDS = 30 * 60;
/// So many audits lost one after another, and the run has stalled whatever its prestige would bring.
constexpr int LOST_AUDITS_FOR_PRESTIGE = 3;
/// How long a player takes to read a line of the tutorial's speech before tapping it away.
constexpr double READING_SECONDS = 1.0;
/// How long a player gives a screen that came up by itself before pressing back on it: the chest's cards turn, the
/// results of an audit are read.
constexpr double SCREEN_SECONDS = 1.0;
/// The bottom bar's button that opens the raids' hub.
constexpr const char* RAIDS_BUTTON = "Buttons/Raids";
/// How often a player opens the raids' hub while the tournament there has ended.
constexpr double RESULTS_LOOK_SECONDS = 60;
/// As many monsters as the raiders' picker lets go.
constexpr std::size_t PARTY_SIZE = 5;
/// An attack that has not ended by then has gone wrong.
constexpr double ATTACK_PATIENCE_SECONDS = 15 * 60;
/// What the player taps through between sending the raiders and being back in the hub.
constexpr const char* ATTACK_BUTTONS[] = {
    "PvPMatchmaking/Panel/Body/Matchup/Go", "PvPAttackResults/Panel/Buttons/Collect",
    "PvPAttackResults/Panel/Buttons/Continue", "ExpGained/Panel/Buttons/Done", "EnergyBonus/Panel/Buttons/Collect"};
/// The answer to whether to leave the game.
constexpr const char* EXIT_STAY_BUTTON = "ExitConfirmation/Panel/Buttons/Stay";
/// The school that the player joins, when the raids first ask, and the celebration that follows.
constexpr const char* SCHOOL_BUTTONS[] = {"FactionSelect/Panel/Joined", "FactionSelect/Panel/Stage/Tiger/Join"};
/// A step that leads the player for longer than this, with nothing else to do, has lost them.
constexpr double STALLED_STEP_SECONDS = 5 * 60;

/// One thing that gold can buy: a room's next level, or the next location with its first room.
struct Purchase {
    CurrencyGenerator* room = nullptr;
    CurrencyGeneratorGroup* location = nullptr;
    double price = 0;
    double payback = std::numeric_limits<double>::infinity();
};

/// A player who follows the tutorials while they lead, doing what each step waits for; otherwise always buys what
/// repays itself soonest, counting the wait for the gold; keeps its best monsters and traps in the rooms that the
/// next audit comes to; levels whatever it can; opens every chest as soon as it may; and prestiges once its run has
/// stalled, spending all it gets on relics.
class Player final : public Tracked {
public:
    Player(World& world, Report& report)
        : m_world(world),
          m_report(report),
          m_rooms(world.Get<CurrencyGeneratorManager>()),
          m_raids(world.Get<RaidManager>()),
          m_audits(world.Get<AuditManager>()),
          m_profile(world.Get<Profile>()) {
        m_raids.OnRaidStarted.Add(this, [this](Raid&) {
            if (!m_report.firstAudit) {
                m_report.firstAudit = m_world.Elapsed();
            }
        });
        m_raids.OnAuditEnded.Add(this, &Player::AuditEnded);
        world.Get<PrestigeManager>().OnPrestigeDataPass.Add(this, &Player::Prestiged);
    }

    /// Plays without a break.
    void Play(double seconds) {
        const double end = m_world.Elapsed() + seconds;
        while (m_world.Elapsed() < end && !Finished()) {
            // A new player waits for the game to speak first.
            if (!m_world.Get<TutorialManager>().IsActivated()) {
                m_activated = m_world.Elapsed();
            }
            if (m_world.Elapsed() - m_activated < READING_SECONDS) {
                m_world.Frame(FIGHT_STEP);
                continue;
            }
            if (StayInGame()) {
                m_world.Frame(FIGHT_STEP);
                continue;
            }
            const bool fighting = m_raids.IsInRaid();
            const bool led = FollowTutorial();
            const bool attacking = !led && Attack();
            const bool screenShown = !led && !attacking && DismissScreen();
            if (!led && !attacking && !screenShown && !fighting && !m_raids.Rewards()->InRewardSequence()) {
                Act();
            }
            NoteWait(fighting);
            NoteTutorial();
            NoteBeforePrestige();
            m_world.Frame(fighting || led || attacking || screenShown ? FIGHT_STEP : IDLE_STEP);
            if (Raid* raid = m_raids.GetCurrentRaid(); raid && raid->IsActive() && !led && !attacking) {
                Tap(*raid, FIGHT_STEP);
            }
            if (m_world.Elapsed() >= m_nextSample) {
                TakeSample();
            }
        }
    }

    /// Leaves the game for this long, and comes back.
    void Leave(double seconds) {
        m_world.Away(seconds);
        TakeSample();
    }

    bool Finished() const { return m_finished || !m_report.notFinite.empty(); }
    void FinishAtFifthLocation(bool finish) { m_finishAtFifthLocation = finish; }
    void SetSampleSeconds(double seconds) { m_sampleSeconds = seconds; }

private:
    void Act() {
        if (std::exchange(m_relicsToBuy, false)) {
            SpendOnRelics();
        }
        OpenChests();
        SpendKeys();
        LevelUnits();
        PlaceUnits();
        if (m_measureAfterPrestige) {
            MeasurePrestige();
        }
        while (BuyBest()) {
        }
        ConsiderPrestige();
        ConsiderAttack();
    }

    // The tutorials.

    /// Does what the running tutorial waits for, as a new player would: reads each line of speech and taps it away,
    /// taps what the finger points at or what input is narrowed to, opens or leaves the screen that a step waits for,
    /// and buys the relic that one asks for. True while the tutorial leads, when the player does nothing else.
    bool FollowTutorial() {
        auto& tutorials = m_world.Get<TutorialManager>();
        TutorialViewController* overlay = tutorials.ViewController();
        const auto* tutorial = dynamic_cast<const DataTutorial*>(tutorials.ActiveTutorial());
        if (!overlay || !overlay->Views() || !tutorial) {
            return false;
        }
        const double now = m_world.Elapsed();
        NoteStall(*tutorial, now);
        if (const TutorialPopup* speech = overlay->Views()->Popup();
            speech && speech->IsActiveAndEnabled() && speech->Open()) {
            if (!m_readingSince) {
                m_readingSince = now;
            } else if (now - *m_readingSince >= READING_SECONDS) {
                m_readingSince.reset();
                m_world.Tap("TutorialOverlay/Speech/Box");
            }
            return true;
        }
        m_readingSince.reset();
        std::string target = overlay->FingerTarget();
        if (target.empty() && !overlay->InteractionTargets().empty()) {
            target = overlay->InteractionTargets().front();
        }
        if (!target.empty()) {
            if (now - m_lastTutorialTap >= TAP_SECONDS) {
                m_lastTutorialTap = now;
                if (const TutorialVisualTarget* shown = TutorialTargets::FindTarget(target)) {
                    m_world.Tap(shown->GetNode());
                }
            }
            return true;
        }
        const int index = tutorial->CurrentActionIndex();
        if (index < 0 || index >= static_cast<int>(tutorial->Data().Actions.size())) {
            return false;
        }
        const TutorialActionData& step = tutorial->Data().Actions[static_cast<std::size_t>(index)];
        auto& screens = m_world.Get<SceneTransitionManager>();
        const auto wanted = [&step] {
            return step.Parameters.empty() ? PopupType::None
                                           : static_cast<PopupType>(std::atoi(step.Parameters[0].c_str()));
        };
        switch (static_cast<TutorialActionTypes>(step.ActionType)) {
        case TutorialActionTypes::WaitForPopup:
            if (screens.CurrentPopupOrSectionType() != wanted() && now - m_lastTutorialTap >= SCREEN_SECONDS &&
                TakesTouches()) {
                m_lastTutorialTap = now;
                if (wanted() == PopupType::None) {
                    m_world.Back();
                } else {
                    screens.ShowPopup(wanted());
                }
            }
            return true;
        case TutorialActionTypes::WaitForPopupClosed:
            if (screens.CurrentPopupOrSectionType() != PopupType::None && now - m_lastTutorialTap >= SCREEN_SECONDS &&
                TakesTouches()) {
                m_lastTutorialTap = now;
                m_world.Back();
            }
            return true;
        case TutorialActionTypes::WaitForRelics: SpendOnRelics(); return true;
        // The tutorial moves the screen by itself for a moment, or waits for it to play out: the player watches, and
        // presses nothing meanwhile, since the back key during a lesson asks whether to leave the game.
        case TutorialActionTypes::ScrollMonsterCollection:
        case TutorialActionTypes::WaitForPrestigeState:
        case TutorialActionTypes::WaitForNUFPrestigeFinish:
        case TutorialActionTypes::NavigateDungeonTo:
        case TutorialActionTypes::NavigateEventDungeonTo:
        case TutorialActionTypes::WaitForSeconds: return true;
        default: return false;
        }
    }

    /// Remembers how long the step has led, and says so once it has led too long.
    void NoteStall(const Tutorial& tutorial, double now) {
        auto step = std::pair(tutorial.TutorialId(), tutorial.CurrentActionIndex());
        if (step != m_ledBy) {
            m_ledBy = std::move(step);
            m_ledSince = now;
        } else if (now - m_ledSince > STALLED_STEP_SECONDS && m_report.tutorialStall.empty()) {
            const auto* data = dynamic_cast<const DataTutorial*>(&tutorial);
            const int index = m_ledBy.second;
            const bool known = data && index >= 0 && index < static_cast<int>(data->Data().Actions.size());
            m_report.tutorialStall =
                Format("{0} held the player at its step {1} ({2}) from {3}", m_ledBy.first, index + 1,
                       known ? data->Data().Actions[static_cast<std::size_t>(index)].TypeText : std::string("?"),
                       Duration(m_ledSince));
        }
    }

    void NoteTutorial() {
        const Tutorial* active = m_world.Get<TutorialManager>().ActiveTutorial();
        if (std::string id = active ? active->TutorialId() : std::string(); id != m_tutorialRunning) {
            if (!id.empty()) {
                Note("tutorial " + id);
                m_report.tutorialsFollowed.push_back(id);
            }
            m_tutorialRunning = std::move(id);
        }
    }

    /// Answers the question whether to leave the game, which the back key asks where it has nothing to close, by
    /// staying. The player never means to leave, so the question is an error of the run: the back key was pressed
    /// where it should not have been. True while it is asked.
    bool StayInGame() {
        if (m_world.Get<SceneTransitionManager>().CurrentPopupType() != PopupType::ExitConfirmation) {
            return false;
        }
        if (m_world.Tap(EXIT_STAY_BUTTON)) {
            m_report.errors.push_back(
                Format("the back key asked to leave the game at {0}", Duration(m_world.Elapsed())));
        }
        return true;
    }

    /// While a screen plays something out (the wheel spins, a chest bursts) the game takes no touch, and the back key
    /// would ask whether to leave: the player waits for it to end.
    bool TakesTouches() const {
        const auto* input = m_world.Find<InputManager>();
        return !input || input->IsEnabled();
    }

    /// Presses back on a screen that came up by itself (the results of an audit, a chest's cards, a notice), once
    /// the player has looked at it. True while one is shown.
    bool DismissScreen() {
        if (m_world.Get<SceneTransitionManager>().CurrentPopupOrSectionType() == PopupType::None) {
            m_screenSince.reset();
            return false;
        }
        const double now = m_world.Elapsed();
        if (!m_screenSince) {
            m_screenSince = now;
        } else if (!TakesTouches()) {
            return true;
        } else if (now - *m_screenSince >= SCREEN_SECONDS) {
            m_screenSince = now;
            // The raids' first visit asks for a school, which the back key would only put off.
            const auto school = std::ranges::find_if(
                SCHOOL_BUTTONS, [](const char* button) { return !drive::FindShown(button).empty(); });
            if (school != std::end(SCHOOL_BUTTONS)) {
                m_world.Tap(*school);
            } else {
                m_world.Back();
            }
        }
        return true;
    }

    // Attacks.

    /// Sends the strongest monsters against another dungeon, by way of the raids' hub, whenever the raids are open, a
    /// tournament runs and the period's keys are not all earned. Notes how long the keys alone stood in the way.
    void ConsiderAttack() {
        auto* online = m_world.Find<OnlineServiceManager>();
        const auto attacks = PVPAttackRaidManager::Instance();
        const auto* areas = m_world.Find<GameAreaManager>();
        auto* energy = m_world.Find<EnergyManager>();
        const auto* tournaments = m_world.Find<LeaderboardEventManager>();
        if (!online || !attacks || !areas || !energy || !tournaments || m_raids.IsInRaid() ||
            !areas->GetArea(GameAreas::PvPRaids).IsAvailable() || !online->IsDedicatedServerConnected() ||
            !tournaments->HasEvent()) {
            return;
        }
        if (tournaments->RemainingSecondsInCurrentEvent() <= 0) {
            SeeTournamentResults();
            return;
        }
        NoteTournament(*tournaments);
        const double now = m_world.Elapsed();
        if (!energy->CanEarnMoreKeys()) {
            m_keysCappedSince = m_keysCappedSince.value_or(now);
            m_report.longestKeyWait = std::max(m_report.longestKeyWait, now - *m_keysCappedSince);
            return;
        }
        m_keysCappedSince.reset();
        if (FactionsManager::Instance() && FactionsManager::Instance()->GetFaction() == Faction::Null) {
            m_world.Get<SceneTransitionManager>().ShowPopup(PopupType::FactionSelect);
            return;
        }
        auto raiders = m_world.Get<CharacterManager>().GetOwnedDefenders();
        std::ranges::stable_sort(raiders, std::greater{}, [](const auto& raider) {
            return raider->DeterminePowerLevel(Character::Side::Attack);
        });
        if (raiders.empty()) {
            return;
        }
        raiders.resize(std::min<std::size_t>(raiders.size(), PARTY_SIZE));
        std::vector<std::shared_ptr<Character>> party(raiders.begin(), raiders.end());
        m_attack = online->GoRaiding(std::move(party), {});
        m_attackStarted = now;
        m_raidersSent = false;
    }

    /// Leads an attack under way to its end, as the player taps through it. True while one is under way.
    bool Attack() {
        const auto attacks = PVPAttackRaidManager::Instance();
        if (!m_attackStarted || !attacks) {
            return false;
        }
        const auto state = attacks->CurrentState();
        if (state == PVPAttackRaidManager::State::Nothing && m_world.Elapsed() - *m_attackStarted > SCREEN_SECONDS &&
            !m_attack.IsRunning()) {
            if (m_raidersSent) {
                ++m_report.pvpAttacks;
                m_report.firstPvPAttack = m_report.firstPvPAttack.value_or(*m_attackStarted);
                m_report.keysEarned = m_world.Find<EnergyManager>()->KeysEarned();
                if (const int tournament = LeaderboardEventManager::CurrentTournamentID();
                    m_report.tournamentsAttackedIn.empty() || m_report.tournamentsAttackedIn.back() != tournament) {
                    m_report.tournamentsAttackedIn.push_back(tournament);
                }
            }
            m_attackStarted.reset();
            // The attack hands the player back to the hub, which it leaves.
            return false;
        }
        if (state == PVPAttackRaidManager::State::Raiding && !m_raidersSent) {
            while (m_raids.SpawnNextPvPRaider()) {
            }
            m_raidersSent = true;
        }
        if (m_world.Elapsed() - m_lastTutorialTap >= SCREEN_SECONDS) {
            for (const char* button : ATTACK_BUTTONS) {
                if (!drive::FindShown(button).empty()) {
                    m_lastTutorialTap = m_world.Elapsed();
                    m_world.Tap(button);
                    break;
                }
            }
        }
        if (m_world.Elapsed() - *m_attackStarted > ATTACK_PATIENCE_SECONDS) {
            m_report.errors.push_back(Format("an attack from {0} did not end", Duration(*m_attackStarted)));
            m_attackStarted.reset();
        }
        return m_attackStarted.has_value();
    }

    /// A tournament that has ended stays the game's own until the game has asked the server again, which a tap on any
    /// button has it do, and until its results have been seen, which the raids' hub shows as it opens, and claimed,
    /// which the back key on them does: the player opens the hub by its button now and then.
    void SeeTournamentResults() {
        const double now = m_world.Elapsed();
        if (now - m_lastLookAtResults >= RESULTS_LOOK_SECONDS) {
            m_lastLookAtResults = now;
            m_world.Tap(RAIDS_BUTTON);
        }
    }

    /// The best place that the player has held in a tournament, and whether it was in the top tier's ranks.
    void NoteTournament(const LeaderboardEventManager& tournaments) {
        const LeaderboardEntry& own = tournaments.UserScore();
        if (own.rank <= 0 || (m_report.bestTournamentRank && own.rank >= *m_report.bestTournamentRank)) {
            return;
        }
        m_report.bestTournamentRank = own.rank;
        if (const auto tier = LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(own)) {
            m_report.bestTournamentTier = Format("ranks {0} to {1}", tier->MinRank, tier->MaxRank);
            if (tier->MinRank <= 1 && !m_report.topTournamentTier) {
                m_report.topTournamentTier = m_world.Elapsed();
            }
        }
    }

    // Gold.

    /// Gold a second that one more level of the room adds, with the room's own multipliers.
    double GainOfOneMore(const CurrencyGenerator& room) const {
        const auto rate = [&](int count) {
            const double interval = room.Definition()->BaseTime() / std::exp2(m_rooms.GetLevel(count)->Level());
            return room.Definition()->BaseOutput() * count / interval;
        };
        const double multiplier = std::max(1.0, room.GetValueMultiplier(MultiplierTypes::AllOnline));
        return (rate(room.Count() + 1) - rate(room.Count())) * multiplier;
    }

    double Income() const { return m_rooms.CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::AllOnline); }

    /// What the purchase repays, with the gold held and the income at hand, which every candidate shares.
    static Purchase Candidate(CurrencyGenerator& room, CurrencyGeneratorGroup* location, double price, double gain,
                              double gold, double income) {
        const double shortfall = std::max(0.0, price - gold);
        const double wait = shortfall <= 0 ? 0
                            : income > 0   ? shortfall / income
                                           : std::numeric_limits<double>::infinity();
        return {&room, location, price, gain > 0 ? wait + price / gain : std::numeric_limits<double>::infinity()};
    }

    Purchase BestPurchase() const {
        const double gold = m_rooms.Gold().Value();
        const double income = Income();
        Purchase best;
        for (const auto& location : m_rooms.Groups()) {
            if (!location->IsPurchased()) {
                if (CurrencyGenerator* first = location->GetGenerator(0); first && location->Definition()) {
                    const Purchase next = Candidate(*first, location.get(), location->Definition()->BasePrice(),
                                                    GainOfOneMore(*first), gold, income);
                    best = next.payback < best.payback ? next : best;
                }
                break;
            }
            for (const auto& room : location->Generators()) {
                if (room->Index() > 0 && !location->GetGenerator(room->Index() - 1)->IsPurchased()) {
                    break;
                }
                const Purchase next =
                    Candidate(*room, nullptr, room->CurrentPrice(), GainOfOneMore(*room), gold, income);
                best = next.payback < best.payback ? next : best;
            }
        }
        return best;
    }

    bool CanAfford(const Purchase& purchase) const {
        return purchase.room &&
               (purchase.location ? m_rooms.Gold().CanAfford(purchase.price) : purchase.room->CanPurchase(1));
    }

    bool BuyBest() {
        const Purchase best = BestPurchase();
        if (!CanAfford(best)) {
            return false;
        }
        if (best.location) {
            BuyLocation(*best.location);
        } else {
            CurrencyGeneratorExtensions::Multibuy(*best.room);
        }
        NoteRooms();
        return true;
    }

    /// As the location's buy button does.
    void BuyLocation(CurrencyGeneratorGroup& location) {
        m_rooms.Gold().Spend(location.Definition()->BasePrice(), EconomyTracking::Context::Location_Unlock);
        location.Purchase();
        UnlockStartingUnits(location.Index());
        location.GetGenerator(0)->Purchase(1);
        Note(Format("bought location {0}", location.Index() + 1));
    }

    void Note(std::string what) { m_report.events.push_back({m_world.Elapsed(), std::move(what)}); }

    void NoteRooms() {
        const int rooms = m_rooms.GeneratorsUnlocked();
        if (rooms >= 2 && !m_report.secondRoom) {
            m_report.secondRoom = m_world.Elapsed();
        }
        if (m_rooms.GetCurrencyGeneratorGroup(0)->CountUnlockedGenerators() >= 8 && !m_report.allEightRooms) {
            m_report.allEightRooms = m_world.Elapsed();
        }
        if (m_rooms.GeneratorGroupsUnlocked() >= LOCATION_FOR_TARGET && !m_report.fifthLocation) {
            m_report.fifthLocation = m_world.Elapsed();
            m_finished = m_finishAtFifthLocation;
        }
    }

    // The collection.

    void OpenChests() {
        auto& flow = m_world.Get<ChestRewardManager>();
        if (flow.IsChestOpenSequenceInProgress()) {
            return;
        }
        auto& free = m_world.Get<FreeChestManager>();
        if (free.IsChestReady()) {
            free.OpenChest();
        }
        // The results of an audit open its chest on their own screens; what is left, the player opens.
        for (const auto& chest : std::exchange(m_wonChests, {})) {
            if (chest) {
                if (chest->IsAwaitingCollection()) {
                    flow.CollectChestRewards(*chest);
                }
                ++m_report.chestsOpened;
            }
        }
        for (const auto& chest : m_world.Get<ChestManager>().AllChests()) {
            if (chest && chest->IsAwaitingCollection()) {
                flow.CollectChestRewards(*chest);
                ++m_report.chestsOpened;
            }
        }
    }

    /// Spends the raid keys in the daily store, the cheapest of what is left first, while they last.
    void SpendKeys() {
        auto* store = m_world.Find<FomoStoreManager>();
        if (!store) {
            return;
        }
        Wallet& keys = m_profile.GetWallet(Currency::RaidKeyCurrency);
        while (true) {
            FomoOffer* cheapest = nullptr;
            for (const FomoOffer& shown : store->Offers()) {
                // The store hands out its slots to be bought from, as its screen does.
                auto& offer = const_cast<FomoOffer&>(shown);
                if (offer.IsInitialised() && offer.Collectable &&
                    offer.PurchaseCount < store->GetMaxStockForOffer(offer) &&
                    (!cheapest || store->GetPriceForOffer(offer) < store->GetPriceForOffer(*cheapest))) {
                    cheapest = &offer;
                }
            }
            if (!cheapest || !keys.CanAfford(store->GetPriceForOffer(*cheapest)) ||
                !store->PurchaseOffer(*cheapest, nullptr)) {
                return;
            }
        }
    }

    void LevelUnits() {
        for (const auto& defender : m_world.Get<CharacterManager>().GetOwnedDefenders()) {
            while (defender->CanLevelUp() && !defender->CanSelfRevive()) {
                defender->LevelUp();
            }
        }
        for (const auto& trap : m_world.Get<TrapManager>().Traps()) {
            while (trap->IsOwned() && trap->CanLevelUp()) {
                trap->LevelUp();
            }
        }
    }

    /// The strongest monsters and traps stand in the owned rooms of the location that the next audit comes to,
    /// strongest nearest the entrance.
    void PlaceUnits() {
        const int location = std::max(0, m_audits.NextRaidLocationIndex());
        const CurrencyGeneratorGroup* rooms = m_rooms.GetCurrencyGeneratorGroup(location);
        DefenseSetup* setup = m_world.Get<DefenseSetupManager>().GetDefenseSetup(DefenseSetupType::OwnAuditDefense);
        if (!rooms || !setup) {
            return;
        }
        auto defenders = m_world.Get<CharacterManager>().GetOwnedDefenders();
        std::ranges::stable_sort(defenders, std::greater{}, [](const auto& defender) {
            return defender->DeterminePowerLevel(Character::Side::Defense);
        });
        std::vector<std::shared_ptr<Trap>> traps;
        for (const auto& trap : m_world.Get<TrapManager>().Traps()) {
            if (trap->IsOwned()) {
                traps.push_back(trap);
            }
        }
        std::ranges::stable_sort(traps, std::greater{}, [](const auto& trap) { return trap->DeterminePowerLevel(); });
        const int owned = std::min(rooms->CountUnlockedGenerators(), setup->RoomCount());
        for (int room = 0; room < owned; ++room) {
            if (room < static_cast<int>(defenders.size()) &&
                setup->GetAssignedCharacterID(location, room) != defenders[room]->Id()) {
                setup->AssignCharacter(defenders[room].get(), location, room);
            }
            if (room < static_cast<int>(traps.size()) &&
                setup->GetAssignedTrapID(location, room) != traps[room]->Id()) {
                setup->AssignTrap(traps[room].get(), location, room);
            }
        }
    }

    void AuditEnded(Audit& audit) {
        const bool withinFourWeeks = m_world.Elapsed() <= FOUR_WEEKS;
        if (audit.IsDefeated()) {
            ++m_report.auditsWon;
            m_report.auditsWonFourWeeks += withinFourWeeks ? 1 : 0;
        } else {
            ++m_report.auditsLost;
            m_report.auditsLostFourWeeks += withinFourWeeks ? 1 : 0;
        }
        m_auditsLostInARow = audit.IsDefeated() ? 0 : m_auditsLostInARow + 1;
        const auto& results = m_raids.Rewards()->QueuedResults();
        if (!results.empty() && results.back().RaidChest && results.back().PlayerSucceeded()) {
            m_wonChests.push_back(results.back().RaidChest);
        }
    }

    /// Taps the hero who has come deepest into the dungeon.
    void Tap(Raid& raid, double seconds) {
        m_sinceTap += seconds;
        const auto party = raid.Party();
        if (m_sinceTap < TAP_SECONDS || !party || party->AliveRaiders().empty()) {
            return;
        }
        m_sinceTap = 0;
        const auto& raiders = party->AliveRaiders();
        const auto deepest =
            std::ranges::max_element(raiders, {}, [](const auto& raider) { return raider->RoomIndex(); });
        m_world.Get<TapDamageManager>().ApplyTapDamage(deepest->get());
    }

    // Prestige.

    /// What the first room earns for each gold of its base, with every multiplier that counts while playing but the
    /// trophy, which each run earns afresh: what a prestige's relics must raise.
    double IncomeMultiplier() const {
        CurrencyGenerator& room = *m_rooms.GetGenerator(0, 0);
        const double timestamp = ZVKTime::UtcNowTimestamp();
        return room.GetValueMultiplier(MultiplierTypes::AllOnline) *
               room.CalculateSpeedMultiplier(timestamp, MultiplierTypes::AllOnline) /
               std::max(1.0, room.List().GetTrophyMultiplier());
    }

    void ConsiderPrestige() {
        auto& prestige = m_world.Get<PrestigeManager>();
        const double reward = prestige.GetCurrentPrestigeReward().Total;
        const CurrencyGeneratorGroup* highest =
            m_rooms.GetCurrencyGeneratorGroup(m_rooms.GeneratorGroupsUnlocked() - 1);
        const bool roomsLeft = highest && highest->CountUnlockedGenerators() < m_rooms.MaxGeneratorsPerGroup();
        // A dungeon that no longer holds an audit gains nothing from its run but gold, and its heroes come back down
        // only with a prestige: the player takes what the prestige brings.
        const bool overrun = m_auditsLostInARow >= LOST_AUDITS_FOR_PRESTIGE;
        if (m_raids.IsInRaid() || roomsLeft || (reward < std::max(1.0, m_prestigeGathered) && !overrun) ||
            !RelicWithin(reward + m_profile.GetWallet(Currency::PrestigeCurrency).Value()) ||
            BestPurchase().payback < STALLED_PAYBACK_SECONDS) {
            return;
        }
        NoteBeforePrestige();
        prestige.Prestige();
    }

    /// What a prestige would bring and what the gold stands at, kept up each frame, since the prestige that the
    /// first-time tutorial leads comes by the prestige screen, when the player is not asked.
    void NoteBeforePrestige() {
        m_rewardOnOffer = m_world.Get<PrestigeManager>().GetCurrentPrestigeReward().Total;
        m_multiplierBeforePrestige = IncomeMultiplier();
        m_roomsBeforePrestige = m_rooms.GeneratorsUnlocked();
        m_auditsWonBeforePrestige = m_raids.AuditRaidsWonThisPrestige();
    }

    /// A prestige, whoever led it: the relics are bought at the next chance.
    void Prestiged() {
        if (m_report.prestiges == 0) {
            m_multiplierOfANewGame = m_multiplierBeforePrestige;
        }
        Note(Format("prestige for {0:F0}, with {1} rooms, {2} audits won in the run and {3:F2} times the gold",
                    m_rewardOnOffer, m_roomsBeforePrestige, m_auditsWonBeforePrestige, m_multiplierBeforePrestige));
        m_prestigeGathered += m_rewardOnOffer;
        ++m_report.prestiges;
        m_relicsToBuy = true;
        m_measureAfterPrestige = true;
    }

    /// Whether so much prestige money would conjure a relic or raise one: a prestige that buys nothing only costs.
    bool RelicWithin(double money) const {
        const auto& relics = m_world.Get<ArtifactManager>();
        if (relics.CanConjure() && relics.NextArtifactCost() <= money) {
            return true;
        }
        return std::ranges::any_of(relics.OwnedArtifacts(), [money](const auto& relic) {
            return !relic->IsShardBased() && relic->CanLevelUp() && relic->NextUpgradeCost() <= money;
        });
    }

    void SpendOnRelics() {
        auto& relics = m_world.Get<ArtifactManager>();
        Wallet& wallet = m_profile.GetWallet(Currency::PrestigeCurrency);
        while (relics.CanConjure() && wallet.CanAfford(relics.NextArtifactCost()) && relics.PurchaseNewArtifact()) {
        }
        for (bool levelled = true; levelled;) {
            levelled = false;
            std::shared_ptr<Artifact> cheapest;
            for (const auto& relic : relics.OwnedArtifacts()) {
                if (!relic->IsShardBased() && relic->CanLevelUp() &&
                    (!cheapest || relic->NextUpgradeCost() < cheapest->NextUpgradeCost())) {
                    cheapest = relic;
                }
            }
            if (cheapest && wallet.CanAfford(cheapest->NextUpgradeCost())) {
                levelled = relics.UpgradeArtifact(*cheapest);
            }
        }
    }

    /// Once the relics have taken effect: whether the prestiges so far have at least doubled what the first room
    /// earned before the first of them.
    void MeasurePrestige() {
        if (!m_rooms.GetGenerator(0, 0)->IsPurchased()) {
            return;
        }
        m_measureAfterPrestige = false;
        Note(Format("relics bought: {0}, now {1:F2} times the gold",
                    m_world.Get<ArtifactManager>().OwnedArtifacts().size(), IncomeMultiplier()));
        if (!m_report.doublingPrestige && IncomeMultiplier() >= 2 * m_multiplierOfANewGame) {
            m_report.doublingPrestige = m_world.Elapsed();
        }
    }

    // Measures.

    bool SomethingToDo() const {
        if (m_raids.IsInRaid() || m_world.Get<FreeChestManager>().IsChestReady()) {
            return true;
        }
        for (const auto& location : m_rooms.Groups()) {
            if (!location->IsPurchased()) {
                return location->Definition() && m_rooms.Gold().CanAfford(location->Definition()->BasePrice());
            }
            for (const auto& room : location->Generators()) {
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

    void NoteWait(bool fighting) {
        const double now = m_world.Elapsed();
        if (now > FIRST_HOUR) {
            return;
        }
        if (fighting || SomethingToDo()) {
            m_lastChance = now;
        }
        m_report.longestWaitFirstHour = std::max(m_report.longestWaitFirstHour, now - m_lastChance);
    }

    void TakeSample() {
        const double now = m_world.Elapsed();
        m_nextSample = now + m_sampleSeconds;
        Sample sample;
        sample.seconds = now;
        sample.gold = m_rooms.Gold().Value();
        sample.income = Income();
        sample.rooms = m_rooms.GeneratorsUnlocked();
        sample.location = m_rooms.GeneratorGroupsUnlocked();
        sample.prestige = m_profile.GetWallet(Currency::PrestigeCurrency).Value();
        m_report.samples.push_back(sample);
        CheckFinite(sample);
    }

    void CheckFinite(const Sample& sample) {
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

    World& m_world;
    Report& m_report;
    CurrencyGeneratorManager& m_rooms;
    RaidManager& m_raids;
    AuditManager& m_audits;
    Profile& m_profile;
    std::optional<double> m_readingSince;
    std::optional<double> m_screenSince;
    double m_lastTutorialTap = -1;
    std::string m_tutorialRunning;
    engine::RoutineHandle m_attack;
    std::optional<double> m_attackStarted;
    std::optional<double> m_keysCappedSince;
    bool m_raidersSent = false;
    std::pair<std::string, int> m_ledBy;
    double m_ledSince = 0;
    double m_activated = 0;
    std::vector<std::shared_ptr<Chest>> m_wonChests;
    double m_lastChance = 0;
    double m_lastLookAtResults = -std::numeric_limits<double>::infinity();
    int m_auditsLostInARow = 0;
    double m_sinceTap = 0;
    double m_nextSample = 0;
    double m_sampleSeconds = 60;
    double m_prestigeGathered = 0;
    double m_multiplierBeforePrestige = 1;
    double m_rewardOnOffer = 0;
    int m_roomsBeforePrestige = 0;
    int m_auditsWonBeforePrestige = 0;
    bool m_relicsToBuy = false;
    double m_multiplierOfANewGame = 1;
    bool m_measureAfterPrestige = false;
    bool m_finished = false;
    bool m_finishAtFifthLocation = false;
};

} // namespace

Report Simulate(const Plan& plan) {
    Report report;
    {
        World world(plan.seed, plan.online);
        Player player(world, report);
        player.FinishAtFifthLocation(plan.stopAtFifthLocation);
        player.SetSampleSeconds(plan.sampleSeconds);
        player.Play(std::min(plan.firstSessionSeconds, plan.totalSeconds));
        // Each visit begins where the one before it ended, a frame or so after its planned end, so they are counted
        // rather than timed.
        const double interval = 86400.0 / std::max(1, plan.visitsPerDay);
        const auto visits = static_cast<long>(std::floor((plan.totalSeconds - plan.firstSessionSeconds) / interval));
        for (long visit = 0; visit < visits && !player.Finished(); ++visit) {
            player.Leave(interval - plan.visitSeconds);
            player.Play(plan.visitSeconds);
        }
        report.simulatedSeconds = world.Elapsed();
        report.errors.insert(report.errors.end(), world.Errors().begin(), world.Errors().end());
    }
    return report;
}

} // namespace vusk::sim
