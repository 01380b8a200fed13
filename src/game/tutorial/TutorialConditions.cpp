// The conditions that start, skip and hold up tutorials, and the factory that makes each from its record.
#include "engine/scene/Scenes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/artifacts/Artifact.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCard.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/events/EventRaidValues.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventHubPopup.h"
#include "game/events/views/TopEmployeeEventResultPopup.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/Currency.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/pvp/PVPDefenseSetupUI.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/raids/Raider.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialLookups.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/WheelSpunCondition.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "game/ui/intro/IntroPopupManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

using tutorial::EventRaids;
using tutorial::Manager;
using tutorial::Offers;

// Without a profile the value is 0, so a test for a positive amount fails, while one for an amount
// of 0 holds even then.
double WalletValue(Currency currency) {
    const auto profile = Profile::Instance();
    return profile ? profile->GetWallet(currency).Value() : 0;
}

// Leaves the comparison to the wallet and is false without a profile, even for a price of 0.
bool CanAfford(Currency currency, double price) {
    const auto profile = Profile::Instance();
    return profile && profile->GetWallet(currency).CanAfford(price);
}

/// A condition that is a test, asked afresh each time.
class TestCondition final : public TutorialCondition {
public:
    explicit TestCondition(std::function<bool()> test) : m_test(std::move(test)) {}
    bool IsConditionMet() override { return m_test(); }

private:
    std::function<bool()> m_test;
};

// The test runs long after the factory has returned, so its lambda must capture the parameters
// already read, by value; a reference to the factory's locals would dangle. Managers are looked up
// inside the lambda at each test, so a condition may be built before they exist.
std::unique_ptr<TutorialCondition> When(std::function<bool()> test) {
    return std::make_unique<TestCondition>(std::move(test));
}

/// Holds from the first room purchase after it was made that leaves the room at the level, for the rest of the run.
class RoomLevelCondition final : public TutorialCondition, public Tracked {
public:
    // The manager must exist when the condition is made: without it there is no subscription, and
    // the flag stays false.
    explicit RoomLevelCondition(int requiredLevel) : m_requiredLevel(requiredLevel) {
        if (const auto rooms = CurrencyGeneratorManager::Instance()) {
            rooms->OnGeneratorPurchased.Add(this, &RoomLevelCondition::OnGeneratorPurchased);
        }
    }
    bool IsConditionMet() override { return m_conditionMet; }

private:
    // Any room counts, and only its total matters, not the amount bought: with a required level of
    // 25, one purchase that takes a room from 20 to 30 sets the flag. Nothing clears it again.
    void OnGeneratorPurchased(CurrencyGenerator& room, int /*amount*/) {
        if (room.Count() >= m_requiredLevel) {
            m_conditionMet = true;
        }
    }

    int m_requiredLevel;
    bool m_conditionMet = false;
};

// Asking uses up the spin, so this test has a side effect that the others do not have. In a list
// of conditions it belongs at the end, where no later condition can fail after the spin has been
// taken.
class WheelSpunTest final : public TutorialCondition {
    bool IsConditionMet() override { return WheelSpunCondition::ConsumeWheelSpun(); }
};

// Shared by the kinds that count owned defenders, which differ only in the test they pass in.
// Without a manager the count is 0, so a required count of 0 is met even then.
int CountOwnedDefenders(const std::function<bool(const Defender&)>& which) {
    const CharacterManager* characters = Manager<CharacterManager>();
    if (!characters) {
        return 0;
    }
    const auto owned = characters->GetOwnedDefenders();
    return static_cast<int>(std::ranges::count_if(owned, [&](const auto& defender) { return which(*defender); }));
}

// An assignment holds an id and no rarity, so each filled cell of the current set-up is looked up
// among the characters. Ids that lead to no defender are left out, and without a set-up the count
// is 0.
int AssignedOfRarity(Rarity rarity) {
    DefenseSetupManager* setups = Manager<DefenseSetupManager>();
    const CharacterManager* characters = Manager<CharacterManager>();
    DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup || !characters) {
        return 0;
    }
    int count = 0;
    for (const auto& location : setup->CharacterAssignmentsByLocation()) {
        for (const DefenseSetup::Assignment& cell : location) {
            // An empty id marks a cell with nobody in it, so there is nothing to look up.
            if (cell.ID.empty()) {
                continue;
            }
            if (const auto defender = characters->GetDefenderByStringId(cell.ID);
                defender && defender->Rarity() == rarity) {
                ++count;
            }
        }
    }
    return count;
}

// Holds once a running raid has come as far as the given place. For room 3 and position 0.5, a
// raid that has reached room 4 passes whatever its raiders do, one that has reached room 2 fails,
// and in room 3 a living raider must stand at 0.5 or beyond.
bool RaidPastPoint(int environmentIndex, int roomIndex, float roomPosition) {
    const RaidManager* raids = Manager<RaidManager>();
    const Raid* raid = raids ? raids->GetRaidInEnvironment(environmentIndex) : nullptr;
    if (!raid || raid->CurrentState() != Raid::State::Raiding) {
        return false;
    }
    if (raid->RoomIndexReached() > roomIndex) {
        return true;
    }
    if (raid->RoomIndexReached() != roomIndex || !raid->Party()) {
        return false;
    }
    // The raider's own room is compared too, because a party can be spread over several rooms: one
    // at 0.9 in room 2 must not count for position 0.5 in room 3.
    return std::ranges::any_of(raid->Party()->AliveRaiders(), [&](const auto& raider) {
        return raider->RoomIndex() == roomIndex && raider->RoomPosition() >= roomPosition;
    });
}

// Compares funds with the cheapest way to spend them, be it a new relic or an upgrade of an owned
// one. With a new relic at 50, upgrades at 30 and 80, a wallet of 10 and a prestige reward of 25,
// the funds are 35 and reach the 30.
bool CanAffordRelic(bool desired) {
    const ArtifactManager* relics = Manager<ArtifactManager>();
    const PrestigeManager* prestige = Manager<PrestigeManager>();
    // Without the relics no price is known, so the answer is false for both values of desired, not
    // only for true.
    if (!relics) {
        return false;
    }
    double cheapest = relics->NextArtifactCost();
    for (const auto& owned : relics->OwnedArtifacts()) {
        cheapest = std::min<double>(cheapest, owned->NextUpgradeCost());
    }
    // The current prestige reward counts on top of the wallet; without a prestige manager the
    // wallet stands alone.
    const double funds =
        (prestige ? prestige->GetCurrentPrestigeReward().Total : 0) + WalletValue(Currency::PrestigeCurrency);
    return (funds >= cheapest) == desired;
}

// An event counts while it exists, has time left and the player is not banned. A missing online
// manager does not stand in the way, but a missing event manager makes this false, which a
// condition asking for False then accepts.
bool EventActive(const LeaderboardEventManagerBase* events) {
    const OnlineServiceManager* online = Manager<OnlineServiceManager>();
    return events && events->HasEvent() && !(online && online->IsBanned()) &&
           events->RemainingSecondsInCurrentEvent() > 0;
}

// The page itself is tested before its type is compared, so a hub that has no page yet matches no
// type.
template <class Hub>
bool HubOnPage(PVPHubPopupNew::PageType page) {
    const SceneTransitionManager* screens = Manager<SceneTransitionManager>();
    const Hub* hub = screens ? screens->GetCurrentPopup<Hub>() : nullptr;
    return hub && hub->CurrentPage() && hub->CurrentPageType() == page;
}

// Takes the counter as a pointer to a member function, so that all these kinds share one check for
// missing stats. Missing stats read as 0, which still meets a required count of 0.
int Lifetime(int (LifetimeStats::*read)() const) {
    const auto stats = LifetimeStats::Instance();
    return stats ? (stats.Get()->*read)() : 0;
}

} // namespace

// Passes on the number and the parameters only; the record's own TypeText is not used, since the
// other overload derives the name for error messages from the number.
std::unique_ptr<TutorialCondition> TutorialConditionFactory::CreateCondition(const TutorialConditionData& data) {
    return CreateCondition(data.ConditionType, data.Parameters);
}

// Reads the parameters once, while building, so bad content throws std::invalid_argument here and
// the tests only compare values. The order of the reads by index is the format of the content:
// swapping two indexes would change the meaning of existing records.
std::unique_ptr<TutorialCondition> TutorialConditionFactory::CreateCondition(int type,
                                                                             std::span<const std::string> parameters) {
    using T = TutorialConditionTypes;
    const TutorialParameters p(parameters, ToString(static_cast<T>(type)));
    switch (static_cast<T>(type)) {
    case T::GoldAmount: {
        const double amount = p.Double(0);
        return When([amount] { return WalletValue(Currency::SoftCurrency) >= amount; });
    }
    case T::CurrencyAmount: {
        const double amount = p.Double(0);
        const int currency = p.Integer(1);
        return When([amount, currency] {
            // The range is checked before the cast, so a number outside 0 to 5 makes a condition
            // that does not hold, rather than reading a wallet for a currency that is not there.
            return currency >= 0 && currency <= 5 && WalletValue(static_cast<Currency>(currency)) >= amount;
        });
    }
    case T::TutorialCompleted: {
        // Text returns a reference to the stored parameter, which may be gone when the test runs,
        // so the id is copied and the lambda holds a copy of its own.
        std::string id = p.Text(0);
        return When([id] {
            const TutorialManager* manager = Manager<TutorialManager>();
            return manager && manager->IsTutorialFinished(id);
        });
    }
    case T::AfterTutorialCompleted: {
        std::string id = p.Text(0);
        const double delay = p.Double(1);
        return When([id, delay] {
            const TutorialManager* manager = Manager<TutorialManager>();
            // IsTutorialFinished fills this in, and && makes sure it is read only after that call
            // has returned true. With an end at 1000 and a delay of 60 the condition holds from
            // 1060 on.
            double finished = -1;
            return manager && manager->IsTutorialFinished(id, finished) &&
                   ZVKTime::UtcNowTimestamp() - finished >= delay;
        });
    }
    case T::UpgradeCount: {
        const int count = p.Integer(0);
        return When([count] {
            const auto rooms = CurrencyGeneratorManager::Instance();
            return rooms && rooms->TotalUpgrades() >= count;
        });
    }
    case T::RoomLevel: return std::make_unique<RoomLevelCondition>(p.Integer(0));
    case T::RoomsOwned: {
        const int count = p.Integer(0);
        return When([count] {
            const auto rooms = CurrencyGeneratorManager::Instance();
            return rooms && rooms->GeneratorsUnlocked() >= count;
        });
    }
    case T::Platform: {
        // The desktop counts as the phone system with the bit 2.
        const int platform = p.Integer(0);
        // The number is a set of bits: 2, 3 and 6 hold, 1 and 4 do not. The answer stays the same
        // for the whole run.
        return When([platform] { return (platform & 2) != 0; });
    }
    case T::WheelSpun: return std::make_unique<WheelSpunTest>();
    case T::CurrentPopup: {
        const auto popup = p.Enum<PopupType>(0);
        return When([popup] {
            const SceneTransitionManager* screens = Manager<SceneTransitionManager>();
            // While a load is in progress the test is false for any screen asked for, so the
            // condition cannot come true halfway through a change of screens.
            return screens && !screens->IsLoadInProgress() && screens->CurrentPopupOrSectionType() == popup;
        });
    }
    case T::AssignedDefenders: {
        const int count = p.Integer(0);
        return When([count] {
            const DefenseSetupManager* setups = Manager<DefenseSetupManager>();
            const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
            return setup && setup->CharactersCount() >= count;
        });
    }
    case T::RaidStatus: {
        const int status = p.Integer(0);
        return When([status] {
            const RaidManager* raids = Manager<RaidManager>();
            const Raid* raid = raids ? raids->GetCurrentRaid() : nullptr;
            // The reward sequence still counts as being in the raid. Status 1 asks for a raid and
            // 0 for none; any other number matches neither. Without a raid manager there is no
            // raid, so 0 holds.
            const bool inRaid = (raid && raid->IsActive()) || (raids && raids->InRewardSequence());
            return (inRaid ? 1 : 0) == status;
        });
    }
    // The number is how many groups must be unlocked, not the index of one: 3 asks for three
    // unlocked groups, whichever they are.
    case T::LocationUnlocked: {
        const int count = p.Integer(0);
        return When([count] {
            const auto rooms = CurrencyGeneratorManager::Instance();
            return rooms && rooms->GeneratorGroupsUnlocked() >= count;
        });
    }
    case T::RaidsCompleted: {
        // Both sides are compared as signed 64-bit numbers, so signs are not mixed, and a negative
        // count in the content simply holds as soon as there are stats.
        const auto count = static_cast<std::int64_t>(p.Integer(0));
        return When([count] {
            const auto stats = LifetimeStats::Instance();
            return stats && static_cast<std::int64_t>(stats->LifetimePVERaidsCompleted()) >= count;
        });
    }
    case T::UpgradesSinceLastStep: {
        const int count = p.Integer(0);
        return When([count] {
            TutorialManager* manager = Manager<TutorialManager>();
            return manager && manager->Stats().UpgradesSinceLastStep() >= count;
        });
    }
    case T::RaidPastPoint: {
        const int environment = p.Integer(0);
        const int room = p.Integer(1);
        const float position = p.Single(2);
        return When([=] { return RaidPastPoint(environment, room, position); });
    }
    // Every owned defender counts, alive or not, whereas the DeadDefenders kind counts only those
    // that are not alive.
    case T::OwnedMonsters: {
        const int count = p.Integer(0);
        return When([count] { return CountOwnedDefenders([](const Defender&) { return true; }) >= count; });
    }
    case T::OwnDefendersOfRarity: {
        const auto rarity = p.Enum<Rarity>(0);
        const int count = p.Integer(1);
        return When([rarity, count] {
            return CountOwnedDefenders([rarity](const Defender& defender) { return defender.Rarity() == rarity; }) >=
                   count;
        });
    }
    // Looks at the current set-up and not at what is owned, so taking a defender out of it can
    // make the condition false again.
    case T::AssignedDefendersOfRarity: {
        const auto rarity = p.Enum<Rarity>(0);
        const int count = p.Integer(1);
        return When([rarity, count] { return AssignedOfRarity(rarity) >= count; });
    }
    case T::InOwnDungeon: {
        // Without an EnvironmentManager the left side of the comparison is false, so a condition
        // that asks for False holds before the view is there.
        const bool own = p.Boolean(0);
        // The dungeon's own answer counts a missing view as the own dungeon, which its other callers rely on; a lesson
        // needs the view to be there.
        return When([own] { return (EnvironmentManager::Instance() && EnvironmentManager::IsInOwnDungeon()) == own; });
    }
    case T::OnlineStatus: {
        const bool status = p.Boolean(0);
        // No manager counts as offline, so a condition that asks for False is met then as well.
        return When([status] {
            const OnlineServiceManager* online = Manager<OnlineServiceManager>();
            return (online && online->IsInternetConnected(true)) == status;
        });
    }
    case T::DeadDefenders: {
        const int count = p.Integer(0);
        return When([count] {
            return CountOwnedDefenders([](const Defender& defender) { return !defender.IsAlive(); }) >= count;
        });
    }
    case T::PVPRaidsWon: {
        const int count = p.Integer(0);
        return When([count] { return Lifetime(&LifetimeStats::TotalPVPRaidsWon) >= count; });
    }
    case T::PVPEventStatus: {
        const bool status = p.Boolean(0);
        // The two event kinds differ only in the manager they ask; the comparison with status lets
        // the content wait for the end of an event as well as for its start.
        return When([status] { return EventActive(Manager<LeaderboardEventManager>()) == status; });
    }
    case T::PVEEventStatus: {
        const bool status = p.Boolean(0);
        return When([status] { return EventActive(Manager<SpecialLeaderboardEventManager>()) == status; });
    }
    case T::CanAffordLocation: {
        const int location = p.Integer(0);
        // Only the price is compared: whether the location is already unlocked plays no part. The
        // group or its definition may be missing for a number that fits no location, and then the
        // test is false.
        return When([location] {
            const auto rooms = CurrencyGeneratorManager::Instance();
            const CurrencyGeneratorGroup* group = rooms ? rooms->GetCurrencyGeneratorGroup(location) : nullptr;
            return group && group->Definition() &&
                   group->Definition()->BasePrice() <= WalletValue(Currency::SoftCurrency);
        });
    }
    case T::CanAffordRoomCondition: {
        const int location = p.Integer(0);
        const int room = p.Integer(1);
        // Asks the room for its current price at each test, so the condition can turn false again
        // when the price rises or the gold is spent.
        return When([location, room] {
            const auto rooms = CurrencyGeneratorManager::Instance();
            const CurrencyGenerator* generator = rooms ? rooms->GetGenerator(location, room) : nullptr;
            return generator && generator->CurrentPrice() <= WalletValue(Currency::SoftCurrency);
        });
    }
    case T::CanAffordChestCondition: {
        // The chest's row is only read: making the chest to read it would throw away what it holds.
        std::string chest = p.Text(0);
        // The price is compared in the currency that the chest's row names, unlike the location
        // and room kinds, which look at the soft currency.
        return When([chest] {
            const ChestManager* chests = Manager<ChestManager>();
            const auto definition = chests ? chests->GetChestDefinition(chest) : nullptr;
            return definition && CanAfford(definition->PurchaseCurrency(), definition->PurchaseCost());
        });
    }
    case T::CurrentLocation: {
        const int location = p.Integer(0);
        return When([location] { return EnvironmentManager::CurrentEnvironmentIndex() == location; });
    }
    case T::PlaytimeSeconds: {
        // Read as a whole number and kept as a double only for the comparison, so "90" is accepted
        // and "90.5" fails while building.
        const double seconds = p.Integer(0);
        return When([seconds] {
            const TutorialManager* manager = Manager<TutorialManager>();
            return manager && manager->SessionPlaytimeSeconds() >= seconds;
        });
    }
    case T::PurchasesMadeCondition: {
        const int count = p.Integer(0);
        return When([count] { return Lifetime(&LifetimeStats::LifetimePurchases) >= count; });
    }
    case T::FullyAssignedDefenders:
        return When([] {
            // Reads the open set-up screen instead of the saved set-up, so the condition fails
            // while that screen does not exist, even if all rooms are filled.
            const auto ui = UserInterfaceManager::Instance();
            const PVPDefenseSetupUI* setup = ui ? ui->GetPVPDefenseSetupUI() : nullptr;
            return setup && !setup->HasFillableRooms();
        });
    case T::InDefenseSetup:
        return When([] {
            const CharacterManager* characters = Manager<CharacterManager>();
            return characters && characters->InPvPDefenseSetup();
        });
    case T::TrapsCount: {
        const int count = p.Integer(0);
        return When([count] {
            const TrapManager* traps = Manager<TrapManager>();
            const auto owned = traps ? traps->GetOwnedTraps().size() : 0;
            // The first test means that a count of 0 still asks for at least one trap. The spell
            // card kind follows the same rule, while RelicCount with 0 holds with no relics at
            // all.
            return owned > 0 && static_cast<int>(owned) >= count;
        });
    }
    case T::SpellCardsCount: {
        const int count = p.Integer(0);
        return When([count] {
            const SpellCardManager* cards = Manager<SpellCardManager>();
            const auto owned =
                cards ? std::ranges::count_if(cards->SpellCards(), [](const auto& card) { return card->IsOwned(); })
                      : 0;
            return owned > 0 && owned >= count;
        });
    }
    case T::WaitForPvpHubPage: {
        const auto page = p.Enum<PVPHubPopupNew::PageType>(0);
        return When([page] { return HubOnPage<PVPHubPopupNew>(page); });
    }
    case T::RelicCount: {
        const int count = p.Integer(0);
        return When([count] {
            const ArtifactManager* relics = Manager<ArtifactManager>();
            return relics && static_cast<int>(relics->OwnedArtifacts().size()) >= count;
        });
    }
    case T::LifetimePrestiges: {
        const int threshold = p.Integer(0);
        const bool greater = p.Boolean(1);
        return When([threshold, greater] {
            const auto stats = LifetimeStats::Instance();
            const auto prestiges = static_cast<std::int64_t>(stats ? stats->LifetimePrestiges() : 0);
            // The two directions are exact opposites: with a threshold of 0, True holds after the
            // first prestige and False until then. Missing stats count as no prestige.
            return greater ? prestiges > threshold : prestiges <= threshold;
        });
    }
    case T::CanAffordRelic: {
        const bool desired = p.Boolean(0);
        return When([desired] { return CanAffordRelic(desired); });
    }
    case T::PrestigeState: {
        const int state = p.Integer(0);
        const bool orFurther = p.Boolean(1);
        return When([state, orFurther] {
            const SceneTransitionManager* screens = Manager<SceneTransitionManager>();
            const PrestigeMenuScreen* screen = screens ? screens->GetCurrentPopup<PrestigeMenuScreen>() : nullptr;
            // The 0 is a filler for a closed screen and cannot match, because the line below asks
            // for the screen first. States are compared as numbers, so "or further" depends on the
            // order of the enumerators: with state 2, the states 2 and 3 hold and 1 does not.
            const int current = screen ? static_cast<int>(screen->CurrentState()) : 0;
            return screen && (orFurther ? current >= state : current == state);
        });
    }
    case T::SchoolRankPlacement: {
        const int place = p.Integer(0);
        return When([place] {
            // Only a ranking that the tournament's results have filled in during this run counts.
            const auto standings = SchoolRankManager::Instance();
            const auto factions = FactionsManager::Instance();
            if (!standings || !factions || !TopEmployeeEventResultPopup::HasUpdatedScores()) {
                return false;
            }
            const Faction own = factions->GetFaction();
            // The ranking is asked in both directions and the answers must agree, so a fallback
            // value in just one of them does not make the condition hold.
            return standings->GetFactionAtRank(place) == own && standings->GetFactionRank(own) == place;
        });
    }
    case T::FirstTimeOfferExpired: {
        const bool status = p.Boolean(0);
        return When([status] {
            const LimitedTimeOfferManager* offers = Offers();
            // No offer manager counts as an expired offer, so a condition that asks for True does
            // not wait for one forever.
            return (!offers || offers->IsFirstTimeOfferExpired()) == status;
        });
    }
    case T::EventBossTimesFrenzy: {
        const int count = p.Integer(0);
        // What the content calls a frenzy is counted in the stats as a stagger; the rage kind
        // further down has a counter of its own.
        return When([count] { return Lifetime(&LifetimeStats::EventTotalStaggers) >= count; });
    }
    case T::EventTopRoomTimesReached: {
        const int count = p.Integer(0);
        return When([count] { return Lifetime(&LifetimeStats::EventTotalTimesReachedTopRoom) >= count; });
    }
    case T::EventBossTimesRage: {
        const int count = p.Integer(0);
        return When([count] { return Lifetime(&LifetimeStats::EventTotalRages) >= count; });
    }
    case T::EventTimesDefeatedBeforeTop: {
        const int count = p.Integer(0);
        return When([count] { return Lifetime(&LifetimeStats::EventTotalTimesDefeatedBeforeTopRoom) >= count; });
    }
    case T::HasEventRevivableMasters:
        return When([] {
            const PVEEventRaidManager* events = EventRaids();
            return events && !events->DeadCharacterIDs().empty();
        });
    case T::HasEventClaimableLadder:
        return When([] {
            const PVEEventRaidManager* events = EventRaids();
            if (!events) {
                return false;
            }
            const int points = events->GetTotalPoints();
            const auto& ladder = events->Ladder();
            for (std::size_t index = 0; index < ladder.size(); ++index) {
                // A rung is known to IsClaimed by its index in the ladder. With 120 points and
                // rungs at 50, 100 and 200, of which the first is claimed, the second makes the
                // condition hold. All rungs are tried, so neither the order of the rungs nor that
                // of the claims matters.
                if (!events->IsClaimed(static_cast<int>(index)) && ladder[index]->RequiredPoints() <= points) {
                    return true;
                }
            }
            return false;
        });
    case T::AfterIntroCondition:
        return When([] {
            const IntroPopupManager* intro = Manager<IntroPopupManager>();
            return intro && intro->Initialized();
        });
    }
    // Reached by a kind that has no case above, such as a number from the content that is no
    // enumerator. The switch has no default, so a compiler that warns about unhandled enumerators
    // can point out a new kind that was forgotten.
    ZVKLog::Error("Missing mapping for Tutorial Condition Type: {0} in TutorialConditionFactory", type);
    return nullptr;
}

} // namespace vusk::game
