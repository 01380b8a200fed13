#pragma once

#include "base/Tracked.h"
#include "game/dungeon/areas/GameAreas.h"
#include "programs/sim/Simulation.h"

#include <limits>
#include <memory>
#include <vector>

namespace vusk::game {
class Audit;
class AuditManager;
class Chest;
class CurrencyGenerator;
class CurrencyGeneratorGroup;
class CurrencyGeneratorManager;
class Profile;
class RaidManager;
} // namespace vusk::game

namespace vusk::sim {

class World;

/// One thing that gold can buy: a room's next level, or the next location with its first room.
struct Purchase {
    game::CurrencyGenerator* room = nullptr;
    game::CurrencyGeneratorGroup* location = nullptr;
    double price = 0;
    double payback = std::numeric_limits<double>::infinity();
};

/// So many audits lost one after another, and the run has stalled whatever its prestige would bring and whatever its
/// gold could still buy.
inline constexpr int LOST_AUDITS_FOR_PRESTIGE = 3;
/// A run is given up for a prestige once nothing that can be bought repays itself within this.
inline constexpr double STALLED_PAYBACK_SECONDS = 30 * 60;

/// What the player weighs a prestige on, at one look.
struct PrestigeOutlook {
    /// The highest location has rooms still to buy.
    bool roomsLeft = false;
    /// The prestige money on offer, and all that the prestiges before brought.
    double reward = 0;
    double gathered = 0;
    /// The reward with the money held conjures a relic or raises one: a prestige that buys nothing only costs.
    bool buysRelic = false;
    /// Seconds in which the best purchase repays itself, counting the wait for its gold.
    double bestPayback = 0;
    int auditsLostInARow = 0;
};

/// Whether the run is given up for a prestige: once the highest location has all its rooms, nothing repays itself
/// within half an hour and the reward is at least all that the prestiges before brought; or, whatever those say, once
/// the dungeon has lost its last audits, since its heroes have outgrown it and only a prestige brings them back down.
/// Either way only if the prestige buys a relic.
bool WantsPrestige(const PrestigeOutlook& outlook);

/// What the simulated player does with what it has: always buys what repays itself soonest, counting the wait for the
/// gold; opens every chest as soon as it may and spends its raid keys in the daily store; levels whatever it can and
/// keeps its best monsters and traps in the rooms that the next audit comes to; and prestiges once its run has
/// stalled, spending all it gets on relics. The rooms' monsters and the prestige it leaves alone until a lesson has
/// shown them. It notes the milestones of the rooms and of the prestiges as they come.
class Spending final : public Tracked {
public:
    Spending(World& world, Report& report);

    /// One look at all that can be done, in that order: relics due from a prestige, chests, keys, levels, places,
    /// gold, and the prestige.
    void Act();
    /// Conjures new relics while the prestige money lasts, then raises the cheapest level, over and over.
    void SpendOnRelics();
    /// What a prestige would bring and what the gold stands at, kept up each frame, since the prestige that the
    /// first-time tutorial leads comes by the prestige screen, when the player is not asked.
    void NoteBeforePrestige();
    /// Gold a second, with every multiplier that counts while playing.
    double Income() const;

private:
    /// Gold a second that one more level of the room adds, with the room's own multipliers.
    double GainOfOneMore(const game::CurrencyGenerator& room) const;
    /// What the purchase repays, with the gold held and the income at hand, which every candidate shares.
    static Purchase Candidate(game::CurrencyGenerator& room, game::CurrencyGeneratorGroup* location, double price,
                              double gain, double gold, double income);
    Purchase BestPurchase() const;
    bool CanAfford(const Purchase& purchase) const;
    bool BuyBest();
    /// As the location's buy button does.
    void BuyLocation(game::CurrencyGeneratorGroup& location);
    /// The milestones of the rooms and locations owned, once each comes.
    void NoteRooms();
    void OpenChests();
    /// Spends the raid keys in the daily store, the cheapest of what is left first, while they last.
    void SpendKeys();
    void LevelUnits();
    /// Whether the player has been shown a feature and may use it on its own: the feature is open and no lesson
    /// leads, since a lesson that opens one goes on to show it, and a player who used it first would have the lesson
    /// skipped or find its step already done.
    bool Shown(game::GameAreas area) const;
    /// The strongest monsters and traps stand in the owned rooms of the location that the next audit comes to,
    /// strongest nearest the entrance.
    void PlaceUnits();
    /// Keeps the chest of an audit held, for the player to open, and counts the audits lost one after another.
    void AuditEnded(game::Audit& audit);
    /// What the first room earns for each gold of its base, with every multiplier that counts while playing but the
    /// trophy, which each run earns afresh: what a prestige's relics must raise.
    double IncomeMultiplier() const;
    void ConsiderPrestige();
    /// A prestige, whoever led it: the relics are bought at the next chance.
    void Prestiged();
    /// Whether so much prestige money would conjure a relic or raise one: a prestige that buys nothing only costs.
    bool RelicWithin(double money) const;
    /// Once the relics have taken effect: whether the prestiges so far have at least doubled what the first room
    /// earned before the first of them.
    void MeasurePrestige();

    World& m_world;
    Report& m_report;
    game::CurrencyGeneratorManager& m_rooms;
    game::RaidManager& m_raids;
    game::AuditManager& m_audits;
    game::Profile& m_profile;
    std::vector<std::shared_ptr<game::Chest>> m_wonChests;
    int m_auditsLostInARow = 0;
    double m_prestigeGathered = 0;
    double m_multiplierBeforePrestige = 1;
    double m_rewardOnOffer = 0;
    int m_roomsBeforePrestige = 0;
    int m_auditsWonBeforePrestige = 0;
    bool m_relicsToBuy = false;
    double m_multiplierOfANewGame = 1;
    bool m_measureAfterPrestige = false;
};

} // namespace vusk::sim
