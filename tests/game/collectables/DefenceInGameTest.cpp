/*
 * Plays the whole game through script commands and then reaches into its managers to check how
 * defences, audits, the pet and the pickers affect one another. Scripts do what a player would do,
 * while direct calls set up states that would take long to reach by play. After a change a test
 * lets a few frames pass or waits on a condition, because parts of the game react only as it runs.
 */
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/BasePet.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/setups/CharacterAssignmentManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

/// The real game with the first room bought, a trap won and the pig owned.
class DefenceInGameTest : public test::GameTest {
protected:
    void SetUp() override {
        // The order matters: the loading screen has to be gone before a tap can land, and the
        // money has to be there before Buy is tapped. Waiting for the Upgrade button shows that
        // the purchase went through.
        Play("wait-ready\nwait-gone AppStart/Loading/Back\ngive SoftCurrency 1e6\nwin-trap trap-slam\nadopt pet_pig\n"
             "tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    }

    DefenseSetup& Audit() {
        // Asks the running app on each call, so it also finds the right set-up after a test has
        // killed and restarted the game.
        return *App::Get<DefenseSetupManager>()->GetDefenseSetup(DefenseSetupType::OwnAuditDefense);
    }
    const std::vector<CharacterAssignmentManager::Assignment>& RememberedTraps() {
        return App::Get<CharacterAssignmentManager>()->TrapAssignments();
    }
};

TEST_F(DefenceInGameTest, TrapsAreRememberedOnlyWhileTheOwnDungeonIsShown) {
    Trap* anvil = App::Get<TrapManager>()->GetTrapByStringId("trap-slam").get();
    ASSERT_NE(anvil, nullptr);
    Audit().AssignTrap(anvil, 0, 0);
    ASSERT_EQ(RememberedTraps().size(), 1U);

    // As the defence editor's exit does: the audit set-up announces its traps while the other dungeon still shows.
    EnvironmentManager::Instance()->EnterPvPDefenseSetup();
    m_game.Frames(2);
    // Guards the check that follows: if the own dungeon still showed, the removal would rightly be
    // remembered and the test would prove nothing.
    ASSERT_FALSE(EnvironmentManager::IsInOwnDungeon());
    Audit().UnassignTrap(anvil->Id());
    EXPECT_EQ(RememberedTraps().size(), 1U) << "the remembered room survives";

    EnvironmentManager::Instance()->ExitPvPDefenseSetup();
    m_game.Frames(2);
    // The record kept from before is for this same trap and room, so the single removal after it
    // has to leave nothing of either placement.
    Audit().AssignTrap(anvil, 0, 0);
    Audit().UnassignTrap(anvil->Id());
    EXPECT_TRUE(RememberedTraps().empty()) << "in the own dungeon a removal is followed";
}

TEST_F(DefenceInGameTest, AnAuditInThePigsLocationStartsItsCheerUntilTheRaidEnds) {
    const auto pets = App::Get<PetManager>();
    // The pig is not there as soon as the game is ready, and the later checks read its state
    // through this pointer.
    m_game.WaitUntil([&] { return pets->ActivePet() != nullptr; }, "the pig");
    App::Get<GameAreaManager>()->UnlockArea(GameAreas::PvERaids);
    ASSERT_TRUE(App::Get<AuditManager>()->StartAuditAtEnvironment(0));
    m_game.Frames(2);
    EXPECT_EQ(pets->Spells().ActiveSpells().size(), 1U);
    EXPECT_NE(pets->ActivePet()->CurrentState(), BasePet::PetState::Patrolling) << "it cheers, then runs off";
    m_game.WaitUntil([&] { return pets->ActivePet()->CurrentState() == BasePet::PetState::Escaping; }, "the run", 3);

    m_game.WaitUntil([&] { return !App::Get<RaidManager>()->IsRaiding(); }, "the audit's end", 120);
    // The spell must be gone two frames after the raid ends, while the pig gets longer to return
    // to its patrol.
    m_game.Frames(2);
    EXPECT_TRUE(pets->Spells().ActiveSpells().empty());
    m_game.WaitUntil([&] { return pets->ActivePet()->CurrentState() == BasePet::PetState::Patrolling; }, "the patrol",
                     5);
}

TEST_F(DefenceInGameTest, ThePickerClosesAtOnceWhenRaidersReachItsRoom) {
    Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\nwait-for DefenderSelect/Panel/Buttons/Done");
    App::Get<GameAreaManager>()->UnlockArea(GameAreas::PvERaids);
    ASSERT_TRUE(App::Get<AuditManager>()->StartAuditAtEnvironment(0));
    // The raid stands still while the picker is open; the raiders are put into the room as the raid would.
    Raid* raid = App::Get<RaidManager>()->GetRaidInEnvironment(0);
    ASSERT_NE(raid, nullptr);
    raid->SetRoomIndexReached(0);
    Play("wait-gone DefenderSelect/Panel 2\nexpect-popups");
    // The raiders still hold the room, so this tap must not open the picker again.
    Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\nwait 1\nexpect-popups");
}

TEST_F(DefenceInGameTest, PlacingANewMonsterOrTrapClearsItsMarkForGood) {
    Play("adopt common_bat");
    const auto characters = App::Get<CharacterManager>();
    const auto traps = App::Get<TrapManager>();
    // Both begin as new, the bat from the adoption above and the trap from SetUp; otherwise the
    // checks after the restart would pass without any mark having been cleared.
    ASSERT_TRUE(characters->GetDefenderByStringId("common_bat")->IsNew());
    ASSERT_TRUE(traps->GetTrapByStringId("trap-slam")->IsNew());
    Audit().AssignCharacter("common_bat", 0, 0);
    Audit().AssignTrap("trap-slam", 0, 0);
    // Gives the game time to store the cleared marks before it is killed.
    m_game.Frames(2);

    // Killed, the game keeps only what it had stored: the marks must not come back.
    Play("kill\nwait-ready");
    // Looked up afresh, because the pointers taken above belong to the game that was killed.
    EXPECT_FALSE(App::Get<CharacterManager>()->GetDefenderByStringId("common_bat")->IsNew());
    EXPECT_FALSE(App::Get<TrapManager>()->GetTrapByStringId("trap-slam")->IsNew());
    EXPECT_EQ(Audit().GetAssignedCharacterID(0, 0), "common_bat");
}

TEST_F(DefenceInGameTest, OffersFindTrapsAndSpellCardsAndCardsShowTheirPortraits) {
    const auto trap = ICollectableUtils::GetCollectable(LimitedTimeOfferType::Trap, "trap-slam");
    // Compares pointers: the offer hands out the manager's own trap, not a copy of it.
    EXPECT_EQ(trap, App::Get<TrapManager>()->GetTrapByStringId("trap-slam"));
    const auto card = ICollectableUtils::GetCollectable(LimitedTimeOfferType::SpellCard, "card_war_cry");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Id(), "card_war_cry");
    // The offer's type decides where the id is looked up, so a card's id finds nothing among the
    // traps.
    EXPECT_FALSE(ICollectableUtils::GetCollectable(LimitedTimeOfferType::Trap, "card_war_cry"));

    const auto looks = ManagerCollection::Get<CollectableVisualsManager>();
    ASSERT_TRUE(looks);
    for (const auto& item : {trap, card}) {
        const auto portrait = looks->GetPortrait(item.get());
        EXPECT_TRUE(portrait) << item->Id();
        // A fallback picture would pass the check above as well; only this one shows that the item
        // has a portrait of its own.
        EXPECT_NE(portrait, looks->FallbackPortrait()) << item->Id();
    }
}

} // namespace
} // namespace vusk::game
