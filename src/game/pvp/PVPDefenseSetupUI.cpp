/*
 * Runs the screen on which the player fills the rooms of the own PvP defense with defenders and
 * traps. Enabling it switches the setup, character and dungeon managers to that defense;
 * DoneClicked queues the dungeon for submission and has Exit switch them back. In between, the
 * setup manager's assignment events keep the power text and the two buttons current. Auto-choose
 * fills empty rooms in one go, then starts a routine that scrolls through the rooms it changed.
 */
#include "game/pvp/PVPDefenseSetupUI.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/setups/selection/DefenderSelection.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PowerLevel.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {

namespace {

DefenseSetup* OwnPvPSetup() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    return setups ? setups->GetDefenseSetup(DefenseSetupType::OwnPvPDefense) : nullptr;
}

// Without the generator manager this is 0: HasFillableRooms then returns false at once, and
// AutoChooseClicked fills no room.
int RoomsPerLocation() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? rooms->MaxGeneratorsPerGroup() : 0;
}

} // namespace

void PVPDefenseSetupUI::Describe(engine::Type<PVPDefenseSetupUI>& type) {
    using P = PVPDefenseSetupUI;
    type.Field("defensePowerText", &P::m_defensePowerText)
        .Field("doneButton", &P::m_doneButton)
        .Field("autoChooseButton", &P::m_autoChooseButton)
        .Action("DoneClicked", &P::DoneClicked)
        .Action("AutoChooseClicked", &P::AutoChooseClicked);
}

// Exit is the counterpart for the modes switched on here. A missing manager skips just its own
// step.
void PVPDefenseSetupUI::OnEnable() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->PostponeActiveRaids(false);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->ChangeActiveSetupType(DefenseSetupType::OwnPvPDefense);
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->EnterPvPDefenseSetup();
    }
    const auto dungeon = EnvironmentManager::Instance();
    if (dungeon) {
        dungeon->EnterPvPDefenseSetup();
    }
    if (auto* bars = GetComponentInParent<UserInterfaceManager>(engine::Search::All)) {
        bars->SetInRemoteDungeon(true);
    }
    if (dungeon) {
        dungeon->JumpToRoom(-1);
    }
    RefreshPower();
    Subscribe(true);
    RefreshButtons();
}

// m_registeredEvents makes a repeated call with the same value do nothing, so the handlers are not
// added twice. Without the setup manager the flag keeps its value, since nothing was added or
// removed.
void PVPDefenseSetupUI::Subscribe(bool subscribe) {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    if (!setups || subscribe == m_registeredEvents) {
        return;
    }
    m_registeredEvents = subscribe;
    if (subscribe) {
        setups->OnDefenderAssigned.Add(this, &PVPDefenseSetupUI::DefenderAssigned);
        setups->OnTrapAssigned.Add(this, &PVPDefenseSetupUI::TrapAssigned);
    } else {
        setups->OnDefenderAssigned.Remove(this, &PVPDefenseSetupUI::DefenderAssigned);
        setups->OnTrapAssigned.Remove(this, &PVPDefenseSetupUI::TrapAssigned);
    }
}

void PVPDefenseSetupUI::DoneClicked() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        online->QueueSubmitDungeon();
    }
    GetNode().SetActive(false);
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::PvPHub);
    }
    Exit();
}

// The handlers are removed first, so assignment events raised by the later steps no longer reach
// this screen. The active setup becomes OwnAuditDefense, whichever one was active before OnEnable.
void PVPDefenseSetupUI::Exit() {
    Subscribe(false);
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->ExitPvPDefenseSetup();
    }
    if (const auto pets = ManagerCollection::Get<PetManager>()) {
        pets->SetInDefenseSetup(false);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->ExitPvPDefenseSetup();
    }
    if (auto* bars = GetComponentInParent<UserInterfaceManager>(engine::Search::All)) {
        bars->SetInRemoteDungeon(false);
    }
}

void PVPDefenseSetupUI::RefreshPower() {
    if (m_defensePowerText) {
        m_defensePowerText->SetText(NumberFormatter::ToStringStandard(static_cast<double>(
            PowerLevel::CalculateForSetup(DefenseSetupType::OwnPvPDefense, Character::Side::Defense))));
    }
}

void PVPDefenseSetupUI::DefenderAssigned(Defender* defender, int /*location*/, int /*room*/) {
    // While AutoChooseClicked fills rooms, the cheer and the button refresh are held back: it
    // refreshes the buttons once at the end, and SummaryScroll plays the cheers. A null defender
    // gets no cheer but still refreshes the buttons.
    if (!m_autoChoose) {
        if (defender) {
            defender->VictoryShort();
        }
        RefreshButtons();
    }
    RefreshPower();
}

void PVPDefenseSetupUI::TrapAssigned(Trap* /*trap*/, int /*location*/, int /*room*/) {
    if (!m_autoChoose) {
        RefreshButtons();
    }
    RefreshPower();
}

void PVPDefenseSetupUI::RefreshButtons() {
    bool canBeDone = false;
    const bool fillable = HasFillableRooms(canBeDone);
    if (m_autoChooseButton) {
        m_autoChooseButton->GetNode().SetActive(fillable);
        m_autoChooseButton->SetState(ButtonStates::CTA);
    }
    if (m_doneButton) {
        m_doneButton->SetState(canBeDone ? ButtonStates::Normal : ButtonStates::Disabled);
    }
}

bool PVPDefenseSetupUI::HasFillableRooms() const {
    bool canBeDone = false;
    return HasFillableRooms(canBeDone);
}

// Tells whether a room can still take something the player owns, and sets canBeDone on both return
// paths. Owned counts are capped at R: with R 5, 8 defenders owned and 3 placed, 3 < 5 gives true.
bool PVPDefenseSetupUI::HasFillableRooms(bool& canBeDone) const {
    const DefenseSetup* setup = OwnPvPSetup();
    const int placedDefenders = setup ? setup->CharactersCount() : 0;
    const int placedTraps = setup ? setup->TrapsCount() : 0;
    const int R = RoomsPerLocation();
    canBeDone = placedDefenders > 0;
    if (placedDefenders >= R && placedTraps >= R) {
        return false;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto traps = ManagerCollection::Get<TrapManager>();
    const int defenders = std::min(characters ? characters->OwnedDefendersCount() : 0, R);
    const int ownedTraps = std::min(traps ? traps->OwnedTrapsCount() : 0, R);
    // A player who owns no defender cannot place one, so the screen may then be finished with none
    // placed. Owning 2 with 0 placed gives false.
    canBeDone = placedDefenders > 0 || defenders == 0;
    return placedDefenders < defenders || placedTraps < ownedTraps;
}

void PVPDefenseSetupUI::AutoChooseClicked() {
    DefenseSetup* setup = OwnPvPSetup();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto trapManager = ManagerCollection::Get<TrapManager>();
    if (!setup || !characters || !trapManager) {
        return;
    }
    // Defenders already placed keep their rooms and are left out here, so that none is assigned to
    // a second room.
    std::vector<std::shared_ptr<Defender>> defenders;
    for (const auto& defender : characters->GetOwnedDefenders()) {
        if (!setup->IsCharacterAssigned(defender.get())) {
            defenders.push_back(defender);
        }
    }
    std::ranges::stable_sort(
        defenders, [](const auto& a, const auto& b) { return DefenderSelection::SortDefendersGenerally(*a, *b); });
    std::vector<std::shared_ptr<Trap>> traps;
    for (const auto& trap : trapManager->GetOwnedTraps()) {
        if (!setup->IsTrapAssigned(trap.get())) {
            traps.push_back(trap);
        }
    }
    std::ranges::stable_sort(
        traps, [](const auto& a, const auto& b) { return DefenderSelection::SortTrapsGenerally(*a, *b); });

    m_autoChoose = true;
    const int D = EnvironmentManager::PvPDefenseLocationIndex();
    // The mask below has one bit per room in 32 bits, so the cap keeps the shift valid.
    const int rooms = std::min(RoomsPerLocation(), 32);
    std::uint32_t changed = 0;
    std::size_t nextDefender = 0;
    // The index moves on only when a room is filled, so the first in sorted order take the lowest
    // empty rooms. With rooms 0 and 2 empty, two defenders set bits 0 and 2, making changed 5; a
    // trap then placed in room 2 leaves it at 5.
    for (int room = 0; room < rooms && nextDefender < defenders.size(); ++room) {
        if (setup->GetAssignedCharacterID(D, room).empty()) {
            setup->AssignCharacter(defenders[nextDefender++].get(), D, room);
            changed |= 1U << room;
        }
    }
    std::size_t nextTrap = 0;
    for (int room = 0; room < rooms && nextTrap < traps.size(); ++room) {
        if (setup->GetAssignedTrapID(D, room).empty()) {
            setup->AssignTrap(traps[nextTrap++].get(), D, room);
            changed |= 1U << room;
        }
    }
    m_autoChoose = false;
    RefreshButtons();
    RefreshPower();
    StartRoutine(SummaryScroll(changed));
}

// Visits the rooms of the mask in ascending order: 5 scrolls to room 0, then to room 2. A room
// outside the mask still costs one frame.
engine::Routine PVPDefenseSetupUI::SummaryScroll(std::uint32_t rooms) {
    const int R = std::min(RoomsPerLocation(), 32);
    for (int room = 0; room < R; ++room) {
        co_await engine::NextFrame();
        if ((rooms & (1U << room)) == 0) {
            continue;
        }
        // Fetched again for each visited room, because the routine spans many frames and the
        // dungeon may be gone by then.
        const auto dungeon = EnvironmentManager::Instance();
        if (!dungeon) {
            co_return;
        }
        dungeon->SmoothToRoom(room, 0.45F);
        double spent = 0;
        // The time spent runs on through both waits, so the second ends past 0.45 in total, not
        // 0.45 after the cheer. At 0.1 a frame, the cheer comes at 0.3 and the second wait ends at
        // 0.5, unless the move ends sooner.
        while (dungeon->IsLerping() && spent <= 0.27) {
            co_await engine::NextFrame();
            spent += engine::Time::Delta();
        }
        if (DefenseSetup* setup = OwnPvPSetup()) {
            // Looked up only now, so it is whoever holds the room at this moment; a room that
            // gained just a trap also cheers if a defender stands there.
            if (const auto defender =
                    setup->GetAssignedCharacter(EnvironmentManager::PvPDefenseLocationIndex(), room)) {
                defender->VictoryShort();
            }
        }
        while (dungeon->IsLerping() && spent <= 0.45) {
            co_await engine::NextFrame();
            spent += engine::Time::Delta();
        }
        co_await engine::Seconds(0.25);
    }
}

} // namespace vusk::game
