#include "engine/Time.h"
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
#include "game/raids/EnvironmentRaid.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/RaiderUIManager.h"
#include "game/raids/RaidingParty.h"
#include "game/spells/DamageInfo.h"
#include "programs/drive/Script.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <sstream>
#include <tuple>

namespace vusk::game {
namespace {

/// One blow of a fight: the frame it landed on, counted from the audit's start, who took it, and how hard.
using Blow = std::tuple<std::int64_t, std::string, int>;

/// How an audit ended: who held, what the trap spent, how each hero ended, and every blow on the way.
struct Outcome {
    bool held = false;
    int trapCharges = 0;
    std::vector<std::pair<Raider::State, int>> heroes;
    std::vector<Blow> blows;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.held ? "held" : "lost") << ", trap charges " << outcome.trapCharges;
    for (const auto& [state, health] : outcome.heroes) {
        out << ", " << static_cast<int>(state) << "/" << health;
    }
    for (const auto& [frame, who, amount] : outcome.blows) {
        out << "\n  frame " << frame << ": " << who << " " << amount;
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

    /// The second location bought and guarded, and the game started again, still looking at the first location.
    static void Guard(drive::Driver& game) {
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
    }

    Outcome Audit(drive::Driver& game, bool watch) {
        Guard(game);
        // Both runs take the same frames to the audit, so that the only difference is what the dungeon shows.
        if (watch) {
            EnvironmentManager::Instance()->ChangeEnvironment(LOCATION, false);
        }
        Run(game, "wait 1");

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
        // Every blow is noted with the frame it lands on: a blow seen must land when an unseen one does.
        const std::int64_t start = engine::Time::Frame();
        std::vector<std::shared_ptr<Character>> fighters{
            ManagerCollection::Get<CharacterManager>()->GetDefenderByStringId("rare_troll")};
        const auto party = raids->GetCurrentAudit()->Party();
        fighters.insert(fighters.end(), party->AliveRaiders().begin(), party->AliveRaiders().end());
        for (std::size_t index = 0; index < fighters.size(); ++index) {
            const std::string who = index == 0 ? "troll" : "hero " + std::to_string(index);
            fighters[index]->Hurt().Add(this, [&outcome, start, who](const DamageInfo& damage) {
                outcome.blows.emplace_back(engine::Time::Frame() - start, who, damage.Amount());
            });
        }
        game.WaitUntil([&ended] { return ended; }, "the audit to end", 240);
        raids->OnAuditEnded.RemoveAll(this);
        for (const auto& fighter : fighters) {
            fighter->Hurt().RemoveAll(this);
        }
        EXPECT_FALSE(outcome.blows.empty());
        EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), watch ? LOCATION : 0);
        const auto fired = ManagerCollection::Get<TrapManager>()->GetTrapByStringId("trap-slam");
        outcome.trapCharges = fired->Charges();
        EXPECT_LT(fired->Charges(), fired->MaxCharges()) << "the anvil fired at the heroes";
        EXPECT_EQ(fired->PendingTargets(), 0) << "and every shot landed";
        return outcome;
    }
};

TEST_F(UnwatchedAuditGameTest, AnAuditAtALocationNeverViewedEndsAsTheWatchedOneDoesBlowForBlow) {
    const Outcome watched = Audit(m_game, true);
    m_game.Close();
    ASSERT_FALSE(watched.heroes.empty());
    test::TemporaryFolder otherFolder;
    drive::Driver other({.dataFolder = otherFolder.Path()});
    const Outcome unwatched = Audit(other, false);
    other.Close();
    EXPECT_EQ(unwatched, watched);
}

TEST_F(UnwatchedAuditGameTest, ATrapsCountShowsWithItsLocationAndHidesWhenThePlayerLooksElsewhere) {
    Guard(m_game);
    const auto count = [] {
        const EnvironmentRaid* location = EnvironmentManager::EnvironmentRaidManager()->GetEnvironmentRaid(LOCATION);
        const RaidTrap* view = location ? location->TrapViewAt(0) : nullptr;
        const TrapUI* ui = view ? view->UI() : nullptr;
        return ui && ui->Health() ? std::optional(ui->Health()->CurrentState()) : std::nullopt;
    };
    const auto show = [this](int location) {
        EnvironmentManager::Instance()->ChangeEnvironment(location, false);
        Run(m_game, "wait 1");
    };
    show(LOCATION);
    EXPECT_EQ(count(), TrapHealthUI::State::Normal);
    // The count hangs in the room's canvas, which the first location's room shares.
    show(0);
    EXPECT_EQ(count(), TrapHealthUI::State::Hidden) << "it would stand over the first location's room";
    show(LOCATION);
    EXPECT_EQ(count(), TrapHealthUI::State::Normal) << "back with its location, before any charge is spent";
}

} // namespace
} // namespace vusk::game
