#include "base/Format.h"
#include "desktop/services/LocalGameServices.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/device/IClock.h"
#include "engine/device/IPreferences.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "support/GameTest.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

namespace vusk::game {
namespace {

namespace fs = std::filesystem;

// From a closed chest on screen to its summary's Continue, and a little beyond.
constexpr std::string_view OPEN_THE_CHEST =
    "wait 1.2\ntap ChestSummary/Backdrop\nwait 1.4\ntap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\n"
    "wait 0.8\ntap ChestSummary/Backdrop\nwait 0.8\ntap ChestSummary/Backdrop\nwait-for Summary/Continue\nwait 0.6\n"
    "tap Summary/Continue\nwait 2";

double Balance(Currency currency) {
    return Profile::Instance()->GetWallet(currency).Value();
}

/// Every copy of every monster that the player has won.
int MonsterCopies() {
    int copies = 0;
    for (const auto& monster : ManagerCollection::Get<CharacterManager>()->Defenders()) {
        copies += (monster->IsOwned() ? 1 : 0) + monster->Duplicates();
    }
    return copies;
}

/// A stretch of play in which the game may be killed after any frame. What a kill leaves is what the data folder holds
/// between two frames, so a copy of it after every frame that changed it is each state that a restart can meet.
class KillsAroundMomentsTest : public test::GameTest {
protected:
    struct KillState {
        std::int64_t frame = 0;
        std::string folder;
    };

    void Boot() { Play("wait-ready\nwait-gone AppStart/Loading/Back"); }

    /// Keeps the state as it stands, and that after every later frame.
    void StartKeeping() {
        Keep();
        engine::Engine::Current().OnFrameEnded.Add(this, [this] { Keep(); });
    }

    void StopKeeping() { engine::Engine::Current().OnFrameEnded.RemoveAll(this); }

    /// Ends the game and starts each kept state in turn as the next run of a killed game would, checking it once the
    /// game can be played. The states are those kept after `firstFrame`, and the last one before.
    void RestartEach(std::int64_t firstFrame, const std::function<void(const KillState&)>& check) {
        StopKeeping();
        m_game.Kill();
        ASSERT_FALSE(m_states.empty());
        auto first = std::ranges::find_if(m_states, [&](const KillState& state) { return state.frame > firstFrame; });
        if (first != m_states.begin()) {
            --first;
        }
        for (auto state = first; state != m_states.end(); ++state) {
            SCOPED_TRACE(Format("killed after frame {0}", state->frame));
            drive::Driver restarted({.dataFolder = state->folder});
            restarted.Start();
            restarted.WaitUntil([] { return App::HasInitialized(); }, "the game scene", 30);
            restarted.Frames(2);
            check(*state);
            restarted.Close();
        }
    }

private:
    void Keep() {
        // A saved game's commit is written on a thread of its own, and a copy that met its files mid-move would be no
        // state that a kill leaves. The state is kept once it has landed, as a kill a moment later would find it.
        if (auto* services =
                dynamic_cast<desktop::LocalGameServices*>(engine::FindService<platform::IGameServices>())) {
            services->Saves().WaitForCommit();
        }
        // So is a save of the preferences, which another thread writes beside the file and moves over it.
        if (auto* preferences = engine::FindService<engine::IPreferences>()) {
            while (preferences->IsSavingAside(std::numeric_limits<int>::max())) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        std::string contents;
        for (const auto& entry : fs::recursive_directory_iterator(m_dataFolder.Path())) {
            if (entry.is_regular_file() && entry.path().filename() != "lock") {
                std::ifstream file(entry.path(), std::ios::binary);
                contents += entry.path().string() + '\n';
                contents.append(std::istreambuf_iterator<char>(file), {});
            }
        }
        if (contents == m_lastContents) {
            return;
        }
        m_lastContents = std::move(contents);
        const fs::path folder = fs::path(m_copies.Path()) / std::to_string(m_states.size());
        fs::copy(m_dataFolder.Path(), folder, fs::copy_options::recursive);
        fs::remove(folder / "lock");
        std::ofstream(folder / "virtual-clock") << Format("{0:R}\n", engine::Service<engine::IClock>().UnixSeconds());
        m_states.push_back({engine::Time::Frame(), folder.string()});
    }

    test::TemporaryFolder m_copies;
    std::string m_lastContents;
    std::vector<KillState> m_states;
};

TEST_F(KillsAroundMomentsTest, AHeldAuditsChestAndTheWaveAfterItAreStoredTogether) {
    Boot();
    CurrencyGeneratorGroup& cellars = *ManagerCollection::Get<CurrencyGeneratorManager>()->GetCurrencyGeneratorGroup(0);
    for (const auto& room : cellars.Generators()) {
        if (room->Index() < 4) {
            room->SetCount(1, false);
        }
    }
    Profile::Instance()->SaveAll();
    m_game.Frames();
    const int copiesBefore = MonsterCopies();
    const auto audits = ManagerCollection::Get<AuditManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    std::int64_t endFrame = 0;
    raids->OnAuditEnded.Add(this, [&endFrame](Audit&) { endFrame = engine::Time::Frame(); });
    ASSERT_TRUE(raids->StartAuditAtEnvironment(audits->Raids()->GetDefinitionByStringId("L000_RAID_01"), 0, cellars));

    // Every hero falls as soon as he has come in, so that the dungeon holds.
    StartKeeping();
    m_game.WaitUntil(
        [&raids] {
            const Audit* audit = raids->GetCurrentAudit();
            if (audit->CurrentState() == Raid::State::Complete) {
                return true;
            }
            for (const auto& raider : std::vector(audit->Party()->AliveRaiders())) {
                if (raider->CurrentState() != Raider::State::WaitingForSpawn) {
                    raider->Kill();
                }
            }
            return false;
        },
        "a held audit", 120);
    // On to the chest behind the summary, and through its opening.
    Play("wait-for RaidSummary/Panel 20\nwait 1\ntap Buttons/Okay\nwait-for ChestSummary/Panel/Stage/Chest/Closed\n" +
         std::string(OPEN_THE_CHEST));
    raids->OnAuditEnded.RemoveAll(this);
    ASSERT_GT(endFrame, 0);

    int held = 0;
    RestartEach(endFrame - 1, [&](const KillState&) {
        const int raised = ManagerCollection::Get<AuditManager>()->RaidIndexOf(0);
        const bool paid = MonsterCopies() > copiesBefore;
        EXPECT_EQ(paid, raised == 1) << "a chest is paid exactly when its wave will not come again";
        EXPECT_EQ(ManagerCollection::Get<RaidManager>()->TotalRaidsWonThisPrestige(), raised);
        EXPECT_EQ(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), 0);
        held += raised;
    });
    EXPECT_GT(held, 0) << "some kill came after the audit was won";
}

TEST_F(KillsAroundMomentsTest, APrestigeIsFoundWholeOrNotAtAll) {
    Boot();
    Play("give SoftCurrency 1e15\ntap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\n"
         "wait-for Room_0/2D/RoomPurchased/Upgrade/Button\ntap MultiBuy\ntap MultiBuy\ntap MultiBuy\n"
         "tap Room_0/2D/RoomPurchased/Upgrade/Button\nwait 1");
    const double reward = ManagerCollection::Get<PrestigeManager>()->GetCurrentPrestigeReward().Total;
    const double before = Balance(Currency::PrestigeCurrency);
    ASSERT_GT(reward, 0);
    Play("tap BottomBar/Content/Buttons/Prestige\nwait-for Prestige/Panel/Buttons/Prestige\nwait 1\n"
         "tap Prestige/Panel/Buttons/Prestige\nwait-for Prestige/Stage/Contract/Buttons/Confirm\nwait 0.5");
    const std::int64_t confirmed = engine::Time::Frame();
    StartKeeping();
    Play("tap Prestige/Stage/Contract/Buttons/Confirm\nwait 6");

    int whole = 0;
    RestartEach(confirmed, [&](const KillState&) {
        const bool rebuilt = !ManagerCollection::Get<CurrencyGeneratorManager>()->GetGenerator(0, 0)->IsPurchased();
        EXPECT_EQ(Balance(Currency::PrestigeCurrency), before + (rebuilt ? reward : 0));
        if (rebuilt) {
            EXPECT_EQ(ManagerCollection::Get<PrestigeManager>()->GetCurrentPrestigeReward().Total, 0);
        }
        whole += rebuilt ? 1 : 0;
    });
    EXPECT_GT(whole, 0) << "some kill came after the prestige";
}

TEST_F(KillsAroundMomentsTest, AChestIsPaidOnceFromTheMomentItIsOwned) {
    Boot();
    const double gems = Balance(Currency::PremiumCurrency);
    const std::int64_t given = engine::Time::Frame();
    StartKeeping();
    Play("give-chest free_metallic\nwait-for ChestSummary/Panel/Stage/Chest/Closed\n" + std::string(OPEN_THE_CHEST));

    // The chest holds two gems.
    bool owed = false;
    RestartEach(given, [&](const KillState& state) {
        const double won = Balance(Currency::PremiumCurrency) - gems;
        owed |= won > 0;
        EXPECT_EQ(won, owed ? 2 : 0) << "at frame " << state.frame;
    });
    EXPECT_TRUE(owed);
}

} // namespace
} // namespace vusk::game
