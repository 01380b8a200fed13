/*
 * Plays the spending side of the simulated player: gold on rooms and locations, keys on store
 * offers, prestige money on relics, along with opening chests and levelling and placing units. Act
 * runs one round of this in a fixed order and ends by weighing a prestige. Two events feed it from
 * outside that round: AuditEnded counts losses and keeps won chests, and Prestiged records the
 * prestige and sets flags that the next Act works off. Milestones and counts go into the shared
 * Report, stamped with the world's elapsed time.
 */
#include "programs/sim/Spending.h"

#include "base/Format.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/StartingUnits.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/dungeon/EnvironmentContext.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/raids/Audit.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "game/tutorial/TutorialManager.h"
#include "programs/sim/World.h"

#include <algorithm>
#include <cmath>

namespace vusk::sim {

using namespace game;

namespace {

// A count of locations, not an index counted from 0.
constexpr int LOCATION_FOR_TARGET = 5;

} // namespace

Spending::Spending(World& world, Report& report)
    : m_world(world),
      m_report(report),
      m_rooms(world.Get<CurrencyGeneratorManager>()),
      m_raids(world.Get<RaidManager>()),
      m_audits(world.Get<AuditManager>()),
      m_profile(world.Get<Profile>()) {
    m_raids.OnAuditEnded.Add(this, &Spending::AuditEnded);
    world.Get<PrestigeManager>().OnPrestigeDataPass.Add(this, &Spending::Prestiged);
}

double Spending::Income() const {
    return m_rooms.CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::AllOnline);
}

// The order matters after a prestige: relics are bought first, so that MeasurePrestige already
// sees their effect and the room purchases are weighed with the new multipliers. The flag is
// cleared as it is read, so the relic money is spent once for each prestige.
void Spending::Act() {
    if (std::exchange(m_relicsToBuy, false)) {
        SpendOnRelics();
    }
    OpenChests();
    SpendKeys();
    LevelUnits();
    PlaceUnits();
    if (m_measureAfterPrestige) {
        MeasurePrestige();
    }
    // Every purchase changes prices and income, so the best one is worked out afresh until BuyBest
    // buys nothing.
    while (BuyBest()) {
    }
    ConsiderPrestige();
}

// Gold.

double Spending::GainOfOneMore(const CurrencyGenerator& room) const {
    const auto rate = [&](int count) {
        const double interval = room.Definition()->BaseTime() / std::exp2(m_rooms.GetLevel(count)->Level());
        return room.Definition()->BaseOutput() * count / interval;
    };
    const double multiplier = std::max(1.0, room.GetValueMultiplier(MultiplierTypes::AllOnline));
    return (rate(room.Count() + 1) - rate(room.Count())) * multiplier;
}

// Payback is the time to save up for the purchase plus the time in which its gain earns the price
// back. With 400 gold, an income of 20, a price of 1000 and a gain of 5, that is 600 / 20 + 1000 /
// 5 = 230 seconds. It is infinite when the gold is short and there is no income, or when nothing
// is gained, and an infinite payback cannot win the comparisons in BestPurchase.
Purchase Spending::Candidate(CurrencyGenerator& room, CurrencyGeneratorGroup* location, double price, double gain,
                             double gold, double income) {
    const double shortfall = std::max(0.0, price - gold);
    const double wait = shortfall <= 0 ? 0 : income > 0 ? shortfall / income : std::numeric_limits<double>::infinity();
    return {&room, location, price, gain > 0 ? wait + price / gain : std::numeric_limits<double>::infinity()};
}

// The answer may be something that the player cannot afford yet. BuyBest then buys nothing, which
// is how the player saves up instead of spending on a worse but cheaper room.
Purchase Spending::BestPurchase() const {
    const double gold = m_rooms.Gold().Value();
    const double income = Income();
    Purchase best;
    for (const auto& location : m_rooms.Groups()) {
        if (!location->IsPurchased()) {
            // A location is valued by its first room, which BuyLocation buys along with it. Only
            // the first location not yet owned is considered, as the loop ends here.
            if (CurrencyGenerator* first = location->GetGenerator(0); first && location->Definition()) {
                const Purchase next = Candidate(*first, location.get(), location->Definition()->BasePrice(),
                                                GainOfOneMore(*first), gold, income);
                best = next.payback < best.payback ? next : best;
            }
            break;
        }
        for (const auto& room : location->Generators()) {
            // Rooms open in order: one whose predecessor is not owned ends the search in this
            // location.
            if (room->Index() > 0 && !location->GetGenerator(room->Index() - 1)->IsPurchased()) {
                break;
            }
            const Purchase next = Candidate(*room, nullptr, room->CurrentPrice(), GainOfOneMore(*room), gold, income);
            best = next.payback < best.payback ? next : best;
        }
    }
    return best;
}

// A purchase without a room means that nothing was found. A location is paid for from the wallet
// at its own price, while a room is asked whether one more level can be bought.
bool Spending::CanAfford(const Purchase& purchase) const {
    return purchase.room &&
           (purchase.location ? m_rooms.Gold().CanAfford(purchase.price) : purchase.room->CanPurchase(1));
}

bool Spending::BuyBest() {
    const Purchase best = BestPurchase();
    if (!CanAfford(best)) {
        return false;
    }
    if (best.location) {
        BuyLocation(*best.location);
    } else {
        // One level at a time, as it was priced: the dungeon's buy button may have been left at ten or fifty by the
        // taps of its lesson, and a purchase that buys nothing would be tried for ever.
        const int before = best.room->Count();
        CurrencyGeneratorExtensions::Multibuy(*best.room, EnvironmentContext());
        if (best.room->Count() == before) {
            return false;
        }
    }
    NoteRooms();
    return true;
}

// Expects that CanAfford has passed and that the location has a definition and a first room, as
// BestPurchase checks; none of this is tested again here.
void Spending::BuyLocation(CurrencyGeneratorGroup& location) {
    m_rooms.Gold().Spend(location.Definition()->BasePrice(), EconomyTracking::Context::Location_Unlock);
    location.Purchase();
    UnlockStartingUnits(location.Index());
    location.GetGenerator(0)->Purchase(1);
    m_report.Note(m_world.Elapsed(), Format("bought location {0}", location.Index() + 1));
}

// Called after each purchase, so that a milestone gets the moment of the purchase that reached it.
// Each is set once and later purchases leave it alone.
void Spending::NoteRooms() {
    const int rooms = m_rooms.GeneratorsUnlocked();
    if (rooms >= 2 && !m_report.secondRoom) {
        m_report.secondRoom = m_world.Elapsed();
    }
    if (m_rooms.GetCurrencyGeneratorGroup(0)->CountUnlockedGenerators() >= 8 && !m_report.allEightRooms) {
        m_report.allEightRooms = m_world.Elapsed();
    }
    if (m_rooms.GeneratorGroupsUnlocked() >= LOCATION_FOR_TARGET && !m_report.fifthLocation) {
        m_report.fifthLocation = m_world.Elapsed();
    }
}

// The collection.

void Spending::OpenChests() {
    auto& flow = m_world.Get<ChestRewardManager>();
    // The won chests stay in their list and are dealt with in a later round.
    if (flow.IsChestOpenSequenceInProgress()) {
        return;
    }
    auto& free = m_world.Get<FreeChestManager>();
    if (free.IsChestReady()) {
        free.OpenChest();
    }
    // The results of an audit open its chest on their own screens; what is left, the player opens.
    for (const auto& chest : std::exchange(m_wonChests, {})) {
        if (chest) {
            // A chest that its own screen has already opened is not collected again, but it still
            // counts as opened.
            if (chest->IsAwaitingCollection()) {
                flow.CollectChestRewards(*chest);
            }
            ++m_report.chestsOpened;
        }
    }
    for (const auto& chest : m_world.Get<ChestManager>().AllChests()) {
        if (chest && chest->IsAwaitingCollection()) {
            flow.CollectChestRewards(*chest);
            ++m_report.chestsOpened;
        }
    }
}

// Buys the cheapest offer in stock again and again. If the cheapest is too dear, so are the
// others; a refused purchase must end the loop as well, since the same offer would be picked
// again.
void Spending::SpendKeys() {
    auto* store = m_world.Find<FomoStoreManager>();
    if (!store) {
        return;
    }
    Wallet& keys = m_profile.GetWallet(Currency::RaidKeyCurrency);
    while (true) {
        FomoOffer* cheapest = nullptr;
        for (const FomoOffer& shown : store->Offers()) {
            // The store hands out its slots to be bought from, as its screen does.
            auto& offer = const_cast<FomoOffer&>(shown);
            if (offer.IsInitialised() && offer.Collectable && offer.PurchaseCount < store->GetMaxStockForOffer(offer) &&
                (!cheapest || store->GetPriceForOffer(offer) < store->GetPriceForOffer(*cheapest))) {
                cheapest = &offer;
            }
        }
        if (!cheapest || !keys.CanAfford(store->GetPriceForOffer(*cheapest)) ||
            !store->PurchaseOffer(*cheapest, nullptr)) {
            return;
        }
    }
}

void Spending::LevelUnits() {
    for (const auto& defender : m_world.Get<CharacterManager>().GetOwnedDefenders()) {
        // Defenders that can revive themselves are not levelled here.
        while (defender->CanLevelUp() && !defender->CanSelfRevive()) {
            defender->LevelUp();
        }
    }
    for (const auto& trap : m_world.Get<TrapManager>().Traps()) {
        while (trap->IsOwned() && trap->CanLevelUp()) {
            trap->LevelUp();
        }
    }
}

// An area counts as shown only while no tutorial is running, so units are not placed and prestige
// is not weighed during a lesson.
bool Spending::Shown(GameAreas area) const {
    return m_world.Get<GameAreaManager>().GetArea(area).IsAvailable() &&
           !m_world.Get<TutorialManager>().IsTutorialActive();
}

void Spending::PlaceUnits() {
    if (!Shown(GameAreas::RoomDefenders)) {
        return;
    }
    // A negative index falls back to the first location.
    const int location = std::max(0, m_audits.NextRaidLocationIndex());
    const CurrencyGeneratorGroup* rooms = m_rooms.GetCurrencyGeneratorGroup(location);
    DefenseSetup* setup = m_world.Get<DefenseSetupManager>().GetDefenseSetup(DefenseSetupType::OwnAuditDefense);
    if (!rooms || !setup) {
        return;
    }
    auto defenders = m_world.Get<CharacterManager>().GetOwnedDefenders();
    // Strongest first, so that the strongest defender gets room 0. The sort is stable: defenders
    // of equal power keep their order and do not swap rooms needlessly.
    std::ranges::stable_sort(defenders, std::greater{}, [](const auto& defender) {
        return defender->DeterminePowerLevel(Character::Side::Defense);
    });
    std::vector<std::shared_ptr<Trap>> traps;
    for (const auto& trap : m_world.Get<TrapManager>().Traps()) {
        if (trap->IsOwned()) {
            traps.push_back(trap);
        }
    }
    std::ranges::stable_sort(traps, std::greater{}, [](const auto& trap) { return trap->DeterminePowerLevel(); });
    const int owned = std::min(rooms->CountUnlockedGenerators(), setup->RoomCount());
    // Only assignments that differ are made. With five rooms and three defenders, rooms 0 to 2 get
    // one each and the others stay as they were.
    for (int room = 0; room < owned; ++room) {
        if (room < static_cast<int>(defenders.size()) &&
            setup->GetAssignedCharacterID(location, room) != defenders[room]->Id()) {
            setup->AssignCharacter(defenders[room].get(), location, room);
        }
        if (room < static_cast<int>(traps.size()) && setup->GetAssignedTrapID(location, room) != traps[room]->Id()) {
            setup->AssignTrap(traps[room].get(), location, room);
        }
    }
}

void Spending::AuditEnded(Audit& audit) {
    // A defeated audit is one that the dungeon held, which ends the row of losses.
    m_auditsLostInARow = audit.IsDefeated() ? 0 : m_auditsLostInARow + 1;
    const auto& results = m_raids.Rewards()->QueuedResults();
    if (!results.empty() && results.back().RaidChest && results.back().PlayerSucceeded()) {
        m_wonChests.push_back(results.back().RaidChest);
    }
}

// Prestige.

double Spending::IncomeMultiplier() const {
    CurrencyGenerator& room = *m_rooms.GetGenerator(0, 0);
    const double timestamp = ZVKTime::UtcNowTimestamp();
    return room.GetValueMultiplier(MultiplierTypes::AllOnline) *
           room.CalculateSpeedMultiplier(timestamp, MultiplierTypes::AllOnline) /
           std::max(1.0, room.List().GetTrophyMultiplier());
}

void Spending::ConsiderPrestige() {
    if (!Shown(GameAreas::Prestige)) {
        return;
    }
    if (m_raids.IsInRaid()) {
        return;
    }
    auto& prestige = m_world.Get<PrestigeManager>();
    // If there is no such location, highest is null and no rooms count as left.
    const CurrencyGeneratorGroup* highest = m_rooms.GetCurrencyGeneratorGroup(m_rooms.GeneratorGroupsUnlocked() - 1);
    PrestigeOutlook outlook;
    outlook.roomsLeft = highest && highest->CountUnlockedGenerators() < m_rooms.MaxGeneratorsPerGroup();
    outlook.reward = prestige.GetCurrentPrestigeReward().Total;
    outlook.gathered = m_prestigeGathered;
    // The reward joins what the wallet already holds, since both can be spent after the prestige.
    outlook.buysRelic = RelicWithin(outlook.reward + m_profile.GetWallet(Currency::PrestigeCurrency).Value());
    outlook.auditsLostInARow = m_auditsLostInARow;
    // Pricing every purchase is the dearest of these looks, and it matters only to a run that still holds.
    const bool overrun = m_auditsLostInARow >= LOST_AUDITS_FOR_PRESTIGE;
    // The 0 is a filler that WantsPrestige does not read: it decides on lost audits or on rooms
    // left before it comes to the payback.
    outlook.bestPayback = overrun || outlook.roomsLeft ? 0 : BestPurchase().payback;
    if (!WantsPrestige(outlook)) {
        return;
    }
    // Must come before the prestige, because Prestiged reports and adds up the values noted here.
    NoteBeforePrestige();
    prestige.Prestige();
}

void Spending::NoteBeforePrestige() {
    m_rewardOnOffer = m_world.Get<PrestigeManager>().GetCurrentPrestigeReward().Total;
    m_multiplierBeforePrestige = IncomeMultiplier();
    m_roomsBeforePrestige = m_rooms.GeneratorsUnlocked();
    m_auditsWonBeforePrestige = m_raids.AuditRaidsWonThisPrestige();
}

void Spending::Prestiged() {
    // The multiplier held just before the first prestige is the yardstick for doublingPrestige.
    if (m_report.prestiges == 0) {
        m_multiplierOfANewGame = m_multiplierBeforePrestige;
    }
    m_report.Note(m_world.Elapsed(),
                  Format("prestige for {0:F0}, with {1} rooms, {2} audits won in the run and {3:F2} times the gold",
                         m_rewardOnOffer, m_roomsBeforePrestige, m_auditsWonBeforePrestige,
                         m_multiplierBeforePrestige));
    m_prestigeGathered += m_rewardOnOffer;
    // The heroes come back down with the prestige: the losses before it say nothing of the run after it.
    m_auditsLostInARow = 0;
    ++m_report.prestiges;
    // Both flags wait for the next Act; nothing is bought or measured inside the event itself.
    m_relicsToBuy = true;
    m_measureAfterPrestige = true;
}

// A prestige must pay for at least one relic or upgrade. Given that, enough audits lost in a row
// decide alone; otherwise no rooms may be left, purchases must have stalled, and the reward must
// at least match all gathered before. With 40 gathered, a reward of 39 waits and one of 40 is
// taken; the first prestige needs at least 1.
bool WantsPrestige(const PrestigeOutlook& outlook) {
    if (!outlook.buysRelic) {
        return false;
    }
    if (outlook.auditsLostInARow >= LOST_AUDITS_FOR_PRESTIGE) {
        return true;
    }
    return !outlook.roomsLeft && outlook.reward >= std::max(1.0, outlook.gathered) &&
           outlook.bestPayback >= STALLED_PAYBACK_SECONDS;
}

// Looks at the same two uses of the money as SpendOnRelics, a new relic or a level for one that is
// not shard-based, so the two must be changed together.
bool Spending::RelicWithin(double money) const {
    const auto& relics = m_world.Get<ArtifactManager>();
    if (relics.CanConjure() && relics.NextArtifactCost() <= money) {
        return true;
    }
    return std::ranges::any_of(relics.OwnedArtifacts(), [money](const auto& relic) {
        return !relic->IsShardBased() && relic->CanLevelUp() && relic->NextUpgradeCost() <= money;
    });
}

void Spending::SpendOnRelics() {
    auto& relics = m_world.Get<ArtifactManager>();
    Wallet& wallet = m_profile.GetWallet(Currency::PrestigeCurrency);
    // New relics come before levels; the loop body is empty because the condition makes the
    // purchase.
    while (relics.CanConjure() && wallet.CanAfford(relics.NextArtifactCost()) && relics.PurchaseNewArtifact()) {
    }
    // Levels the cheapest relic each time round, looking again because the costs may have changed.
    // It ends when none can be levelled, the money is short or the upgrade fails.
    for (bool levelled = true; levelled;) {
        levelled = false;
        std::shared_ptr<Artifact> cheapest;
        for (const auto& relic : relics.OwnedArtifacts()) {
            if (!relic->IsShardBased() && relic->CanLevelUp() &&
                (!cheapest || relic->NextUpgradeCost() < cheapest->NextUpgradeCost())) {
                cheapest = relic;
            }
        }
        if (cheapest && wallet.CanAfford(cheapest->NextUpgradeCost())) {
            levelled = relics.UpgradeArtifact(*cheapest);
        }
    }
}

void Spending::MeasurePrestige() {
    // The multiplier is read from this room, so the flag stays set and the measurement is tried
    // again in the next round until the room is owned.
    if (!m_rooms.GetGenerator(0, 0)->IsPurchased()) {
        return;
    }
    m_measureAfterPrestige = false;
    m_report.Note(m_world.Elapsed(),
                  Format("relics bought: {0}, now {1:F2} times the gold",
                         m_world.Get<ArtifactManager>().OwnedArtifacts().size(), IncomeMultiplier()));
    // Compared with the yardstick from before the first prestige, not with the latest run: from
    // 1.5, it takes 3.0, which several prestiges may reach together.
    if (!m_report.doublingPrestige && IncomeMultiplier() >= 2 * m_multiplierOfANewGame) {
        m_report.doublingPrestige = m_world.Elapsed();
    }
}

} // namespace vusk::sim
