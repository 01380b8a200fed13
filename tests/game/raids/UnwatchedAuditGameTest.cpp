#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "programs/drive/Script.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <sstream>

namespace vusk::game {
namespace {

/// How an audit ended: who held, what the trap spent, and how each hero ended.
struct Outcome {
    bool held = false;
    int trapCharges = 0;
    std::vector<std::pair<Raider::State, int>> heroes;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.held ? "held" : "lost") << ", trap charges " << outcome.trapCharges;
    for (const auto& [state, health] : outcome.heroes) {
        out << ", " << static_cast<int>(state) << "/" << health;
    }
    return out;
}

/// The second location bought and guarded by an anvil and, behind it, a troll, and audited after a restart, with the
/// same seed in every run; the player either watches it or stays on the first location throughout.
class UnwatchedAuditGameTest : public test::GameTest {
protected:
    static constexpr int LOCATION = 1;

    static void Run(drive::Driver& game, const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(game, in, "script", out);
    }

    Outcome Audit(drive::Driver& game, bool watch) {
        Run(game, "wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e9\nwin-trap trap-slam");
        auto* rooms = CurrencyGeneratorManager::Instance().Get();
        rooms->GetCurrencyGeneratorGroup(LOCATION)->Purchase();
        for (int room = 0; room < 5; ++room) {
            rooms->GetGenerator(LOCATION, room)->Purchase(1);
        }
        const auto troll = ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("rare_troll");
        troll->Adopt();
        troll->ForceSetLevel(4);
        DefenseSetup* setup = ManagerCollection::Get<DefenseSetupManager>()->GetCurrentDefenseSetup();
        setup->AssignCharacter(troll.get(), LOCATION, 1);
        const auto anvil = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
        setup->AssignTrap(anvil.get(), LOCATION, 0);
        ManagerCollection::Get<GameAreaManager>()->UnlockArea(GameAreas::PvERaids);
        // Across a restart the views of a location that is not shown are made afresh, or not at all.
        Run(game, "wait 1\nrestart\nwait-ready\nwait-gone AppStart/Loading/Back\nwait 1");
        if (watch) {
            EnvironmentManager::Instance()->ChangeEnvironment(LOCATION, false);
            Run(game, "wait 1");
        }

        Outcome outcome;
        bool ended = false;
        const auto raids = ManagerCollection::Get<RaidManager>();
        raids->OnAuditEnded.Add(this, [&outcome, &ended](game::Audit& audit) {
            ended = true;
            outcome.held = audit.IsDefeated();
            for (const auto& hero : audit.Party()->AliveRaiders()) {
                outcome.heroes.emplace_back(hero->CurrentState(), hero->Health());
            }
            for (const auto& hero : audit.Party()->DeadRaiders()) {
                outcome.heroes.emplace_back(hero->CurrentState(), hero->Health());
            }
        });
        EXPECT_TRUE(ManagerCollection::Get<AuditManager>()->StartAuditAtEnvironment(LOCATION));
        game.WaitUntil([&ended] { return ended; }, "the audit to end", 240);
        raids->OnAuditEnded.RemoveAll(this);
        EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), watch ? LOCATION : 0);
        const auto fired = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
        outcome.trapCharges = fired->Charges();
        EXPECT_LT(fired->Charges(), fired->MaxCharges()) << "the anvil fired at the heroes";
        EXPECT_EQ(fired->PendingTargets(), 0) << "and every shot landed";
        return outcome;
    }
};

TEST_F(UnwatchedAuditGameTest, AnAuditAtALocationNeverViewedEndsAsTheWatchedOneDoes) {
    const Outcome watched = Audit(m_game, true);
    m_game.Close();
    ASSERT_FALSE(watched.heroes.empty());
    test::TemporaryFolder otherFolder;
    drive::Driver other({.dataFolder = otherFolder.Path()});
    const Outcome unwatched = Audit(other, false);
    other.Close();
    EXPECT_EQ(unwatched, watched);
}

} // namespace
} // namespace vusk::game
