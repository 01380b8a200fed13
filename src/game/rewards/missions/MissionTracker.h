#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/economy/generators/CurrencyGeneratorRarity.h"
#include "game/rewards/missions/MissionDefinition.h"

#include <string>

namespace vusk::game {

class Character;
class CurrencyGenerator;
class ICollectable;
class MissionManager;
class Raid;
class Raider;

/// The one listener through which the game advances missions. Features report their events here; it picks the
/// missions of the matching kinds, narrowed by their parameter where the kind has one, and advances them. Raider taps,
/// relic purchases and upgrades, room purchases, prestiges and opened chests also count as taps.
class MissionTracker final : public engine::Component {
public:
    using Type = MissionDefinition::Type;

    /// The tracker of the mission manager, or null without one.
    static MissionTracker* Get();

    void Initialise(MissionManager& manager);
    void Shutdown();

    void UpgradeMissionsOfType(double amount, Type typeFlags);
    /// Only the missions whose parameter is exactly `parameter`.
    void UpgradeMissionsOfTypeWithParameter(const std::string& parameter, double amount, Type typeFlags);

    void RaidKeyCurrencyChanged(double amount);
    void CompetedInLeaderBoard();
    void CompletedMastersOfArea(const std::string& dungeonId);
    /// How many monsters stand in rooms now.
    void RoomsOccupied(int noOfMastersAssigned);
    void PlayerLostPVE();
    void PlayerJoinedFaction();
    void MasterRevived();
    void AttackTheLeader();
    void FactionWins();
    /// Every day of a daily-login calendar has been claimed.
    void DailyLoginStreak();
    void UnlockAllPerks();
    void TutorialCompleted();
    void OnLocationUnlocked(int locationUnlocked);
    void OnTapRaider();
    void OnICollectableLevelUp(const ICollectable& collectable, int upgradeAmount);
    void OnOwnNewICollectable(const ICollectable& collectable);
    void OnArtifactUpgraded();
    void OnArtifactPurchased();
    /// A room's count changed outside loading; what changed does not matter.
    void OnRoomCountChanged(CurrencyGenerator& generator, double changeChangeAmount);
    void OnPrestiged();
    /// A chest was prepared for the player, by any feature.
    void OnChestOpened();
    void SuperChargerMaxGained();
    void OnRoomRarityChanged(CurrencyGenerator& generator, CurrencyGeneratorRarity oldRarity,
                             CurrencyGeneratorRarity newRarity);
    void OnRaidFinished(const Raid& raid);
    void OnRaidDefenderKilled(const Character& character);
    void OnRaidAttackerKilled(const Raider& monster);

private:
    void Custom(const char* condition);
    /// The kind of a collectable among spell card, trap and defender; NONE, with an error, for anything else.
    static Type KindOf(const ICollectable& collectable, Type spellCard, Type trap, Type defender);

    engine::Ref<MissionManager> m_manager;
};

} // namespace vusk::game
