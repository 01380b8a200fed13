#pragma once

#include "base/Enum.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/ui/Popup.h"
#include "game/ui/bars/TabGroup.h"

#include <memory>
#include <vector>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CollectableInfoPopup;
class CurrencyGenerator;
class Defender;
class DefenderSelectItem;
class DefenderSelectTrap;
class RoomUIInfo;
class RoomUITimer;
class SproingyScrollRect;
class Trap;
class ZVKButton;

/// The popup in which the player chooses the monster and the trap of one room of the set-up in force: the own
/// dungeon's, or the defence that other players meet while the player edits it. It shows the room's name and
/// production, who stands there now, and the owned monsters and traps on two tabs; arrows go to the neighbouring rooms
/// of the location.
///
/// Tapping a card opens it in the collectable info popup, whose assign button places it; confirming the room's own
/// monster or trap takes it out. Placing moves a unit out of any other room and leaves the room's previous occupant
/// unplaced.
///
/// The room view opens it (Initialize, then OpenSelection) and closes it at once when raiders reach the room. It
/// listens to the room economy's multipliers only while open. Its entries are pooled: they are never destroyed, only
/// hidden and bound again.
class DefenderSelection final : public Popup {
public:
    VUSK_NESTED_ENUM(DefenderState, Hidden = 0, Shown = 1, MonsterInfo = 2, TrapInfo = 3);
    VUSK_NESTED_ENUM(Result, Cancel = 0, Selected = 1, Unassign = 2);

    static void Describe(engine::Type<DefenderSelection>& type);

    void Initialize(int environmentIndex, CurrencyGenerator* room);
    void OpenSelection();
    void Close() override;
    /// Closes at once, with the monster's or trap's page that the choice opened over itself, when the room is no
    /// longer the player's to furnish: raiders have reached it, or another location is shown.
    void CloseScreenForEmergency();
    bool IsSelecting() const { return m_open; }
    bool BackPressed() override;

    // The lists.
    void PopulateStaff();
    void PopulateTraps();
    void StaffTabClicked();
    void TrapsTabClicked();
    void ChangeRoom(int room);
    void OnLeftArrowPressed() { ChangeRoom(m_roomIndex - 1); }
    void OnRightArrowPressed() { ChangeRoom(m_roomIndex + 1); }
    int LastReachableRoom() const;
    /// The number of bought rooms of the bound location, less one.
    int GetIndexOfDeepestUnlockedRoom() const;

    // Picking and confirming.
    void DefenderClicked(Defender* defender);
    void TrapClicked(Trap* trap);
    void AssignDefender(Defender* defender);
    void UnassignDefender();
    void AssignTrap(Trap* trap);
    void UnassignTrap(Trap* trap);

    DefenderState State() const { return m_state; }
    Result CurrentResult() const { return m_currentResult; }
    Defender* SelectedDefender() const { return m_selectedDefender.Get(); }
    Trap* SelectedTrap() const { return m_selectedTrap.Get(); }
    Defender* CurrentDefender() const { return m_currentDefender.Get(); }
    Trap* CurrentTrap() const { return m_currentTrap.Get(); }
    int RoomIndex() const { return m_roomIndex; }
    int EnvironmentIndex() const { return m_environmentIndex; }

    /// Monsters by rarity, then level, then identifier, each from high to low.
    static bool SortDefendersGenerally(const Defender& a, const Defender& b);
    static bool SortTrapsGenerally(const Trap& a, const Trap& b);
    /// The line of the health bonus that the most numerous faction of monsters gives, hidden without one.
    void ShowDefenderBonus(FactionsManager::DominantFaction dominantFaction);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Listens to the room economy's multipliers and to the faction bonus while open.
    void Register();
    void Unregister();
    /// The selection's own part of closing: the camera back, and no more listening.
    void PutAway();
    void OnMultipliersChanged();
    void Refresh();
    void OnLanguageChanged();

    void RefreshAssignedDefender();
    void RefreshAssignedTrap();
    void RefreshPick();
    engine::Routine DisplayDefenderInfo();
    engine::Routine DisplayTrapInfo();
    void PopulateRoomUI();
    void RefreshNavigationArrows();
    bool HasBeenVisitedByRaidersInCurrentRaid() const;
    bool EditsPvPDefense() const;
    void CheckAssignedDefenders() const;
    void PlayPokeSounds(Defender& defender) const;

    engine::Ref<engine::Node> m_staffGridContainer;
    engine::Ref<engine::Node> m_trapsGridContainer;
    engine::Ref<engine::Node> m_staffList;
    engine::Ref<engine::Node> m_trapList;
    engine::Ref<SproingyScrollRect> m_staffGridScrollRect;
    engine::Ref<SproingyScrollRect> m_trapGridScrollRect;
    engine::Ref<engine::Node> m_noTrapText;
    engine::Ref<engine::Node> m_noDefenderText;
    engine::Ref<DefenderSelectItem> m_staffTemplate;
    engine::Ref<DefenderSelectTrap> m_trapTemplate;
    engine::Ref<DefenderSelectItem> m_currentDefenderItem;
    engine::Ref<DefenderSelectTrap> m_currentTrapItem;
    engine::Ref<engine::Node> m_noDefenderContainer;
    engine::Ref<engine::Node> m_noTrapContainer;
    std::vector<TabGroup> m_tabs;
    engine::Ref<RoomUIInfo> m_roomUIInfo;
    engine::Ref<RoomUITimer> m_roomUITimer;
    engine::Ref<engine::Node> m_productionPanel;
    engine::Ref<engine::Node> m_beingAuditedAlertObject;
    engine::Ref<Vorlan::SmartText> m_roomName;
    engine::Ref<engine::Node> m_leftArrowObject;
    engine::Ref<engine::Node> m_rightArrowObject;
    engine::Ref<Vorlan::SmartText> m_factionBonusText;

    std::vector<engine::Ref<DefenderSelectItem>> m_defenderItems;
    std::vector<engine::Ref<DefenderSelectTrap>> m_trapItems;
    std::vector<std::shared_ptr<Defender>> m_ownedDefenders;
    std::vector<std::shared_ptr<Trap>> m_ownedTraps;
    engine::Ref<Defender> m_selectedDefender;
    engine::Ref<Trap> m_selectedTrap;
    /// The page last opened from the choice, whose buttons assign to it.
    engine::Ref<CollectableInfoPopup> m_infoPopup;
    engine::Ref<Defender> m_currentDefender;
    engine::Ref<Trap> m_currentTrap;
    engine::Ref<CurrencyGenerator> m_currencyGenerator;
    DefenderState m_state = DefenderState::Hidden;
    Result m_currentResult = Result::Cancel;
    int m_environmentIndex = -1;
    int m_roomIndex = -1;
    bool m_open = false;
    bool m_registered = false;
};

} // namespace vusk::game
