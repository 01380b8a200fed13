#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/stars/StarManager.h"
#include "game/economy/stars/StarWallet.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/game/Competition.h"
#include "support/AttackEnd.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/storage/SaveNotices.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace vusk::game {
namespace {

using State = PVPAttackRaidManager::State;

/// The whole attack against the real server: the introductory bots, then matchmaking.
class AttackFlowTest : public test::GameTest {
protected:
    AttackFlowTest() {
        // The server writes a line for each request, so that a test can see what reached it.
        m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path(),
                                                                 std::vector<std::string>{"--log-requests"});
        EXPECT_TRUE(m_server->WaitReady()) << m_server->Log();
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
        Play("wait-ready\nwait-gone AppStart/Loading/Back\nwin rare_troll\nwin common_goblin_guard");
        m_game.WaitUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->IsDedicatedServerConnected(); },
                         "the game server's log-in", 30);
        // A player has joined a school before the hub lets them raid.
        FactionsManager::Instance()->SetFaction(Faction::Tiger);
    }

    static PVPAttackRaidManager& Attacks() { return *PVPAttackRaidManager::Instance(); }

    std::vector<std::shared_ptr<Character>> Raiders() const {
        const auto characters = ManagerCollection::Get<CharacterManager>();
        std::vector<std::shared_ptr<Character>> raiders;
        for (const std::string& id : m_raiderIds) {
            raiders.push_back(characters->GetDefenderByStringId(id));
        }
        return raiders;
    }

    /// Sends the raiders in, and waits until the matchup is shown.
    void StartAttack() {
        ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(Raiders(), {});
        m_game.WaitUntil([] { return Attacks().CurrentState() != State::Matchmaking; }, "an opponent");
    }

    /// Closes the matchup, sends every raider, and taps through whatever the end of the attack shows.
    void FightToTheEnd(bool forfeit = false) {
        if (Attacks().CurrentState() != State::Raiding) {
            m_game.WaitFor("PvPMatchmaking/Panel/Body/Matchup/Go");
            m_game.Tap("PvPMatchmaking/Panel/Body/Matchup/Go");
            m_game.WaitUntil([] { return Attacks().CurrentState() == State::Raiding; }, "the raid");
        }
        const auto raids = ManagerCollection::Get<RaidManager>();
        while (raids->SpawnNextPvPRaider()) {
        }
        if (forfeit) {
            // As a player gives up: the pause button, then the popup's forfeit.
            m_game.Tap("RaidUI/Top/Pause");
            m_game.WaitFor("PvPBattlePause/Panel/Buttons/Forfeit");
            m_game.Tap("PvPBattlePause/Panel/Buttons/Forfeit");
        }
        bool shot = false;
        m_game.WaitUntil(
            [this, &shot] {
                for (const char* button : test::ATTACK_END_BUTTONS) {
                    if (!drive::FindShown(button).empty()) {
                        if (std::string_view(button).starts_with("PvPAttackResults") && !shot) {
                            // The results stay up, over the hub, until the player taps on.
                            shot = true;
                            m_game.Wait(1);
                            m_game.Screenshot(::testing::TempDir() + "attack-results.png");
                        }
                        m_game.Tap(button);
                    }
                }
                return Attacks().CurrentState() == State::Nothing;
            },
            "the end of the attack", 400);
        WaitForTheHub(m_game);
    }

    /// The attack hands the player back to the hub, from which the next one starts.
    static void WaitForTheHub(drive::Driver& game) {
        game.WaitUntil(
            [] {
                const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
                return scenes->CurrentSectionType() == PopupType::PvPHub && !scenes->CurrentPopup();
            },
            "the hub");
    }

    /// Who stands where in the player's own defence.
    static std::vector<std::string> OwnPlacements() {
        std::vector<std::string> placed;
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        for (const DefenseSetupType type : {DefenseSetupType::OwnAuditDefense, DefenseSetupType::OwnPvPDefense}) {
            DefenseSetup* setup = setups->GetDefenseSetup(type);
            for (int location = 0; location < setup->LocationCount(); ++location) {
                for (int room = 0; room < setup->RoomCount(); ++room) {
                    placed.push_back(setup->GetAssignedCharacterID(location, room));
                }
            }
        }
        return placed;
    }

    /// Each room's defender and trap in one of the dungeons, in room order.
    static std::vector<std::string> Layout(DefenseSetupType type) {
        std::vector<std::string> layout;
        DefenseSetup* setup = ManagerCollection::Get<DefenseSetupManager>()->GetDefenseSetup(type);
        for (int location = 0; location < setup->LocationCount(); ++location) {
            for (int room = 0; room < setup->RoomCount(); ++room) {
                layout.push_back(setup->GetAssignedCharacterID(location, room) + "/" +
                                 setup->GetAssignedTrapID(location, room));
            }
        }
        return layout;
    }

    /// Fills the own defence with a trap beside the monsters, and waits while the dungeon goes to the server.
    static constexpr const char* DEFENCE_SCRIPT =
        "win-trap trap-spikes\nunlock PvPRaids\nshow Interface DefenseSetupUI\nwait 1\n"
        "tap DefenseSetupUI/Panel/Buttons/Fill\nwait 3\ntap DefenseSetupUI/Panel/Buttons/Done\nwait 2\nback\nwait 20";

    /// Player A, on the fixture's game: sets up the defence that others attack, sends the dungeon to the server, and
    /// closes. Keeps A's number and the defence, room by room.
    void SetUpDefenceAndClose() {
        Play(DEFENCE_SCRIPT);
        m_defender = App::LoadedTessixID();
        m_defence = Layout(DefenseSetupType::OwnPvPDefense);
        m_game.Close();
    }

    /// Another player on a data folder of its own, against the same server; it starts with the first script line.
    std::unique_ptr<drive::Driver> OtherPlayer(const std::string& folder) {
        auto other = std::make_unique<drive::Driver>(drive::DriverOptions{.dataFolder = folder});
        other->OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = m_server->Url(),
                    .secretsPath = server::test::WriteTestSecrets(m_serverFolder.Path()),
                }));
        });
        return other;
    }

    static void PlayOn(drive::Driver& game, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(game, in, "other", out);
    }

    /// Starts the other player's game until both servers have logged it in.
    static void LogIn(drive::Driver& game) {
        PlayOn(game, "wait-ready\nwait-gone AppStart/Loading/Back");
        game.WaitUntil([] { return ManagerCollection::Get<OnlineServiceManager>()->IsDedicatedServerConnected(); },
                       "the other player's log-in", 30);
    }

    /// Matchmakes until the defender comes up, leaving everyone else at once (which reports nothing); true with the
    /// matchup on show.
    bool MeetDefender(drive::Driver& attacker) { return MeetDefender(attacker, m_defender); }

    /// The same for whichever player `defender` is.
    bool MeetDefender(drive::Driver& attacker, std::int64_t defender) {
        for (int attempt = 0; attempt < 12; ++attempt) {
            ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(Raiders(), {});
            attacker.WaitUntil([] { return Attacks().CurrentState() != State::Matchmaking; }, "an opponent");
            if (Attacks().CurrentState() == State::Nothing) {
                return false;
            }
            attacker.WaitFor("PvPMatchmaking/Panel/Body/Matchup/Go");
            if (Attacks().SelectedOpponent()->id == defender) {
                return true;
            }
            Fight(attacker);
            ManagerCollection::Get<OnlineServiceManager>()->Forfeit();
            WalkThroughTheEnd(attacker);
        }
        return false;
    }

    /// From the matchup: every raider goes in.
    static void Fight(drive::Driver& attacker) {
        attacker.WaitFor("PvPMatchmaking/Panel/Body/Matchup/Go");
        attacker.Tap("PvPMatchmaking/Panel/Body/Matchup/Go");
        attacker.WaitUntil([] { return Attacks().CurrentState() == State::Raiding; }, "the raid");
        const auto raids = ManagerCollection::Get<RaidManager>();
        while (raids->SpawnNextPvPRaider()) {
        }
    }

    /// Waits until the raiders' fight is over, with the pause that shows its end still to come.
    static void WaitForTheEndOfTheFight(drive::Driver& attacker) {
        attacker.WaitUntil(
            [] {
                const PVPRaid* raid = ManagerCollection::Get<RaidManager>()->GetCurrentPvPRaid();
                return raid && raid->CurrentState() == Raid::State::Complete;
            },
            "the end of the fight", 400);
    }

    /// Taps through the end of the attack until the hub is back.
    static void WalkThroughTheEnd(drive::Driver& attacker) {
        attacker.WaitUntil(
            [&attacker] {
                test::TapAttackEnd(attacker);
                return Attacks().CurrentState() == State::Nothing;
            },
            "the end of the attack", 400);
        WaitForTheHub(attacker);
    }

    /// Fights the defender to the end and leaves the game in the pause that shows the fight's end, its report kept and
    /// not yet sent; gives the report's score.
    int FightAndLeaveUnreported(drive::Driver& attacker, std::int64_t defender) {
        Attacks().SkipBots();
        EXPECT_TRUE(MeetDefender(attacker, defender)) << "matchmaking offered the other player's dungeon";
        Fight(attacker);
        WaitForTheEndOfTheFight(attacker);
        attacker.Frames(2);
        EXPECT_TRUE(Attacks().UnansweredReport()) << "the report is kept as the fight ends";
        const int score = Attacks().UnansweredReport() ? Attacks().UnansweredReport()->score : 0;
        EXPECT_GT(score, 0) << "the raiders took at least one room";
        attacker.Kill();
        return score;
    }

    /// Once the game has started: waits until the game has sent its kept report and heard of the raid on its own
    /// dungeon, then collects the defence results by their button.
    static void SendTheReportAndCollectTheDefence(drive::Driver& game) {
        PlayOn(game, "wait-ready\nwait-gone AppStart/Loading/Back");
        game.WaitUntil([] { return !Attacks().UnansweredReport(); }, "the server's answer to the kept report", 120);
        game.WaitUntil(
            [] {
                ManagerCollection::Get<OnlineServiceManager>()->ConsiderRefreshingServices();
                return !PVPAttackRaidManager::Tournaments()->UnreadDefenseResults().empty();
            },
            "the defence report", 400);
        PlayOn(game, "open PvPDefenseResults\nwait 1\ntap PvPDefenseResults/Panel/Buttons/Collect\nwait 2");
    }

    /// Plays an attack whose stars bring the last key of the period, and taps through its results up to the bonus
    /// that this brings: the report is answered by then, and the attack's end waits for the bonus to be put away.
    void AttackUpToItsKeysBonus() {
        Attacks().SkipBots();
        auto& energy = *ManagerCollection::Get<EnergyManager>();
        energy.AddKeys(energy.KeysRemaining() - 1);
        StartAttack();
        Fight(m_game);
        m_game.WaitUntil(
            [this] {
                if (!drive::FindShown("EnergyBonus/Panel/Buttons/Collect").empty()) {
                    return true;
                }
                for (const char* button : test::ATTACK_END_BUTTONS) {
                    const auto input = ManagerCollection::Get<InputManager>();
                    if (!std::string_view(button).starts_with("EnergyBonus") && !drive::FindShown(button).empty() &&
                        input->IsEnabled()) {
                        m_game.Tap(button);
                    }
                }
                return false;
            },
            "the keys' bonus", 400);
        ASSERT_EQ(ScoresReported(), 1);
        ASSERT_FALSE(Attacks().UnansweredReport());
    }

    /// Puts the bonus away and taps the hub's target in the first frame that the hub takes taps again, while the
    /// attack's end is still settling.
    void TapAsTheBonusGoes(const std::string& target) {
        m_game.WaitFor("EnergyBonus/Panel/Buttons/Collect");
        Play("wait 0.5");
        m_game.Tap("EnergyBonus/Panel/Buttons/Collect");
        const auto reachable = [&target] {
            try {
                drive::PointToTap(target);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        };
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        for (int frame = 0; frame < 120 && (scenes->CurrentPopup() || !reachable()); ++frame) {
            m_game.Frames();
        }
        ASSERT_EQ(Attacks().CurrentState(), State::DisplayingRaidResults) << "the tap comes before the end settles";
        m_game.Tap(target);
    }

    /// From the server's store: the player's points on the boards of its tournaments.
    std::int64_t PointsOnTheBoard(std::int64_t player) const {
        const auto store = Store();
        server::sql::Statement& points = store->Prepare("SELECT SUM(score) FROM game_scores WHERE user_id = ?");
        points.Bind(1, player);
        const std::int64_t sum = points.Step() && !points.IsNull(0) ? points.Int(0) : 0;
        points.Reset();
        return sum;
    }

    /// From the server's store: the reports of the attacker's raids in the defender's inbox.
    int ReportsOfRaids(std::int64_t attacker, std::int64_t defender) const {
        const auto store = Store();
        server::sql::Statement& messages =
            store->Prepare("SELECT data FROM inbox_messages WHERE user_id = ? AND type = ?");
        messages.Bind(1, defender).Bind(2, server::game::RAIDED_MESSAGE);
        int count = 0;
        while (messages.Step()) {
            count += JSON::Deserialise(messages.Text(0))["sender_id"].AsInt64() == attacker;
        }
        messages.Reset();
        return count;
    }

    std::unique_ptr<server::sql::Connection> Store() const {
        return server::sql::Connect(server::sql::Location{
            server::sql::Backend::Sqlite, m_server->DataDir() + "/" + server::ServerFolder::STORE_FILE});
    }

    /// How many scores the server has been sent so far.
    int ScoresReported() const {
        // Each request has a line with its status; one that the server refused has another with the reason before it.
        return Logged("/4/event/update_score 200 ");
    }

    /// How many lines of the server's log hold the text.
    int Logged(std::string_view text) const { return m_server->Logged(text); }

    server::test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::int64_t m_defender = 0;
    std::vector<std::string> m_defence;
    std::vector<std::string> m_raiderIds{"rare_troll", "common_goblin_guard"};
};

TEST_F(AttackFlowTest, TheThreeBotsComeInOrderThenMatchmakingAndTheOwnDungeonComesBackUnchanged) {
    const std::vector<std::string> before = OwnPlacements();
    const int experience = ManagerCollection::Get<PlayerLevel>()->TotalXP();
    // As after an event run: its dungeon was the last one loaded until an attack loads another.
    PVEEventRaidManager::storedIsPVE = true;
    for (int bot = 0; bot < 3; ++bot) {
        StartAttack();
        ASSERT_EQ(Attacks().CurrentState(), State::GoingToOpponentDungeon);
        EXPECT_FALSE(PVEEventRaidManager::storedIsPVE);
        EXPECT_EQ(Attacks().GetOpponentName(),
                  Vorlan::Localisation::Translate("PVP_BOT_NAME_" + std::to_string(bot + 1)));
        FightToTheEnd();
        EXPECT_EQ(Attacks().IntroBotIndex(), bot + 1);
        EXPECT_EQ(OwnPlacements(), before) << "after bot " << bot;
        EXPECT_TRUE(ManagerCollection::Get<CharacterManager>()->InOwnDungeon());
    }
    EXPECT_TRUE(Attacks().IsBotsDone());
    EXPECT_GT(ManagerCollection::Get<PlayerLevel>()->TotalXP(), experience);

    // From now on the server finds the opponents.
    StartAttack();
    ASSERT_EQ(Attacks().CurrentState(), State::GoingToOpponentDungeon);
    EXPECT_FALSE(Attacks().CurrentOpponents().Matches.empty());
    EXPECT_FALSE(Attacks()
                     .GetNode()
                     .Parent()
                     ->GetComponentInChildren<LeaderboardEventManager>(engine::Search::All)
                     ->isNufBattle);
    FightToTheEnd();
    EXPECT_EQ(OwnPlacements(), before);

    // The bots' progress is saved as it moves: a kill keeps it.
    KillAndRestart();
    Play("wait-ready");
    EXPECT_TRUE(Attacks().IsBotsDone());
    EXPECT_EQ(Attacks().IntroBotIndex(), 3);
}

TEST_F(AttackFlowTest, AForfeitedBotAttackIsFoughtAgainstTheSameBot) {
    StartAttack();
    FightToTheEnd(true);
    EXPECT_TRUE(Attacks().DidForfeit());
    EXPECT_EQ(Attacks().IntroBotIndex(), 0);
    StartAttack();
    EXPECT_EQ(Attacks().GetOpponentName(), Vorlan::Localisation::Translate("PVP_BOT_NAME_1"));
    FightToTheEnd();
    EXPECT_EQ(Attacks().IntroBotIndex(), 1);
}

TEST_F(AttackFlowTest, AForfeitReportsNothingAndAPlayedAttackPaysItsStarsAsKeysAndARank) {
    Attacks().SkipBots();
    auto& energy = *ManagerCollection::Get<EnergyManager>();
    const auto& tournament = *PVPAttackRaidManager::Tournaments();
    const int keys = energy.KeysEarned();
    const StarWallet& stars = ManagerCollection::Get<StarManager>()->AttackStarWallet();
    const double starsBefore = stars.Value();

    // Left part-way: the server hears of no score, and nothing is earned.
    StartAttack();
    ASSERT_EQ(Attacks().CurrentState(), State::GoingToOpponentDungeon);
    FightToTheEnd(true);
    Play("wait 2");
    EXPECT_EQ(ScoresReported(), 0) << m_server->Log();
    EXPECT_EQ(energy.KeysEarned(), keys);
    EXPECT_EQ(stars.Value(), starsBefore);
    EXPECT_LE(tournament.UserScore().rank, 0);

    // Fought to the end: the score goes once, and its stars come back as keys beside a rank.
    StartAttack();
    FightToTheEnd();
    EXPECT_EQ(ScoresReported(), 1);
    const int score = tournament.UserScore().score;
    ASSERT_GT(score, 0) << "the raiders took at least one room";
    EXPECT_EQ(energy.KeysEarned(), keys + score);
    EXPECT_EQ(stars.Value(), starsBefore + score);
    EXPECT_GT(tournament.UserScore().rank, 0);
}

TEST_F(AttackFlowTest, AReportLeftUnsentUntilItsTournamentHasEndedIsRefusedAndGivenUp) {
    StartAttack();
    Fight(m_game);
    m_game.WaitFor("PvPAttackResults/Panel/Buttons", 400);
    ASSERT_TRUE(Attacks().UnansweredReport());
    const int sent = ScoresReported();
    // The tournament ends while the game is closed: the server takes no fight of it any more.
    m_game.Kill();
    ASSERT_EQ(m_server->Command({"end-event"}), 0);
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    m_game.WaitUntil([] { return !Attacks().UnansweredReport(); }, "the server's answer to the report", 120);
    EXPECT_EQ(ScoresReported(), sent + 1);
    EXPECT_EQ(Logged("update_score failed (1003): The tournament of that fight has ended."), 1);
    EXPECT_EQ(PointsOnTheBoard(App::LoadedTessixID()), 0);
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 20");
    EXPECT_FALSE(Attacks().UnansweredReport()) << "a refused report stays given up";
    EXPECT_EQ(ScoresReported(), sent + 1);
}

TEST_F(AttackFlowTest, AGameClosedWhileTheEndOfTheFightPlaysStillCountsTheFightOnceItIsBack) {
    StartAttack();
    Fight(m_game);
    // The fight is over, and the pause before the hub and the results has begun.
    WaitForTheEndOfTheFight(m_game);
    m_game.Frames(2);
    ASSERT_EQ(Attacks().CurrentState(), State::Raiding) << "the results have not come yet";
    ASSERT_TRUE(Attacks().UnansweredReport()) << "the report is kept as the fight ends";
    const int score = Attacks().UnansweredReport()->score;
    ASSERT_GT(score, 0) << "the raiders took at least one room";
    const int sent = ScoresReported();
    m_game.Kill();

    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    m_game.WaitUntil([&] { return ScoresReported() == sent + 1; }, "the report after the restart", 120);
    m_game.WaitUntil([] { return !Attacks().UnansweredReport(); }, "the server's answer to the report", 20);
    EXPECT_EQ(PointsOnTheBoard(App::LoadedTessixID()), score);
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 20");
    EXPECT_EQ(ScoresReported(), sent + 1) << "nothing goes twice";
}

TEST_F(AttackFlowTest, AForfeitWhileTheEndOfTheFightPlaysStillGivesTheFightUp) {
    StartAttack();
    Fight(m_game);
    WaitForTheEndOfTheFight(m_game);
    const int sent = ScoresReported();
    ManagerCollection::Get<OnlineServiceManager>()->Forfeit();
    WalkThroughTheEnd(m_game);
    EXPECT_FALSE(Attacks().UnansweredReport());
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 20");
    EXPECT_FALSE(Attacks().UnansweredReport());
    EXPECT_EQ(ScoresReported(), sent);
}

TEST_F(AttackFlowTest, TheAttackScreenSendsTheRaidersOneByOneAndACardHurtsTheDefenders) {
    Play("win common_bat\nwin common_skeleton\nwin common_mushroom\nwin-card card_meteor\nwin-card card_war_cry\n"
         "win-card card_haste");
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto cards = ManagerCollection::Get<SpellCardManager>();
    std::vector<std::shared_ptr<Character>> raiders = Raiders();
    for (const char* id : {"common_bat", "common_skeleton", "common_mushroom"}) {
        raiders.push_back(characters->GetDefenderByStringId(id));
    }
    ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(raiders, {cards->GetSpellCardByStringId("card_meteor"),
                                                                        cards->GetSpellCardByStringId("card_war_cry"),
                                                                        cards->GetSpellCardByStringId("card_haste")});
    m_game.WaitFor("PvPMatchmaking/Panel/Body/Matchup/Go");
    m_game.Screenshot(::testing::TempDir() + "matchup.png");
    m_game.Tap("PvPMatchmaking/Panel/Body/Matchup/Go");
    m_game.WaitUntil([] { return Attacks().CurrentState() == State::Raiding; }, "the raid");

    const PVPRaidUI& screen = *UserInterfaceManager::Instance()->GetPvPRaidUI();
    ASSERT_TRUE(screen.RaiderQueue()[4]->Item()) << "every raider waits in its place";
    EXPECT_EQ(screen.RaiderQueue()[4]->Item()->Definition().ID(), raiders[4]->Definition().ID());
    ASSERT_EQ(screen.SpellCardQueue()[0]->Item()->Id(), "card_meteor");
    ASSERT_EQ(screen.SpellCardEffects().size(), 3u) << "each card has its look before the first is cast";

    // The meteor falls on the opponent's defenders before a single raider is in.
    const auto health = [] {
        int total = 0;
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        for (const auto& defender : setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense)->Defenders()) {
            total += defender->Health();
        }
        return total;
    };
    const int before = health();
    m_game.Tap("RaidUI/Bottom/Cards/C1");
    Play("wait 1");
    EXPECT_LT(health(), before);
    EXPECT_TRUE(screen.SpellCardQueue()[0]->HasBeenTriggered());
    EXPECT_GT(screen.SpellCardQueue()[1]->SendCooldownRemainingSeconds(), 0) << "the next card waits";

    // One raider goes in; every other waits out the cooldown first.
    m_game.Tap("RaidUI/Bottom/Raiders/R1");
    EXPECT_TRUE(screen.RaiderQueue()[0]->HasBeenTriggered());
    EXPECT_GT(screen.RaiderQueue()[1]->SendCooldownRemainingSeconds(), 0);
    m_game.Tap("RaidUI/Bottom/Raiders/R2");
    EXPECT_FALSE(screen.RaiderQueue()[1]->HasBeenTriggered()) << "a tap during the cooldown sends nothing";
    m_game.Screenshot(::testing::TempDir() + "attack.png");
    FightToTheEnd();
}

// A player who leaves the game as an attack ends and comes back an hour later finds the welcome back over its
// results, which came up in the same frame. Once it is put away, the results show the attack, and its end waits for
// them.
TEST_F(AttackFlowTest, ResultsThatTheWelcomeBackCoveredAsTheyCameUpStillShowTheAttackAndHoldItsEnd) {
    Attacks().SkipBots();
    // A room that earns while the player is away, who is then welcomed back.
    CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));
    StartAttack();
    const std::string opponent = Attacks().GetOpponentName();
    ASSERT_FALSE(opponent.empty());
    Fight(m_game);
    m_game.WaitUntil([] { return Attacks().CurrentState() == State::DisplayingRaidResults; },
                     "the frame in which the results are asked for", 400);
    m_game.Away(3600);
    Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double");
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    EXPECT_THAT(scenes->PopupStack(), testing::ElementsAre("PvPAttackResults", "WelcomeBackMessage"));
    Play("back\nwait-for PvPAttackResults/Panel/Buttons\nwait 1");
    EXPECT_EQ(Attacks().CurrentState(), State::DisplayingRaidResults) << "the attack's end waits for its results";
    const auto versus = drive::FindShown("PvPAttackResults/Panel/Body/Versus");
    ASSERT_EQ(versus.size(), 1U);
    EXPECT_THAT(versus.front()->GetComponent<Vorlan::SmartText>()->GetText(), testing::HasSubstr(opponent))
        << "the results were filled";
    WalkThroughTheEnd(m_game);
    EXPECT_EQ(ScoresReported(), 1);
}

// The bonus for the last key comes with the answer to the attack's score. A save notice that comes up over it in that
// frame leaves it beneath, and the attack's end still waits until the bonus has been collected.
TEST_F(AttackFlowTest, AKeysBonusThatASaveNoticeCoveredAsItCameUpStillHoldsTheAttacksEnd) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    scenes->OnPopupShown.Add(this, [this, scenes](PopupType type) {
        if (type == PopupType::EnergyBonus) {
            scenes->OnPopupShown.RemoveAll(this);
            Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
        }
    });
    Attacks().SkipBots();
    auto& energy = *ManagerCollection::Get<EnergyManager>();
    energy.AddKeys(energy.KeysRemaining() - 1);
    StartAttack();
    Fight(m_game);
    m_game.WaitUntil(
        [this] {
            if (!drive::FindShown("ErrorMessage/Panel/Buttons/Back").empty()) {
                return true;
            }
            for (const char* button : test::ATTACK_END_BUTTONS) {
                const auto input = ManagerCollection::Get<InputManager>();
                if (!std::string_view(button).starts_with("EnergyBonus") && !drive::FindShown(button).empty() &&
                    input->IsEnabled()) {
                    m_game.Tap(button);
                }
            }
            return false;
        },
        "the notice over the keys' bonus", 400);
    Play("wait 3");
    const std::vector<std::string> stack = scenes->PopupStack();
    ASSERT_GE(stack.size(), 2U);
    EXPECT_THAT(std::vector(stack.end() - 2, stack.end()), testing::ElementsAre("EnergyBonus", "ErrorMessage"));
    EXPECT_EQ(Attacks().CurrentState(), State::DisplayingRaidResults) << "the attack's end waits for the bonus";

    Play("tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nwait 1");
    EXPECT_EQ(scenes->CurrentPopupType(), PopupType::EnergyBonus);
    WalkThroughTheEnd(m_game);
    EXPECT_EQ(ScoresReported(), 1);
}

TEST_F(AttackFlowTest, AnotherPlayerAttacksTheRealDefenceAndItsResultIsCollectedOnce) {
    // Player A sets up the defence that others attack, and the dungeon goes to the server.
    SetUpDefenceAndClose();
    ASSERT_TRUE(std::ranges::any_of(m_defence, [](const std::string& room) { return room.ends_with("/trap-spikes"); }));
    ASSERT_GT(m_defender, 0);

    // Player B, on a data folder of its own, has fought the bots and looks for Tigers until A comes up.
    test::TemporaryFolder otherFolder;
    const auto attacker = OtherPlayer(otherFolder.Path());
    LogIn(*attacker);
    PlayOn(*attacker, "win rare_troll\nwin common_goblin_guard");
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    FactionsManager::Instance()->SetRaidFaction(Faction::Tiger);
    Attacks().SkipBots();
    ASSERT_TRUE(MeetDefender(*attacker)) << "matchmaking offered the other player's dungeon";
    // B meets A's own defenders and traps, each in the room where A put it.
    EXPECT_EQ(Layout(DefenseSetupType::OpponentPvPDefense), m_defence);
    // A has chosen no name, and matchmaking names no place on the board: no "#0" for it.
    PlayOn(*attacker, "expect PvPMatchmaking/Panel/Body/Matchup/Opponent/Name \"A rival manager\"\n"
                      "expect-no PvPMatchmaking/Panel/Body/Matchup/Opponent/Rank");
    Fight(*attacker);
    // The results call A as the matchup did, on A's card and in the line of who fought whom.
    attacker->WaitFor("PvPAttackResults/Panel/Buttons", 400);
    PlayOn(*attacker, "expect PvPAttackResults/Panel/Body/Names/Opponent/Name \"A rival manager\"\n"
                      "expect PvPAttackResults/Panel/Body/Versus \"against A rival manager\"");
    WalkThroughTheEnd(*attacker);
    const std::int64_t attackerId = App::LoadedTessixID();
    attacker->Close();

    // A hears of the attack, collects what it took, and finds nothing more after a restart.
    m_game.Start();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    const auto unread = [] { return PVPAttackRaidManager::Tournaments()->UnreadDefenseResults().size(); };
    m_game.WaitUntil(
        [&unread] {
            ManagerCollection::Get<OnlineServiceManager>()->ConsiderRefreshingServices();
            return unread() > 0;
        },
        "the defence report", 400);
    const InboxData* report = PVPAttackRaidManager::Tournaments()->UnreadDefenseResults().front().Message->Data();
    ASSERT_TRUE(report && report->Find("sender_id"));
    EXPECT_EQ(report->Find("sender_id")->AsInt64(), attackerId);
    const int score = report->Find("score") ? report->Find("score")->AsInt().value_or(0) : 0;
    const StarWallet& stars = ManagerCollection::Get<StarManager>()->AttackStarWallet();
    const double starsBefore = stars.Value();
    Play("open PvPDefenseResults\nwait 1");
    m_game.Screenshot(::testing::TempDir() + "defence-results.png");
    Play("tap PvPDefenseResults/Panel/Buttons/Collect\nwait 2");
    EXPECT_EQ(unread(), 0u);
    EXPECT_EQ(stars.Value(), starsBefore + score) << "the report pays its score as stars";
    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 40");
    ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
    Play("wait 20");
    EXPECT_EQ(unread(), 0u) << "a collected report does not come back";
}

TEST_F(AttackFlowTest, AnAttackLeftOnAnyOfItsEndScreensCountsOnceOnTheBoardAndInTheDefendersInbox) {
    SetUpDefenceAndClose();
    test::TemporaryFolder otherFolder;
    const auto attacker = OtherPlayer(otherFolder.Path());
    LogIn(*attacker);
    // Five raiders take rooms from A's defence, and each room is a point to find on the board.
    m_raiderIds = {"rare_troll", "common_goblin_guard", "common_bat", "common_skeleton", "common_mushroom"};
    for (const std::string& id : m_raiderIds) {
        PlayOn(*attacker, "win " + id);
    }
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    FactionsManager::Instance()->SetRaidFaction(Faction::Tiger);
    Attacks().SkipBots();
    const std::int64_t attackerId = App::LoadedTessixID();

    // The game is killed on each screen of the attack's end in turn (the energy bonus comes when the attack's stars
    // bring the last key), and the last attack is tapped through.
    std::int64_t points = 0;
    int raids = 0;
    for (const std::string leftOn :
         {"EnergyBonus/Panel/Buttons/Collect", "PvPAttackResults/Panel/Buttons", "ExpGained/Panel/Buttons/Done", ""}) {
        SCOPED_TRACE(leftOn);
        auto& energy = *ManagerCollection::Get<EnergyManager>();
        if (leftOn.starts_with("EnergyBonus")) {
            energy.AddKeys(energy.KeysRemaining() - 1);
        }
        ASSERT_TRUE(MeetDefender(*attacker)) << "matchmaking offered the other player's dungeon";
        Fight(*attacker);
        attacker->WaitFor("PvPAttackResults/Panel/Buttons", 400);
        ASSERT_TRUE(Attacks().UnansweredReport()) << "the report is kept from the end of the fight";
        const int score = Attacks().UnansweredReport()->score;
        ASSERT_GT(score, 0) << "the raiders took a room";
        points += score;
        ++raids;
        const int sent = ScoresReported();
        if (leftOn.empty()) {
            WalkThroughTheEnd(*attacker);
        } else {
            attacker->WaitUntil(
                [&] {
                    if (!drive::FindShown(leftOn).empty()) {
                        return true;
                    }
                    for (const char* button : test::ATTACK_END_BUTTONS) {
                        const auto input = ManagerCollection::Get<InputManager>();
                        if (!std::string_view(button).starts_with(leftOn) && !drive::FindShown(button).empty() &&
                            input->IsEnabled()) {
                            attacker->Tap(button);
                        }
                    }
                    return false;
                },
                "the screen to leave the game on", 400);
            const bool answered = leftOn.starts_with("EnergyBonus");
            EXPECT_EQ(Attacks().UnansweredReport() == nullptr, answered);
            EXPECT_EQ(ScoresReported(), sent + (answered ? 1 : 0));
            // The experience comes once: as the results close, or after the restart for a game left on them.
            const int experience = ManagerCollection::Get<PlayerLevel>()->TotalXP();
            attacker->Kill();
            LogIn(*attacker);
            if (answered) {
                EXPECT_FALSE(Attacks().UnansweredReport()) << "an answered report is not sent again";
            }
            if (leftOn.starts_with("PvPAttackResults")) {
                EXPECT_GT(ManagerCollection::Get<PlayerLevel>()->TotalXP(), experience);
            } else {
                EXPECT_EQ(ManagerCollection::Get<PlayerLevel>()->TotalXP(), experience);
            }
            attacker->WaitUntil([] { return !Attacks().UnansweredReport(); }, "the report after the restart", 120);
        }
        EXPECT_EQ(ScoresReported(), sent + 1);
        EXPECT_EQ(PointsOnTheBoard(attackerId), points);
        EXPECT_EQ(ReportsOfRaids(attackerId, m_defender), raids);
        // The board shows what counted once the reply is in.
        attacker->WaitUntil([&] { return PVPAttackRaidManager::Tournaments()->UserScore().score == points; },
                            "the points on the board", 20);
    }
    // Nothing of it goes again after a plain restart.
    const int sent = ScoresReported();
    const int experience = ManagerCollection::Get<PlayerLevel>()->TotalXP();
    attacker->Close();
    LogIn(*attacker);
    PlayOn(*attacker, "wait 20");
    EXPECT_EQ(ScoresReported(), sent);
    EXPECT_EQ(ManagerCollection::Get<PlayerLevel>()->TotalXP(), experience);
    EXPECT_EQ(PointsOnTheBoard(attackerId), points);
    EXPECT_EQ(ReportsOfRaids(attackerId, m_defender), raids);

    // Left on the results once more, and the next attack starts as soon as the game is back: the report goes once,
    // before the new attack asks for an opponent, whichever of the two sends it.
    ASSERT_TRUE(MeetDefender(*attacker));
    Fight(*attacker);
    attacker->WaitFor("PvPAttackResults/Panel/Buttons", 400);
    ASSERT_TRUE(Attacks().UnansweredReport());
    points += Attacks().UnansweredReport()->score;
    const int before = ScoresReported();
    attacker->Kill();
    LogIn(*attacker);
    ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(Raiders(), {});
    attacker->WaitUntil([] { return Attacks().CurrentState() != State::Matchmaking; }, "an opponent");
    EXPECT_FALSE(Attacks().UnansweredReport());
    EXPECT_EQ(ScoresReported(), before + 1);
    EXPECT_EQ(PointsOnTheBoard(attackerId), points);
    EXPECT_EQ(ReportsOfRaids(attackerId, m_defender), raids + 1);
}

TEST_F(AttackFlowTest, AnAttackTappedAsTheLastOnesBonusGoesAsksNoAuditQuestionAndTheLastEndsOnce) {
    auto& raids = *ManagerCollection::Get<RaidManager>();
    int ended = 0;
    int cleanedUp = 0;
    raids.OnRaidEnded.Add(this, [&ended](Raid& /*raid*/) { ++ended; });
    raids.OnRaidCleanUp.Add(this, [&cleanedUp](Raid& /*raid*/) { ++cleanedUp; });
    AttackUpToItsKeysBonus();
    const int experience = ManagerCollection::Get<PlayerLevel>()->TotalXP();
    TapAsTheBonusGoes("PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Attack");

    // The new attack waits for the last one's end, and then asks only about the keys, which are all found.
    bool asked = false;
    m_game.WaitUntil(
        [&] {
            if (!drive::FindShown("PvPConflict/Panel/Buttons/Continue").empty()) {
                // As the player did: raid anyway.
                asked = true;
                m_game.Tap("PvPConflict/Panel/Buttons/Continue");
            }
            if (!drive::FindShown("EnergyPurchase/Panel/Buttons/Continue").empty()) {
                EXPECT_EQ(Attacks().CurrentState(), State::Nothing) << "the last attack has ended first";
                m_game.Tap("EnergyPurchase/Panel/Buttons/Continue");
            }
            return !drive::FindShown("PvPHub/Page/AttackerPicker/Continue").empty();
        },
        "the party picker");
    raids.OnRaidEnded.RemoveAll(this);
    raids.OnRaidCleanUp.RemoveAll(this);
    EXPECT_FALSE(asked) << "no audit was running";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(cleanedUp, 1);
    EXPECT_EQ(ManagerCollection::Get<MissionManager>()->FindMission("raid_opponents")->CurrentTotalProgress(), 1);
    EXPECT_EQ(ManagerCollection::Get<PlayerLevel>()->TotalXP(), experience);
    EXPECT_EQ(ScoresReported(), 1);
    EXPECT_TRUE(ManagerCollection::Get<CharacterManager>()->InOwnDungeon());

    // And the next attack is played in full.
    StartAttack();
    ASSERT_EQ(Attacks().CurrentState(), State::GoingToOpponentDungeon);
    FightToTheEnd();
    EXPECT_EQ(ScoresReported(), 2);
}

TEST_F(AttackFlowTest, NeitherTheDefenceNorAPutOffEndsAgainAnAttackWhoseEndIsSettling) {
    auto& raids = *ManagerCollection::Get<RaidManager>();
    int ended = 0;
    raids.OnRaidEnded.Add(this, [&ended](Raid& /*raid*/) { ++ended; });
    AttackUpToItsKeysBonus();
    // What puts the running raid off for another (the event's assault, a lesson) finds no audit to put off.
    raids.PostponeActiveRaids(true);
    EXPECT_EQ(ended, 1);
    TapAsTheBonusGoes("PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Defence/SetUp");
    m_game.WaitUntil([] { return Attacks().CurrentState() == State::Nothing; }, "the end of the attack");
    Play("wait 1");
    raids.OnRaidEnded.RemoveAll(this);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ManagerCollection::Get<MissionManager>()->FindMission("raid_opponents")->CurrentTotalProgress(), 1);
    // The screen shown and the dungeon behind it agree: the defence's set-up is up only over the defence.
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    EXPECT_EQ(characters->InPvPDefenseSetup(), setups->SetupType() == DefenseSetupType::OwnPvPDefense);

    // Once the attack is over, the button leads to the defence.
    if (!characters->InPvPDefenseSetup()) {
        m_game.Tap("PvPHub/Page/Main/Raiding/Scroll/Viewport/Content/Defence/SetUp");
        Play("wait 1");
    }
    EXPECT_TRUE(characters->InPvPDefenseSetup());
    EXPECT_EQ(setups->SetupType(), DefenseSetupType::OwnPvPDefense);
}

TEST_F(AttackFlowTest, AFoughtAttackCountsForTheRaidMissionsWhichPayOnceAndAreKeptAfterARestart) {
    for (const char* id : {"raid_opponents", "raid_wins", "raid_losses", "raid_party"}) {
        ASSERT_NE(ManagerCollection::Get<MissionManager>()->FindMission(id), nullptr) << id << " is in use";
    }
    const auto mission = [](std::string_view id) -> Mission& {
        return *ManagerCollection::Get<MissionManager>()->FindMission(id);
    };
    const auto gems = [] { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); };
    ASSERT_EQ(mission("raid_opponents").CurrentTotalProgress(), 0);

    StartAttack();
    FightToTheEnd();
    EXPECT_EQ(mission("raid_opponents").CurrentTotalProgress(), 1);
    EXPECT_EQ(mission("raid_wins").CurrentTotalProgress() + mission("raid_losses").CurrentTotalProgress(), 1)
        << "the attack was either won or lost";
    EXPECT_EQ(mission("raid_party").CurrentTotalProgress(), static_cast<double>(m_raiderIds.size()));

    // The first stage pays once, and neither the second tap nor the restart pays it again.
    Mission& opponents = mission("raid_opponents");
    ASSERT_TRUE(opponents.CanClaimReward());
    const double before = gems();
    EXPECT_TRUE(ManagerCollection::Get<MissionManager>()->CollectReward(opponents));
    const double paid = gems();
    EXPECT_GT(paid, before);
    EXPECT_FALSE(ManagerCollection::Get<MissionManager>()->CollectReward(opponents));
    EXPECT_EQ(gems(), paid);

    Restart();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    EXPECT_EQ(mission("raid_opponents").CurrentTotalProgress(), 1);
    EXPECT_EQ(mission("raid_opponents").CollectedRewardCount(), 1);
    EXPECT_FALSE(mission("raid_opponents").CanClaimReward());
    EXPECT_EQ(mission("raid_party").CurrentTotalProgress(), static_cast<double>(m_raiderIds.size()));
    EXPECT_EQ(gems(), paid);
}

TEST_F(AttackFlowTest, TwoPlayersWhoRaidEachOtherBeforeEitherIsCountedEndWithWalletsBoardsAndReportsThatAgree) {
    const auto wallet = [] { return ManagerCollection::Get<StarManager>()->AttackStarWallet().Value(); };
    const auto ownRow = [] { return PVPAttackRaidManager::Tournaments()->UserScore(); };

    // A, of the Tigers, and B, of the Cranes, each set up a defence for the other to raid.
    SetUpDefenceAndClose();
    const std::int64_t a = m_defender;
    test::TemporaryFolder otherFolder;
    const auto b = OtherPlayer(otherFolder.Path());
    LogIn(*b);
    PlayOn(*b, "win rare_troll\nwin common_goblin_guard");
    FactionsManager::Instance()->SetFaction(Faction::Crane);
    FactionsManager::Instance()->SetRaidFaction(Faction::Tiger);
    PlayOn(*b, DEFENCE_SCRIPT);
    const std::int64_t bId = App::LoadedTessixID();
    ASSERT_GT(bId, 0);
    ASSERT_NE(bId, a);

    // Each raids the other's dungeon before the server has counted either raid: B first, then A, each game left
    // as the fight ends.
    const double bBefore = wallet();
    const int bScore = FightAndLeaveUnreported(*b, a);
    m_game.Start();
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    FactionsManager::Instance()->SetRaidFaction(Faction::Crane);
    const double aBefore = wallet();
    const int aScore = FightAndLeaveUnreported(m_game, bId);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ScoresReported(), 0);

    // B comes back and its report goes. A comes back: its own report goes, and B's raid on it comes in the same
    // start. Each collects the raid on it.
    LogIn(*b);
    b->WaitUntil([] { return !Attacks().UnansweredReport(); }, "the server's answer to B's report", 120);
    b->Close();
    SendTheReportAndCollectTheDefence(m_game);
    EXPECT_EQ(wallet(), aBefore + aScore + bScore) << "A's attack and the raid on A, each paid once";
    m_game.WaitUntil([&] { return ownRow().score == aScore; }, "A's points on its board", 20);
    m_game.Close();
    SendTheReportAndCollectTheDefence(*b);
    EXPECT_EQ(wallet(), bBefore + bScore + aScore) << "B's attack and the raid on B, each paid once";
    b->WaitUntil([&] { return ownRow().score == bScore; }, "B's points on its board", 20);

    // The server holds each raid once: the points, and the report in the other's inbox.
    EXPECT_EQ(ScoresReported(), 2);
    EXPECT_EQ(PointsOnTheBoard(a), aScore);
    EXPECT_EQ(PointsOnTheBoard(bId), bScore);
    EXPECT_EQ(ReportsOfRaids(a, bId), 1);
    EXPECT_EQ(ReportsOfRaids(bId, a), 1);

    // Neither pays again after a restart.
    b->Close();
    LogIn(*b);
    PlayOn(*b, "wait 20");
    EXPECT_EQ(wallet(), bBefore + bScore + aScore);
    EXPECT_TRUE(PVPAttackRaidManager::Tournaments()->UnreadDefenseResults().empty());
    b->Close();
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 20");
    EXPECT_EQ(wallet(), aBefore + aScore + bScore);
    EXPECT_TRUE(PVPAttackRaidManager::Tournaments()->UnreadDefenseResults().empty());
    EXPECT_EQ(ScoresReported(), 2);
}

} // namespace
} // namespace vusk::game
