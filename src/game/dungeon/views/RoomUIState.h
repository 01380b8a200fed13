#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CurrencyGenerator;
class ZVKButton;

/// What the bought and the unbought look of a room share: the room's name and a button that buys as many levels as
/// the dungeon's multi-buy stage says, with that count and their price written on it.
///
/// Bound to one room at a time by Initialise. Without a room it draws nothing new and a press only logs.
class RoomUIState : public engine::Component {
public:
    static void Describe(engine::Type<RoomUIState>& type);

    virtual void Initialise(CurrencyGenerator& generator);
    virtual void SetActive(bool active);

    void UpdateRoomText();
    void RefreshPriceOnPurchaseButton();
    void SetNumUpgrades(int numOfUpgrades);
    void OnBuyButton();
    void PlayBuySound();

    /// A room is bound, this look is shown and the dungeon shown is the player's own.
    bool ShouldUpdate() const;

    CurrencyGenerator* Generator() const { return m_generator; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;
    /// The button's state and, at Max, its count and price, which follow the wallet.
    void RefreshButton();

    engine::Ref<Vorlan::SmartText> m_name;
    engine::Ref<engine::Node> m_purchaseButtonContainer;
    engine::Ref<ZVKButton> m_purchaseButton;
    std::vector<engine::Ref<Vorlan::SmartText>> m_upgradeCountText;
    /// Owned by the economy, which outlives every view of the dungeon.
    CurrencyGenerator* m_generator = nullptr;
    double m_lastKnownPurchasePrice = -1.0;
    int m_lastKnownAvailableUpgrades = -1;

private:
    /// Another language writes the name, the count and the price anew.
    void OnLanguageChanged();
};

} // namespace vusk::game
