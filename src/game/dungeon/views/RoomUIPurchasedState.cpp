/*
 * Runs the look of a bought room. Initialise hands the room's generator to the child widgets,
 * fills them once and subscribes to the dungeon, generator and trophy managers. OnUpdate then
 * decides what is visible from three questions: whether the defence is being edited, whether the
 * dungeon in view is the player's own, and whether raiders have reached the room. SelectDefender
 * opens the popup as a routine and keeps it in m_selectionScreen, through which OnUpdate and
 * StopSelectingDefender can close it early.
 */
#include "game/dungeon/views/RoomUIPurchasedState.h"

#include "game/app/ComponentExtensions.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/views/RoomUIInfo.h"
#include "game/dungeon/views/RoomUITimer.h"
#include "game/dungeon/views/RoomUpgradeAnim.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

using namespace UIExtensions;

void RoomUIPurchasedState::Describe(engine::Type<RoomUIPurchasedState>& type) {
    type.Base<RoomUIState>()
        .Field("timerUI", &RoomUIPurchasedState::m_timerUI)
        .Field("roomInfoUI", &RoomUIPurchasedState::m_roomInfoUI)
        .Field("upgradeAnim", &RoomUIPurchasedState::m_upgradeAnim)
        .Field("defenderStatus", &RoomUIPurchasedState::m_defenderStatus)
        .Action("StartDefenderSelection", &RoomUIPurchasedState::StartDefenderSelection)
        .Action("RefreshDefenderUI", &RoomUIPurchasedState::RefreshDefenderUI);
}

// Can be called again to bind another room. The widgets must have their generator before the
// refreshes further down, because those read the room through it.
void RoomUIPurchasedState::Initialise(CurrencyGenerator& generator) {
    RoomUIState::Initialise(generator);
    if (m_defenderStatus) {
        m_defenderStatus->Unregister();
        m_defenderStatus->Initialise(generator);
        // The status otherwise learns only of changes; a room built after the set-ups have loaded (every room at
        // start-up) would show no one until the next placement.
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        // Without the manager or a current set-up, the status skips the two calls and is only
        // refreshed.
        if (const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr) {
            const int location = generator.List().Index();
            const int room = generator.Index();
            m_defenderStatus->OnDefenderChanged(setup->GetAssignedCharacter(location, room).get(), location, room);
            m_defenderStatus->OnTrapChanged(setup->GetAssignedTrap(location, room).get(), location, room);
        }
        m_defenderStatus->Refresh();
    }
    if (m_timerUI) {
        m_timerUI->Initialise(generator);
    }
    if (m_roomInfoUI) {
        m_roomInfoUI->Initialise(generator);
    }
    if (m_upgradeAnim) {
        m_upgradeAnim->Initialise(generator);
    }
    // The handlers ignore their arguments, so passing the same value twice simply refreshes
    // everything. m_upgradeAnim has just taken over the room's present rarity and stars, so
    // CheckUpgrade finds no difference and binding a room does not play an upgrade.
    OnRoomLeveledUp(generator.Count(), generator.Count());
    OnRoomRarityLeveledUp(generator.CurrentLevel(), generator.CurrentLevel());
    RefreshTimer();
    if (m_roomInfoUI) {
        m_roomInfoUI->Refresh();
    }
    RefreshPriceOnPurchaseButton();
    if (m_purchaseButton) {
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(m_purchaseButton->GetNode())
            .SetTargetId(Format("room_{0}_upgrade", generator.Index()));
    }
    // Register returns at once while the flag is set, so a rebinding has to unregister first. This
    // also gives a manager that was absent at the last binding another chance to be subscribed to.
    Unregister();
    Register();
}

// The events hold handlers bound to this object, so they are removed before it goes; the base then
// drops its own language handler.
void RoomUIPurchasedState::OnDestroy() {
    Unregister();
    RoomUIState::OnDestroy();
}

// The flag is set even if a manager is absent, so a second call adds nothing until Unregister has
// run.
void RoomUIPurchasedState::Register() {
    if (std::exchange(m_isRegistered, true)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &RoomUIPurchasedState::StopSelectingDefender);
        dungeon->OnHideRoomObjects.Add(this, &RoomUIPurchasedState::HidePurchaseButton);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnMultipliersChanged.Add(this, &RoomUIPurchasedState::RefreshTimer);
    }
    if (const auto trophies = TrophyManager::Instance()) {
        trophies->OnTrophyEarned.Add(this, &RoomUIPurchasedState::OnTrophyEarned);
    }
}

// Mirrors Register line for line: a handler added there needs its removal here. A call without a
// prior Register does nothing.
void RoomUIPurchasedState::Unregister() {
    if (!std::exchange(m_isRegistered, false)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &RoomUIPurchasedState::StopSelectingDefender);
        dungeon->OnHideRoomObjects.Remove(this, &RoomUIPurchasedState::HidePurchaseButton);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnMultipliersChanged.Remove(this, &RoomUIPurchasedState::RefreshTimer);
    }
    if (const auto trophies = TrophyManager::Instance()) {
        trophies->OnTrophyEarned.Remove(this, &RoomUIPurchasedState::OnTrophyEarned);
    }
}

void RoomUIPurchasedState::RefreshTimer() {
    if (m_timerUI) {
        m_timerUI->Refresh();
    }
}

// Only a trophy of this room's own location matters: one earned in location 2 leaves the timers of
// location 1 alone.
void RoomUIPurchasedState::OnTrophyEarned(int location, CurrencyGeneratorRarity /*rarity*/,
                                          CurrencyGeneratorRarity /*previous*/) {
    if (m_generator && m_generator->List().Index() == location) {
        RefreshTimer();
    }
}

// Each widget reads the new count from the generator itself, and the price is asked for again
// because the next purchase starts from that count.
void RoomUIPurchasedState::OnRoomLeveledUp(int /*oldCount*/, int /*newCount*/) {
    RefreshTimer();
    if (m_roomInfoUI) {
        m_roomInfoUI->RefreshLevel();
    }
    if (m_upgradeAnim) {
        m_upgradeAnim->CheckUpgrade();
    }
    RefreshPriceOnPurchaseButton();
}

// Refreshes the stars only; the animation for a new rarity is started by CheckUpgrade in
// OnRoomLeveledUp.
void RoomUIPurchasedState::OnRoomRarityLeveledUp(const CurrencyGenerator::LevelRow& /*oldLevel*/,
                                                 const CurrencyGenerator::LevelRow& /*newLevel*/) {
    if (m_roomInfoUI) {
        m_roomInfoUI->RefreshRarity();
    }
}

void RoomUIPurchasedState::HidePurchaseButton(bool isHidden) {
    // OnUpdate sets the container's visibility again and again, so the request has to be
    // remembered or the next update would bring the button back.
    m_purchIsHidden = isHidden;
    SetVisible(m_purchaseButtonContainer, !isHidden);
}

bool RoomUIPurchasedState::HasBeenVisitedByRaidersInCurrentRaid() const {
    if (!EnvironmentManager::IsInOwnDungeon() || !m_generator) {
        return false;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(EnvironmentManager::CurrentEnvironmentIndex()) : nullptr;
    // Raiders pass the rooms in index order: with index 3 reached, rooms 0 to 3 count as visited
    // and room 4 does not. IsActive comes first because the dereference after it relies on a null
    // raid being turned down there.
    return RaidManager::IsActive(raid) && raid->RoomIndexReached() >= m_generator->Index();
}

// Replaces the base's update instead of extending it, which is why it calls RefreshButton itself.
void RoomUIPurchasedState::OnUpdate() {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const bool editingDefence = characters && characters->InPvPDefenseSetup();
    // While the defence that other players meet is arranged, a room shows neither its guard's status nor its
    // production, level and price.
    SetVisible(m_defenderStatus, !editingDefence);
    // Editing the defence bypasses ShouldUpdate, so the code below can run without a bound room;
    // RefreshButton and the visited check both cope with a null generator.
    if (!editingDefence && !ShouldUpdate()) {
        return;
    }
    RefreshButton();
    // ShouldUpdate already demands the player's own dungeon, so this branch is reached while the
    // defence is being edited: the timer, level and buy button go, and the portrait can be
    // selected.
    if (!EnvironmentManager::IsInOwnDungeon()) {
        if (m_timerUI) {
            m_timerUI->EnableUI(false);
        }
        if (m_defenderStatus) {
            m_defenderStatus->EnablePortraitSelect(editingDefence);
        }
        SetVisible(m_purchaseButtonContainer, false);
        if (m_roomInfoUI) {
            m_roomInfoUI->SetLevelVisibility(!editingDefence);
        }
        return;
    }
    // The branch above may have hidden the level earlier, so it is shown again here.
    if (m_roomInfoUI) {
        m_roomInfoUI->SetLevelVisibility(true);
    }
    const bool visited = HasBeenVisitedByRaidersInCurrentRaid();
    if (m_timerUI) {
        m_timerUI->EnableUI(!visited);
    }
    if (m_defenderStatus) {
        m_defenderStatus->EnablePortraitSelect(!visited);
        m_defenderStatus->SetHasBeenVisitedByRaidState(visited);
    }
    SetVisible(m_purchaseButtonContainer, !visited && !m_purchIsHidden);
    // Raiders can arrive while the choice is open. Closing it keeps to the rule by which
    // StartDefenderSelection refuses to open it.
    if (visited && m_selectionScreen) {
        m_selectionScreen->CloseScreenForEmergency();
    }
}

void RoomUIPurchasedState::StartDefenderSelection() {
    // The visited check also answers false without a generator, so the generator needs its own
    // test: SelectDefender dereferences it on its first line.
    if (!HasBeenVisitedByRaidersInCurrentRaid() && m_generator) {
        StartRoutine(SelectDefender());
    }
}

// The popup load suspends this routine, and the view may change meanwhile. That is why the
// generator is tested again and the environment manager fetched anew after the wait.
engine::Routine RoomUIPurchasedState::SelectDefender() {
    const int room = m_generator->Index();
    const auto dungeon = EnvironmentManager::Instance();
    if (dungeon) {
        dungeon->LerpToRoom(room);
    }
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::DefenderSelect, loaded);
    // Wherever it lies: a save notice, which the room's purchase may well bring, can come up over it in that frame.
    m_selectionScreen = dynamic_cast<DefenderSelection*>(loaded.Get());
    // dynamic_cast gives null both for a load that brought nothing and for a popup of another
    // type, so one test covers both.
    if (!m_selectionScreen || !m_generator) {
        co_return;
    }
    m_selectionScreen->Initialize(EnvironmentManager::CurrentEnvironmentIndex(), m_generator);
    m_selectionScreen->OpenSelection();
    SetVisible(m_purchaseButtonContainer, false);
    if (const auto shown = EnvironmentManager::Instance()) {
        shown->RoomZeroCamera(room);
    }
}

/// Another location is shown: the choice goes with any page opened from it, which would otherwise keep it open over
/// rooms that are no longer in view.
void RoomUIPurchasedState::StopSelectingDefender() {
    if (DefenderSelection* screen = m_selectionScreen.Get()) {
        screen->CloseScreenForEmergency();
        // Undoes the hiding done when the selection opened, unless HidePurchaseButton has asked
        // for the button to stay away.
        SetVisible(m_purchaseButtonContainer, !m_purchIsHidden);
    }
}

bool RoomUIPurchasedState::IsSelectingDefender() const {
    const DefenderSelection* screen = m_selectionScreen.Get();
    // m_selectionScreen is not cleared when a choice ends, so having a screen is not enough and
    // the screen itself is asked.
    return screen && screen->IsSelecting();
}

void RoomUIPurchasedState::RefreshDefenderUI() {
    if (m_defenderStatus) {
        m_defenderStatus->RefreshDefenders();
        m_defenderStatus->RefreshTraps();
    }
}

} // namespace vusk::game
