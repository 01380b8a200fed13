#pragma once

#include "game/dungeon/floors/AFloor.h"
#include "game/economy/generators/CurrencyGenerator.h"

namespace vusk::engine {
class Animator;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class AudioProducer;
class EnvironmentDarkenator;
class RaidLocators;
class RoofInstantiator;
class RoomUIPurchasedState;
class RoomUIUnpurchasedState;
class RoomUpgradeElement;

/// One room position of the tower, re-bound to the room at that position whenever the dungeon shows another location.
/// It shows the bought or the unbought scenery and look, plays the room's ambience while bought, and lets the
/// decorations of the room's rarity arrive.
///
/// The room objects are built once; it owns none of the economy's rooms. Missing parts of its scene are logged and
/// done without; a location without a room at its position leaves it unbound until the next change.
class RoomUI final : public AFloor {
public:
    static void Describe(engine::Type<RoomUI>& type);

    void Initialise(int index);
    void InitialiseRoomVisuals(engine::Node* unpurchased, engine::Node* purchased, engine::Node* purchasedFacade,
                               RoofInstantiator* roofInstantiator);
    void InitialiseLocators(game::RaidLocators* locators);

    void GoingToPvP(bool isPVEEvent);
    void ReturningFromPvP(bool wasPVEEvent);
    void EnteringDefenseSetup();
    void ExitingDefenseSetup();
    /// After the roof's scenery was built anew: the decorations are gathered again.
    void OnEnvironmentIndexChangedOverride();

    void ChangePurchasedState(bool isPurchased);
    void ToggleAudio(bool active);
    void RefreshRoomRarity(CurrencyGeneratorRarity rarity, bool fromEvent, bool clearRoomUpgradeComponents);

    /// The rewards an attack wins room by room: a key (or, with `pointsOnly` in an event run, points alone), an
    /// event chest, and the fall of a room that the heroes of an audit have got past. Each plays on the room's reward
    /// animator with its sound; ResetAnimation puts the animator back to rest.
    void OnKeyGained(bool pointsOnly);
    void OnChestGained();
    void OnRoomDestroyed();
    void ResetAnimation();
    void UpdatePVEPointsDisplay(int index);

    int Index() const { return m_generatorIndex; }
    bool IsPurchased() const { return m_generator && m_generator->IsPurchased(); }
    bool IsRoof() const { return m_isRoof; }
    CurrencyGenerator* Generator() const { return m_generator; }
    RoomUIPurchasedState* PurchasedState() const { return m_purchasedState.Get(); }
    RoomUIUnpurchasedState* UnpurchasedState() const { return m_unpurchasedState.Get(); }
    AudioProducer* SoundController() const { return m_audioController.Get(); }

    game::RaidLocators* RaidLocators() override { return m_raidLocators.Get(); }
    engine::Node* RoomUIContainer() override { return m_roomParentUI ? m_roomParentUI.Get() : &GetNode(); }
    bool TapRaiders(engine::Vec2 screenPosition) override;
    bool TapRoom(engine::Vec2 screenPosition) override;
    bool TapRoomGoblins(engine::Vec2 screenPosition);

private:
    void FindContentAnimator();
    /// Outside the player's own dungeon every room shows furnished, with its widgets only where `withPurchasedState`.
    void ShowFurnishedAway(bool withPurchasedState);
    void OnDestroy() override;
    void OnEnable() override { ResetAnimation(); }
    void OnEnvironmentIndexChanged();
    void Rebind(bool clearRoomUpgradeComponents);
    void Unbind();
    void UpdatePrices();
    void OnCountChanged(int oldCount, int newCount);
    void OnLevelChanged(const CurrencyGenerator::LevelRow& oldLevel, const CurrencyGenerator::LevelRow& newLevel);

    engine::Ref<RoomUIPurchasedState> m_purchasedState;
    engine::Ref<RoomUIUnpurchasedState> m_unpurchasedState;
    engine::Ref<EnvironmentDarkenator> m_darkenator;
    engine::Ref<engine::Animator> m_content3DAnimator;
    engine::Ref<engine::Animator> m_pvpRewardAnimator;
    /// What clearing the room is worth in an event run.
    engine::Ref<Vorlan::SmartText> m_pvePoints;
    engine::Ref<AudioProducer> m_audioController;
    engine::Ref<engine::Node> m_roomParentUI;
    engine::Ref<RoofInstantiator> m_roofInstantiator;
    engine::Ref<engine::Node> m_unpurchasedRoom;
    engine::Ref<engine::Node> m_purchasedRoom;
    engine::Ref<engine::Node> m_purchasedFacade;
    engine::Ref<engine::Node> m_unpurchasedFacade;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<game::RaidLocators> m_raidLocators;
    std::vector<engine::Ref<RoomUpgradeElement>> m_roomUpgradeComponents;
    /// Owned by the economy, which outlives the dungeon's views.
    CurrencyGenerator* m_generator = nullptr;
    int m_generatorIndex = -1;
    bool m_inOwnDungeon = true;
    bool m_isRoof = false;
};

} // namespace vusk::game
