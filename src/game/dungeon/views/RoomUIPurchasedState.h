#pragma once

#include "game/dungeon/views/RoomUIState.h"
#include "game/economy/generators/CurrencyGenerator.h"

namespace vusk::game {

class DefenderSelection;
class RoomUIDefenderStatus;
class RoomUIInfo;
class RoomUITimer;
class RoomUpgradeAnim;

/// The look of a bought room: its name, level count and stars, the cycle's timer and gold, and the upgrade button.
/// It listens to the dungeon and the economy only while bound (Register), each handler once.
class RoomUIPurchasedState final : public RoomUIState {
public:
    static void Describe(engine::Type<RoomUIPurchasedState>& type);

    void Initialise(CurrencyGenerator& generator) override;

    void Register();
    void Unregister();

    /// After any change of the room's count.
    void OnRoomLeveledUp(int oldCount, int newCount);
    void OnRoomRarityLeveledUp(const CurrencyGenerator::LevelRow& oldLevel,
                               const CurrencyGenerator::LevelRow& newLevel);

    /// The dungeon asked for the rooms' objects to be put away; the button stays hidden until it asks otherwise.
    void HidePurchaseButton(bool isHidden);
    bool HasBeenVisitedByRaidersInCurrentRaid() const;

    /// Opens the choice of who guards this room, unless raiders have come in. Bound to the room's portrait and to
    /// its assign button.
    void StartDefenderSelection();
    void StopSelectingDefender();
    bool IsSelectingDefender() const;
    void RefreshDefenderUI();
    /// The room's defender and trap status.
    RoomUIDefenderStatus* DefenderUI() const { return m_defenderStatus.Get(); }

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void RefreshTimer();
    engine::Routine SelectDefender();
    void OnTrophyEarned(int location, CurrencyGeneratorRarity rarity, CurrencyGeneratorRarity previous);

    engine::Ref<RoomUITimer> m_timerUI;
    engine::Ref<RoomUIInfo> m_roomInfoUI;
    engine::Ref<RoomUpgradeAnim> m_upgradeAnim;
    engine::Ref<RoomUIDefenderStatus> m_defenderStatus;
    engine::Ref<DefenderSelection> m_selectionScreen;
    bool m_isRegistered = false;
    bool m_purchIsHidden = false;
};

} // namespace vusk::game
