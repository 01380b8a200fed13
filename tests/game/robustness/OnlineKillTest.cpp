#include "LongRuns.h"
#include "base/Format.h"
#include "desktop/services/LocalBilling.h"
#include "desktop/services/LocalOnlineServer.h"
#include "engine/Engine.h"
#include "engine/device/IFileSystem.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/raids/RaidManager.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "server/ServerFolder.h"
#include "server/ServerProcess.h"
#include "server/ServerTesting.h"
#include "support/AttackEnd.h"
#include "support/ForwardingFileSystem.h"
#include "support/TemporaryFolder.h"
#include "vorlan/store/StoreManager.h"
#include "vorlan/tessix/services/User.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace vusk::game {
namespace {

using namespace std::chrono_literals;
using State = PVPAttackRaidManager::State;
using EventState = PVEEventRaidManager::State;
using Ext = IInboxMessageExtentions;

/// In the environment of one life of the game, the folder that the lives share; unset in the test itself.
constexpr const char* LIFE_FOLDER = "VUSK_KILL_LIFE_FOLDER";
constexpr const char* LIFE_NUMBER = "VUSK_KILL_LIFE_NUMBER";
constexpr const char* LIFE_SERVER = "VUSK_KILL_LIFE_SERVER";
constexpr const char* LIFE_SECRETS = "VUSK_KILL_LIFE_SECRETS";
constexpr const char* LIFE_SERVER_DATA = "VUSK_KILL_LIFE_SERVER_DATA";
constexpr const char* LIFE_IS_LAST = "VUSK_KILL_LIFE_IS_LAST";

/// A kill loses at most half a minute of play: the game saves everything every twenty seconds, in the frame after.
constexpr double MOST_SECONDS_LOST = 30 + 2 * drive::Driver::STEP;
/// The gem pack that every purchase buys.
constexpr std::string_view PACK = "GemPack2";
/// The gift that the operator posts to the player for each claim, and the prestige it holds: nothing else in these
/// lives pays prestige (the assaults' chests pay gems), so each gift can be counted.
constexpr std::string_view GIFT_TITLE = "Sorry for the trouble";
constexpr int GIFT_PRESTIGE = 3;

using vusk::test::FromEnvironment;

/// What a life had in memory, written down at the end of every frame and before every write of the game's: what a
/// kill may lose, and what a save may never exceed.
struct Figures {
    double clock = 0;
    double secondsPlayed = 0;
    double lifetimeKeys = 0;
    int raidsWon = 0;

    std::string Written() const {
        return Format("{0:R} {1:R} {2:R} {3}", clock, secondsPlayed, lifetimeKeys, raidsWon);
    }
    static std::optional<Figures> Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        Figures figures;
        if (in >> figures.clock >> figures.secondsPlayed >> figures.lifetimeKeys >> figures.raidsWon) {
            return figures;
        }
        return std::nullopt;
    }
    static Figures Now(double clock) {
        const auto stats = LifetimeStats::Instance();
        return {clock, stats->TotalSeconds(), stats->LifetimeRaidKeyCurrency(), stats->TotalPVPRaidsWon()};
    }
};

/// The data folder's files as the game writes them, with a word to the life before any bytes go to the system, so that
/// what the life notes of the game's memory is never behind what a save holds, even when the game writes in the
/// middle of a frame.
class WatchedFiles final : public test::ForwardingFileSystem {
public:
    WatchedFiles(engine::IFileSystem& files, std::function<void()> beforeWriting)
        : ForwardingFileSystem(files), m_beforeWriting(std::move(beforeWriting)) {}

    std::unique_ptr<engine::IWritableFile> Create(const std::string& path) override {
        return std::make_unique<File>(ForwardingFileSystem::Create(path), m_beforeWriting);
    }
    std::unique_ptr<engine::IWritableFile> OpenForAppend(const std::string& path) override {
        return std::make_unique<File>(ForwardingFileSystem::OpenForAppend(path), m_beforeWriting);
    }
    void Move(const std::string& from, const std::string& to) override {
        m_beforeWriting();
        ForwardingFileSystem::Move(from, to);
    }

private:
    class File final : public engine::IWritableFile {
    public:
        File(std::unique_ptr<engine::IWritableFile> file, std::function<void()> beforeWriting)
            : m_file(std::move(file)), m_beforeWriting(beforeWriting) {}
        void Append(std::span<const std::uint8_t> bytes) override {
            m_beforeWriting();
            m_file->Append(bytes);
        }
        void Sync() override { m_file->Sync(); }

    private:
        std::unique_ptr<engine::IWritableFile> m_file;
        std::function<void()> m_beforeWriting;
    };

    std::function<void()> m_beforeWriting;
};

/// Thrown by a life for a fault that it found in what the last life left.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One life of the game on the shared data folder: it starts, checks what the life before it left against what that
/// life had in memory when it was killed, and plays online (attacks, event assaults, purchases, claims) until it is
/// killed.
/// The last life only checks, and tells the server's figures for the test to compare.
class Life : public Tracked {
public:
    Life()
        : m_folder(std::getenv(LIFE_FOLDER)),
          m_number(FromEnvironment(LIFE_NUMBER, 1)),
          m_game({.dataFolder = (m_folder / "data").string(), .seed = static_cast<std::uint64_t>(m_number)}),
          m_dice(static_cast<std::uint64_t>(m_number) * 7919) {
        m_game.OnStarting.Add(this, [this] {
            engine::Engine::Current().Provide<platform::IOnlineServer>(
                std::make_shared<desktop::LocalOnlineServer>(desktop::LocalOnlineServer::Options{
                    .serverUrl = std::getenv(LIFE_SERVER),
                    .secretsPath = std::getenv(LIFE_SECRETS),
                }));
            engine::Engine::Current().OnFrameEnded.Add(this, [this] { WriteFigures(); });
            engine::Engine::Current().Provide<engine::IFileSystem>(
                std::make_shared<WatchedFiles>(engine::Service<engine::IFileSystem>(), [this] { WriteFigures(); }));
        });
        // The machine's social network is not the one that the test's server knows.
        m_game.AllowError("InvalidFacebookToken");
        m_lastLife = Figures::Read(m_folder / "figures");
        // The clock goes on from the moment of the kill, as a player's would.
        m_game.Clock().Set(m_lastLife ? m_lastLife->clock
                                      : static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                                                std::chrono::system_clock::now().time_since_epoch())
                                                                .count()));
    }

    void Run() {
        m_figuresFile = ::open((m_folder / "figures.next").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        m_game.Start();
        // What the save held, before this life has played a frame of it.
        m_game.WaitUntil([] { return Profile::Instance() && Profile::Instance()->IsLoaded(); }, "the save", 60);
        const double secondsPlayed = LifetimeStats::Instance()->TotalSeconds();
        const double loadedKeys = LifetimeStats::Instance()->LifetimeRaidKeyCurrency();
        const int loadedWins = LifetimeStats::Instance()->TotalPVPRaidsWon();
        Play("wait-ready 60\nwait-gone AppStart/Loading/Back 30");
        PlayUntil([] { return LoggedInToBoth(); }, 60s, "the log-in to both servers");

        if (m_number == 1) {
            SetUp();
        } else if (m_lastLife) {
            const double lost = m_lastLife->secondsPlayed - secondsPlayed;
            Report(Format("lost {0:F1}", lost));
            if (lost > MOST_SECONDS_LOST) {
                throw Broken(Format("{0:F1} seconds of play were lost", lost));
            }
            // A save holds nothing that its life had not: whatever more there is was paid twice. The gems and the
            // prestige are counted below against the orders and the gifts instead, since a chest that was not yet
            // opened is paid as the save loads.
            const auto overpaid = [](std::string_view what, double saved, double had) {
                if (saved > had) {
                    throw Broken(
                        Format("the save holds {0} {1} where the game had {2} when it was killed", saved, what, had));
                }
            };
            overpaid("lifetime raid keys", loadedKeys, m_lastLife->lifetimeKeys);
            overpaid("raids won", loadedWins, m_lastLife->raidsWon);
        }
        CheckPurchases();
        Report("playing");
        if (std::getenv(LIFE_IS_LAST)) {
            TellTheScores();
            m_game.Close();
            return;
        }
        for (;;) {
            const int action = std::uniform_int_distribution<int>(0, 4)(m_dice);
            const char* name = action == 0 ? "purchase" : action == 1 ? "assault" : action == 4 ? "claim" : "attack";
            Report(std::string("begin ") + name);
            try {
                bool done = true;
                switch (action) {
                case 0: Purchase(); break;
                case 1: done = Assault(); break;
                case 4: Claim(); break;
                default: done = Attack(); break;
                }
                Report(std::string(done ? "end " : "skipped ") + name);
            } catch (const drive::Failure& failure) {
                // A screen that this player does not know, such as a level's celebration, came in the way: the
                // player goes back to the dungeon and on to the next thing, as a person would. What the game logs
                // as an error still fails the life.
                const std::string what = failure.what();
                if (what.find(" is covered by ") == std::string::npos && what.find("in vain") == std::string::npos) {
                    throw;
                }
                Report(std::string("skipped ") + name + " (" + what.substr(0, what.find('\n')) + ")");
                GoHome();
            }
        }
    }

private:
    static bool LoggedInToBoth() {
        const auto online = ManagerCollection::Get<OnlineServiceManager>();
        return online && online->LoggedIntoTessix() && online->IsDedicatedServerConnected();
    }

    std::string Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(m_game, in, "life", out);
        return out.str();
    }

    /// Plays while real time passes, as the server needs it to, until `done`.
    void PlayUntil(const std::function<bool()>& done, std::chrono::seconds limit, std::string_view what) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                throw drive::Failure("waited in vain for " + std::string(what));
            }
            m_game.Frames();
            std::this_thread::sleep_for(1ms);
        }
    }

    void WriteFigures() {
        if (m_figuresFile < 0 || !LifetimeStats::Instance() || !Profile::Instance() ||
            !Profile::Instance()->IsLoaded()) {
            return;
        }
        // Padded, so that a shorter line leaves nothing of a longer one behind.
        std::string line = Figures::Now(m_game.Clock().UnixSeconds()).Written();
        line.resize(160, ' ');
        line += '\n';
        if (::pwrite(m_figuresFile, line.data(), line.size(), 0) < 0) {
            throw drive::Failure("cannot write the figures");
        }
        if (!m_figuresLinked) {
            // The last life's figures count until this life has some of its own.
            std::filesystem::rename(m_folder / "figures.next", m_folder / "figures");
            m_figuresLinked = true;
        }
    }

    /// Why an action could not be done now, for the test's figures.
    bool Skip(const std::string& why) {
        Report("note " + why.substr(0, why.find('\n')));
        return false;
    }

    /// A line for the test, which waits for "playing" before it kills.
    void Report(const std::string& line) {
        std::ofstream(m_folder / "reports", std::ios::app) << m_number << ' ' << line << std::endl;
    }

    /// The first life: a player with a school, raiders for both kinds of fight, and the first purchase, which tells
    /// what each pays.
    void SetUp() {
        // Enough raiders for three assaults of five before a run must end: the fallen sit out the rest of their run.
        Play("unlock PvPRaids");
        for (const char* monster :
             {"rare_troll", "common_goblin_guard", "common_bat", "common_skeleton", "common_mushroom", "rare_imp",
              "rare_mummy", "common_ghost", "common_frog", "common_crab", "common_mimic", "rare_witch", "rare_golem",
              "rare_minotaur", "epic_dragon"}) {
            Play(std::string("win ") + monster);
        }
        FactionsManager::Instance()->SetFaction(Faction::Tiger);
        Play("wait 6");
        const double before = Gems();
        Purchase();
        std::ofstream(m_folder / "pack") << Format("{0:R} {1:R}\n", before, Gems() - before);
    }

    static double Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency).Value(); }
    static PurchaseManager& Purchases() { return *ManagerCollection::Get<PurchaseManager>(); }
    static desktop::LocalBilling& Billing() {
        return dynamic_cast<desktop::LocalBilling&>(engine::Service<platform::IBilling>());
    }
    static SceneTransitionManager& Scenes() { return *ManagerCollection::Get<SceneTransitionManager>(); }

    /// The operator posts a gift to the player, as the server's own command does, and the player claims it from the
    /// inbox once it has come.
    void Claim() {
        const std::string data = Format(R"({{"title":"{0}","PrestigeCurrency":{1}}})", GIFT_TITLE, GIFT_PRESTIGE);
        const std::string output = (m_folder / "command.txt").string();
        if (server::test::RunProgram({VUSK_SERVER_PROGRAM, "--data-dir", std::getenv(LIFE_SERVER_DATA), "post-message",
                                      PlayerId(), "300", data, "--expires", "+3d"},
                                     output) != 0) {
            throw drive::Failure("the gift could not be posted");
        }
        ClaimGifts();
    }

    static std::string PlayerId() {
        return std::to_string(ManagerCollection::Get<OnlineServiceManager>()->CurrentTessixUser()->TessixID());
    }

    static InboxManager& Inbox() { return *ManagerCollection::Get<InboxManager>(); }

    /// Every gift that the inbox lists, claimed and its chest opened.
    void ClaimGifts() {
        GoHome();
        const engine::RoutineHandle refresh = Inbox().StartRoutine(Inbox().RefreshMessages());
        PlayUntil([&] { return !refresh.IsRunning(); }, 30s, "the inbox");
        for (const InboxMessageRef& message : Inbox().GetInboxMessages()) {
            if (Ext::GetOrNull(*message, InboxFields::Title) == GIFT_TITLE && Inbox().ClaimMessage(message)) {
                OpenChests();
            }
        }
    }

    /// Taps through the chests that are being opened, as a player does.
    void OpenChests() {
        const auto end = std::chrono::steady_clock::now() + 60s;
        m_game.Frames(3);
        while (Scenes().CurrentPopupType() == PopupType::ChestSummary) {
            if (std::chrono::steady_clock::now() > end) {
                throw drive::Failure("the chest never finished opening");
            }
            if (!drive::FindShown("Summary/Continue").empty()) {
                Play("wait 0.6\ntap Summary/Continue\nwait 0.5");
            } else {
                Play("wait 0.8");
                if (!drive::FindShown("ChestSummary/Backdrop").empty()) {
                    Play("tap ChestSummary/Backdrop");
                }
            }
        }
    }

    /// The gifts that the operator has posted to the player so far, from the server's store.
    static std::int64_t GiftsPosted() {
        const auto store = server::sql::Connect(
            server::sql::Location{server::sql::Backend::Sqlite,
                                  std::string(std::getenv(LIFE_SERVER_DATA)) + "/" + server::ServerFolder::STORE_FILE});
        server::sql::Statement& count = store->Prepare("SELECT COUNT(*) FROM inbox_messages WHERE type = 300");
        const std::int64_t posted = count.Step() ? count.Int(0) : 0;
        count.Reset();
        return posted;
    }

    /// Takes in the purchases that the billing service still holds and the gifts that the inbox lists, then checks
    /// that every order in the billing ledger was counted once and paid its gems, none spent in these lives, and that
    /// every gift that the operator posted paid its prestige exactly once.
    void CheckPurchases() {
        std::ifstream packFile(m_folder / "pack");
        double start = 0;
        double pack = 0;
        if (!(packFile >> start >> pack)) {
            return;
        }
        for (int round = 0; round < 3; ++round) {
            Purchases().FixIncompletedTransactions();
            CloseWhatPurchasesShow(10s);
        }
        ClaimGifts();
        const auto ledger = Billing().Ledger();
        const auto orders = static_cast<int>(ledger.size());
        const auto unconsumed = std::ranges::count_if(ledger, [](const auto& record) { return !record.consumed; });
        const int counted = LifetimeStats::Instance()->LifetimePurchases();
        const double paid = start + pack * orders;
        Report(Format("orders {0} counted {1} unconsumed {2} gems {3}", orders, counted, unconsumed, Gems()));
        if (counted != orders || unconsumed != 0 || Gems() < paid) {
            throw Broken(Format("{0} orders of {1} gems were counted as {2} purchases, {3} of them not consumed, and "
                                "left {4} gems where they paid {5}",
                                orders, pack, counted, unconsumed, Gems(), paid));
        }
        const std::int64_t gifts = GiftsPosted();
        const double prestige = Profile::Instance()->GetWallet(Currency::PrestigeCurrency).Value();
        Report(Format("gifts {0} prestige {1}", gifts, prestige));
        if (prestige != static_cast<double>(GIFT_PRESTIGE * gifts)) {
            throw Broken(Format("{0} gifts of {1} prestige left {2}", gifts, GIFT_PRESTIGE, prestige));
        }
    }

    void CloseWhatPurchasesShow(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (!drive::FindShown("ThankYou/Panel/Buttons/Continue").empty()) {
                Play("tap ThankYou/Panel/Buttons/Continue\nwait-gone ThankYou/Panel");
            } else if (!Purchases().IsProcessingTransaction() && !Purchases().HasPendingTransactions() &&
                       Scenes().CurrentPopupType() != PopupType::ThankYou) {
                return;
            }
            m_game.Frames();
            std::this_thread::sleep_for(1ms);
        }
    }

    /// A gem pack through the billing stand-in's sheet, and its thank-you.
    void Purchase() {
        const auto product = Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(PACK);
        PlayUntil([&] { return product && product->PurchaseInformation() && product->PurchaseInformation()->Pricing; },
                  20s, "the pack's price");
        GoHome();
        Purchases().PurchaseProductWithReward(product, PurchaseManager::LoadRewardFromProduct(*product), std::nullopt,
                                              "store", false);
        PlayUntil([] { return Billing().IsSheetOpen(); }, 10s, "the billing sheet");
        Play("wait-for LocalBillingSheet/Panel/Confirm\nwait 0.5\ntap LocalBillingSheet/Panel/Confirm");
        CloseWhatPurchasesShow(20s);
    }

    /// Back to the dungeon with nothing over it, as a player goes from one thing to the next.
    void GoHome() {
        for (int press = 0;
             press < 20 && (Scenes().IsPopupVisible() || Scenes().CurrentSectionType() != PopupType::None ||
                            Scenes().IsLoadInProgress());
             ++press) {
            Play("back\nwait 1");
        }
    }

    /// A tournament attack: the bots first, then players that matchmaking offers; every raider is sent, and whatever
    /// the end shows is tapped through.
    bool Attack() {
        GoHome();
        const auto characters = ManagerCollection::Get<CharacterManager>();
        ManagerCollection::Get<OnlineServiceManager>()->GoRaiding(
            {characters->GetDefenderByStringId("rare_troll"), characters->GetDefenderByStringId("common_goblin_guard")},
            {});
        const auto attacks = PVPAttackRaidManager::Instance();
        PlayUntil([&] { return attacks->CurrentState() != State::Matchmaking; }, 30s, "an opponent");
        if (attacks->CurrentState() == State::Nothing) {
            return Skip("no opponent");
        }
        if (attacks->CurrentState() != State::Raiding) {
            Play("wait-for PvPMatchmaking/Panel/Body/Matchup/Go 20\ntap PvPMatchmaking/Panel/Body/Matchup/Go");
            PlayUntil([&] { return attacks->CurrentState() == State::Raiding; }, 30s, "the raid");
        }
        const auto raids = ManagerCollection::Get<RaidManager>();
        while (raids->SpawnNextPvPRaider()) {
        }
        TapThrough(
            {test::ATTACK_END_BUTTONS.begin(), test::ATTACK_END_BUTTONS.end()},
            [&] { return attacks->CurrentState() == State::Nothing; }, "the end of the attack");
        return true;
    }

    /// Taps whichever of the buttons shows until `done`. A question that comes over them, such as the offer of more
    /// assaults when none is left, is turned down with the back key.
    void TapThrough(const std::vector<std::string>& buttons, const std::function<bool()>& done, std::string_view what) {
        PlayUntil(
            [&] {
                for (const std::string& button : buttons) {
                    if (!drive::FindShown(button).empty() && ManagerCollection::Get<InputManager>()->IsEnabled()) {
                        try {
                            m_game.Tap(button);
                        } catch (const drive::Failure&) {
                            Play("back\nwait 1");
                        }
                    }
                }
                return done();
            },
            300s, what);
    }

    /// One assault of the special event with the raiders who stand: none revived, so that no gems are spent.
    bool Assault() {
        const auto events = ManagerCollection::Get<PVEEventRaidManager>();
        const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>();
        if (!special->HasEvent()) {
            return Skip("no event runs");
        }
        GoHome();
        Play("open EventHub\nwait-for EventHub/Page/Main/Raiding 20\nwait 1");
        const std::string start = "EventHub/Page/Main/Raiding/Scroll/Viewport/Content/Start/";
        if (drive::FindShown(start + "Ongoing").empty() && drive::FindShown(start + "New").empty()) {
            return Skip("the event offers no run");
        }
        Play("tap " + start + (drive::FindShown(start + "Ongoing").empty() ? "New" : "Ongoing"));
        // A run whose last assault ended with a kill asks first whether it goes on.
        PlayUntil(
            [] {
                return !drive::FindShown("EventHub/Page/AttackerPicker/Continue").empty() ||
                       !drive::FindShown("EventResults/Panel/Buttons/End").empty();
            },
            20s, "the picker");
        if (drive::FindShown("EventHub/Page/AttackerPicker/Continue").empty()) {
            TapThrough(
                {"EventResults/Panel/Buttons/End"}, [&] { return events->CurrentState() == EventState::Nothing; },
                "the run's end");
            return Skip("the run's end came first");
        }
        Play("tap EventHub/Page/AttackerPicker/Picker/Party/Tools/Fill\nwait 0.5");
        try {
            m_game.Tap("EventHub/Page/AttackerPicker/Continue");
        } catch (const drive::Failure& failure) {
            // Nobody stands: the fallen stand again in time.
            Play("wait 120");
            return Skip(failure.what());
        }
        Play("wait-for PVEMatchmaking/Panel/Buttons/Go 20\ntap PVEMatchmaking/Panel/Buttons/Go");
        PlayUntil([&] { return events->CurrentState() == EventState::Raiding; }, 30s, "the assault");
        for (const char* raider : {"R1", "R2", "R3", "R4", "R5"}) {
            Play("wait 3");
            PlayUntil([] { return ManagerCollection::Get<InputManager>()->IsEnabled(); }, 30s, "taps");
            const std::string portrait = std::string("RaidUI/Bottom/Raiders/") + raider;
            if (!drive::FindShown(portrait).empty() && events->CurrentState() == EventState::Raiding) {
                Play("tap " + portrait);
            }
        }
        PlayUntil([&] { return events->CurrentState() == EventState::DisplayingRaidResults; }, 300s,
                  "the assault's end");
        TapThrough(
            {"EventResults/Panel/Buttons/Continue", "EventResults/Panel/Buttons/End"},
            [&] { return events->CurrentState() == EventState::Nothing; }, "the results");
        return true;
    }

    /// The player's own row of the tournament and the special event, once the server has told them afresh.
    void TellTheScores() {
        const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
        const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>();
        ManagerCollection::Get<OnlineServiceManager>()->RefreshServicesImmediately();
        Play("wait 10");
        std::ofstream(m_folder / "scores")
            << Format("{0} {1} {2} {3}\n", tournaments->CurrentEventID(), tournaments->UserScore().score,
                      special->CurrentEventID(), special->UserScore().score);
    }

    std::filesystem::path m_folder;
    int m_number;
    drive::Driver m_game;
    std::mt19937_64 m_dice;
    std::optional<Figures> m_lastLife;
    int m_figuresFile = -1;
    bool m_figuresLinked = false;
};

/// The real game, as a process of its own, killed with SIGKILL at random moments of online play against the real
/// server on a loopback port, and started again on its data folder each time. VUSK_KILLS sets how many, for the long
/// run by hand.
class OnlineKillTest : public testing::Test {
protected:
    /// Starts a life of the game: this test's own program, which plays the life instead of testing.
    pid_t Spawn(int number, bool last) {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) {
            environment.emplace_back(*variable);
        }
        environment.push_back(std::string(LIFE_FOLDER) + "=" + m_work.Path());
        environment.push_back(std::string(LIFE_NUMBER) + "=" + std::to_string(number));
        environment.push_back(std::string(LIFE_SERVER) + "=" + m_server->Url());
        environment.push_back(std::string(LIFE_SECRETS) + "=" + m_secrets);
        environment.push_back(std::string(LIFE_SERVER_DATA) + "=" + m_server->DataDir());
        if (last) {
            environment.push_back(std::string(LIFE_IS_LAST) + "=1");
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        std::string program = std::filesystem::read_symlink("/proc/self/exe");
        std::string filter = "--gtest_filter=OnlineKillTest.*";
        std::vector<char*> argv{program.data(), filter.data(), nullptr};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = m_work.Path() + "/life.log";
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0);
        return pid;
    }

    /// The life's lines that it reported so far.
    std::vector<std::string> Reports(int number) const {
        std::ifstream in(m_work.Path() + "/reports");
        std::vector<std::string> lines;
        const std::string prefix = std::to_string(number) + " ";
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(prefix)) {
                lines.push_back(line.substr(prefix.size()));
            }
        }
        return lines;
    }

    /// The end of the last life's log and what the last two lives did, for a failure; with VUSK_KILL_KEEP set, the
    /// lives' folder is kept there too.
    std::string LifeLog() const {
        std::ifstream in(m_work.Path() + "/life.log");
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        std::string told = all.size() > 6000 ? all.substr(all.size() - 6000) : all;
        std::ifstream reports(m_work.Path() + "/reports");
        std::vector<std::string> lines;
        for (std::string line; std::getline(reports, line);) {
            lines.push_back(line);
        }
        told += "\nwhat the lives did last:\n";
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
            told += "  " + lines[i] + "\n";
        }
        if (const char* keep = std::getenv("VUSK_KILL_KEEP")) {
            std::filesystem::copy(m_work.Path(), keep, std::filesystem::copy_options::recursive);
            std::filesystem::copy(m_server->DataDir(), std::string(keep) + "/server",
                                  std::filesystem::copy_options::recursive);
            told += std::string("kept in ") + keep + "\n";
        }
        return told;
    }

    test::TemporaryFolder m_work;
    test::TemporaryFolder m_serverFolder;
    std::unique_ptr<server::test::ServerProcess> m_server;
    std::string m_secrets;
};

TEST_F(OnlineKillTest, KilledAtRandomMomentsOfOnlinePlayTheGameComesBackWithNothingPaidTwiceAndLittleLost) {
    if (std::getenv(LIFE_FOLDER)) {
        // A life of the game rather than the test: it ends by being killed, or with its verdict.
        try {
            Life().Run();
            std::_Exit(0);
        } catch (const std::exception& failure) {
            std::cerr << "the life failed: " << failure.what() << std::endl;
            std::_Exit(1);
        }
    }
    m_server = std::make_unique<server::test::ServerProcess>(m_serverFolder.Path(),
                                                             std::vector<std::string>{"--listen", "127.0.0.1:0"});
    ASSERT_TRUE(m_server->WaitReady()) << m_server->Log();
    m_secrets = server::test::WriteTestSecrets(m_serverFolder.Path());

    const int kills = FromEnvironment("VUSK_KILLS", 3);
    std::mt19937_64 dice(static_cast<std::uint64_t>(FromEnvironment("VUSK_KILL_SEED", 1)));
    double mostLost = 0;
    double totalLost = 0;
    for (int number = 1; number <= kills + 1; ++number) {
        const bool last = number == kills + 1;
        const pid_t life = Spawn(number, last);
        ASSERT_GT(life, 0);
        // Each life is killed at a moment of its online play, after its start and its checks.
        const auto end = std::chrono::steady_clock::now() + 300s;
        int status = 0;
        bool ended = false;
        while (std::ranges::count(Reports(number), std::string("playing")) == 0) {
            if (::waitpid(life, &status, WNOHANG) == life) {
                ended = true;
                break;
            }
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "life " << number << " never began to play\n"
                                                             << LifeLog();
            std::this_thread::sleep_for(50ms);
        }
        for (const std::string& line : Reports(number)) {
            if (line.starts_with("lost ")) {
                const double lost = std::stod(line.substr(5));
                mostLost = std::max(mostLost, lost);
                totalLost += lost;
            }
        }
        if (last) {
            if (!ended) {
                ASSERT_EQ(::waitpid(life, &status, 0), life);
            }
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << LifeLog();
            break;
        }
        ASSERT_FALSE(ended) << "life " << number << " ended by itself\n" << LifeLog();
        std::this_thread::sleep_for(std::chrono::duration<double>(std::uniform_real_distribution<double>(0, 25)(dice)));
        if (::waitpid(life, &status, WNOHANG) == life) {
            FAIL() << "life " << number << " ended by itself while it played\n" << LifeLog();
        }
        ::kill(life, SIGKILL);
        ASSERT_EQ(::waitpid(life, &status, 0), life);
        ASSERT_TRUE(WIFSIGNALED(status)) << LifeLog();
    }

    // The boards that the game shows after the last start are the server's.
    std::ifstream scores(m_work.Path() + "/scores");
    std::int64_t tournament = 0, tournamentScore = 0, special = 0, specialScore = 0;
    ASSERT_TRUE(scores >> tournament >> tournamentScore >> special >> specialScore);
    const auto store = server::sql::Connect(server::sql::Location{
        server::sql::Backend::Sqlite, m_server->DataDir() + "/" + server::ServerFolder::STORE_FILE});
    // The test's server has one player only.
    const auto scoreOf = [&](std::int64_t event) {
        server::sql::Statement& statement = store->Prepare("SELECT score FROM game_scores WHERE event_id = ?");
        statement.Bind(1, event);
        const std::int64_t score = statement.Step() && !statement.IsNull(0) ? statement.Int(0) : 0;
        statement.Reset();
        return score;
    };
    EXPECT_EQ(tournamentScore, scoreOf(tournament));
    EXPECT_EQ(specialScore, scoreOf(special));
    std::map<std::string, int> done;
    std::map<std::string, int> killedDuring;
    for (int number = 1; number <= kills; ++number) {
        std::string doing;
        for (const std::string& line : Reports(number)) {
            if (line.starts_with("note ")) {
                ++done["  " + line.substr(0, 140)];
            }
            if (line.starts_with("end ") || line.starts_with("skipped ")) {
                ++done[line.substr(0, line.find(" ("))];
                if (line.find(" (") != std::string::npos) {
                    ++done["  " + line.substr(0, 140)];
                }
                doing.clear();
            } else if (line.starts_with("begin ")) {
                doing = line.substr(6);
            }
        }
        ++killedDuring[doing.empty() ? "the start" : doing];
    }
    for (const auto& [what, count] : done) {
        std::cout << count << " x " << what << '\n';
    }
    for (const auto& [what, count] : killedDuring) {
        std::cout << count << " kills during " << what << '\n';
    }
    std::cout << kills << " kills: at most " << mostLost << " s of play lost, " << totalLost / std::max(kills, 1)
              << " s on average; the last start's lines:\n";
    for (const std::string& line : Reports(kills + 1)) {
        std::cout << "  " << line << '\n';
    }
    EXPECT_EQ(m_server->Signal(SIGTERM), 0) << m_server->Log();
}

} // namespace
} // namespace vusk::game
