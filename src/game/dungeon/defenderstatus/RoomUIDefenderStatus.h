#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace vusk::engine {
class Image;
class Text;
} // namespace vusk::engine

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyGenerator;
class Defender;
class SpellButton;
class Trap;
class UberButton;
class ZVKButton;

/// Shows who defends a bought room: the defender's portrait, or the button that assigns one while there is none, the
/// defender's revival while it is dead, and the trap's recharge while the trap runs low. It learns the room's defender
/// and trap from the set-up's assignment events and from the raid of the player's own dungeon, which also tells it
/// directly; binding it to another room keeps them until such news corrects them.
///
/// The trap's block shows by itself once each time the charges fall to the trap's threshold, stays until the player
/// closes it, and is armed again when the charges climb back to the threshold. A full trap never shows it.
class RoomUIDefenderStatus final : public engine::Component {
public:
    static void Describe(engine::Type<RoomUIDefenderStatus>& type);

    /// Binds the room and listens to the set-up; call Unregister first when binding again.
    void Initialise(CurrencyGenerator& generator);
    void Unregister();
    /// Takes the defender and the trap that the set-up in force has in this room.
    void ShowWhatStandsHere();

    void OnDefenderChanged(Defender* defender, int environmentIndex, int roomIndex);
    void OnTrapChanged(Trap* trap, int environmentIndex, int roomIndex);

    void Refresh();
    void RefreshDefenders();
    void RefreshTraps();
    /// Whether some owned defender is not placed anywhere yet.
    static bool HasAvailableDefender();

    void SetHasBeenVisitedByRaidState(bool visited);
    void EnablePortraitSelect(bool state);
    void ToggleTrapChargeUI();
    void HideDefenderStatus(bool isHidden);

    // Bound to the revive-now and recharge-now buttons.
    void PurchaseRevive();
    void PurchaseTrapRecharge();

    Defender* CurrentDefender() const { return m_currentDefender.Get(); }
    Trap* CurrentTrap() const { return m_currentTrap.Get(); }

private:
    void OnUpdate() override;
    void OnDestroy() override;

    void HandleNewDefender();
    void TrapChargesChanges();
    bool IsThisRoom(int environmentIndex, int roomIndex) const;
    /// Raiders in the room, or the other players' defence being edited, hide the revival and the recharge.
    bool HidesUpkeep() const;
    float TrapThreshold() const;
    void SetCurrentTrap(Trap* trap);
    void UpdateReviveBlock();
    void UpdateTrapBlock();

    engine::Ref<engine::Node> m_reviveContainer;
    engine::Ref<Vorlan::SmartText> m_reviveTimeText;
    engine::Ref<ZVKButton> m_reviveCostButton;
    std::vector<engine::Ref<engine::Node>> m_gemReviveTexts;
    std::vector<engine::Ref<engine::Node>> m_freeReviveTexts;
    engine::Ref<engine::Node> m_defenderSelectButtonContainer;
    engine::Ref<engine::Node> m_defenderButtonPlusCTA;
    engine::Ref<engine::Node> m_portraitContainer;
    engine::Ref<UberButton> m_openSelectionButton;
    engine::Ref<engine::Image> m_portraitImage;
    engine::Ref<SpellButton> m_spellButton;
    engine::Ref<engine::Node> m_trapChargesContainer;
    engine::Ref<Vorlan::SmartText> m_trapChargesRestoreTimeText;
    engine::Ref<ZVKButton> m_trapChargesCostButton;

    engine::Ref<Defender> m_currentDefender;
    engine::Ref<Trap> m_currentTrap;
    CurrencyGenerator* m_generator = nullptr;
    bool m_isRegistered = false;
    bool m_hasBeenVisitedByRaid = false;
    bool m_showTrapChargeRevive = false;
    bool m_autoShowTrapChargeRevive = true;
    int m_lastKnownReviveSeconds = -1;
    int m_lastKnownReviveCost = -1;
    int m_lastKnownTrapRestoreSeconds = -1;
    int m_lastKnownTrapRestoreCost = -1;
    bool m_isInteractablePortrait = true;
    bool m_defenderIsHidden = false;
};

} // namespace vusk::game
