/*
 * Enters the game's managers into the registry, one class to a line. Each call searches the tree
 * below `root` for the class, reports it if it is absent, and stores the result under the class's
 * slot. The managers must already be under `root` when this runs, since a class that is not found
 * is stored as null and is not searched for again by the registry's Get. The pointers that Enter
 * returns are not needed here, as later code asks for a manager by its class.
 */
#include "game/app/managers/ManagerRegistry.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/tuning/MiscValuesManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/setups/CharacterAssignmentManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/collectables/views/CollectableVisualsManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/stars/StarManager.h"
#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RemoteSettingsManager.h"
#include "game/inbox/ClientMessagingManager.h"
#include "game/inbox/InboxManager.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/raids/AuditManager.h"
#include "game/raids/DamageNumbersManager.h"
#include "game/raids/RaidManager.h"
#include "game/raids/TapDamageManager.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/rewards/chests/RaidChestManager.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/rewards/presents/PresentManager.h"
#include "game/social/NotificationsManager.h"
#include "game/social/PopupTrigger.h"
#include "game/social/ZVKShareManager.h"
#include "game/store/PurchaseManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "game/ui/settings/CreditsManager.h"

namespace vusk::game {

// The order is that of the look-ups at start-up, which matters only for the order of their complaints. A class that
// is entered here must have a template in the list of managers of the scene "AppStart".
void EnterManagerTypes(ManagerRegistry& registry, const engine::Node& root) {
    // Enter takes the class's slot number on first use. If no slot had been handed out before,
    // this class would get 0 and the next one 1, but any earlier look-up shifts the numbers, so
    // nothing may rely on a class having a particular slot.
    registry.Enter<RestrictionsManager>(root);
    registry.Enter<CurrencyGeneratorManager>(root);
    registry.Enter<TrophyManager>(root);
    registry.Enter<GameAreaManager>(root);
    registry.Enter<OnlineServiceManager>(root);
    registry.Enter<SceneTransitionManager>(root);
    registry.Enter<InputManager>(root);
    registry.Enter<TutorialManager>(root);
    registry.Enter<NotificationsManager>(root);
    // Neither this trigger nor the next has a header of its own name among the includes. Take care
    // when removing an include that seems unused: Enter needs the complete class, both for typeid
    // and to convert the pointer to engine::Component.
    registry.Enter<RateGameTrigger>(root);
    registry.Enter<EnableNotificationsTrigger>(root);
    registry.Enter<ZVKShareManager>(root);
    registry.Enter<CharacterManager>(root);
    registry.Enter<TrapManager>(root);
    registry.Enter<DefenseSetupManager>(root);
    registry.Enter<CharacterAssignmentManager>(root);
    registry.Enter<FactionsManager>(root);
    registry.Enter<SchoolRankManager>(root);
    registry.Enter<PetManager>(root);
    registry.Enter<SpellCardManager>(root);
    registry.Enter<ArtifactManager>(root);
    registry.Enter<CollectableVisualsManager>(root);
    registry.Enter<RaidManager>(root);
    registry.Enter<AuditManager>(root);
    registry.Enter<TapDamageManager>(root);
    // The qualifier is needed because this class is declared inside DamageNumberUI, while the
    // others here are named without one.
    registry.Enter<DamageNumberUI::DamageNumbersManager>(root);
    registry.Enter<RewardManager>(root);
    registry.Enter<ChestManager>(root);
    registry.Enter<ChestCapManager>(root);
    registry.Enter<ChestRewardManager>(root);
    registry.Enter<FreeChestManager>(root);
    registry.Enter<PurchaseManager>(root);
    registry.Enter<SubscriptionManager>(root);
    // The monthly managers are separate classes with separate slots, so each needs its own line.
    // An entry for one does not answer a look-up for another, even where they are related by
    // inheritance.
    registry.Enter<MonthlyCardManager>(root);
    registry.Enter<MonthlyGemCardManager>(root);
    registry.Enter<MonthlyInvestmentManager>(root);
    registry.Enter<InvestorManager>(root);
    registry.Enter<LeaderboardEventManager>(root);
    registry.Enter<SpecialLeaderboardEventManager>(root);
    registry.Enter<PVEEventRaidManager>(root);
    registry.Enter<LimitedTimeOfferManager>(root);
    registry.Enter<FomoStoreManager>(root);
    registry.Enter<RaidChestManager>(root);
    registry.Enter<DailyLoginManager>(root);
    registry.Enter<MissionManager>(root);
    registry.Enter<AchievementManager>(root);
    registry.Enter<AudioManager>(root);
    registry.Enter<MusicManager>(root);
    registry.Enter<SoundManager>(root);
    registry.Enter<CollectionSoundManager>(root);
    // A class need not be called a manager to be entered. It has to be a component, and it is then
    // reached by its class like the rest.
    registry.Enter<LifetimeStats>(root);
    registry.Enter<IntroPopupManager>(root);
    registry.Enter<MiscValuesManager>(root);
    registry.Enter<RemoteSettingsManager>(root);
    registry.Enter<PrestigeManager>(root);
    registry.Enter<PlayerLevel>(root);
    registry.Enter<EnergyManager>(root);
    registry.Enter<StarManager>(root);
    registry.Enter<SuperChargerManager>(root);
    registry.Enter<AdvertisingManager>(root);
    // If this one were missing, the loss would be logged and reported, its slot would hold null,
    // and the lines below would still run. Code that asks for it later gets null without a second
    // error.
    registry.Enter<FullScreenDarkenator>(root);
    registry.Enter<CreditsManager>(root);
    registry.Enter<InboxManager>(root);
    registry.Enter<PresentManager>(root);
    // A new class can go at the end. Entering a class twice would search again and replace the
    // first entry, even with null if the second search found nothing.
    registry.Enter<ClientMessagingManager>(root);
}

} // namespace vusk::game
