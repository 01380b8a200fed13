/*
 * Runs the player's event raid: a run of bought assaults on a bot's dungeon, with its prices,
 * revives, points ladder and saved state. PVEStart pays the entry and makes the run, GoEventing
 * takes one assault as far as the start of its raid, and HandleRaidEnded passes the finished raid
 * to EndResultsRoutine. m_currentRun ties these steps together: it holds the assaults bought,
 * their scores, the fallen attackers and the defenders' health, and its flags tell whether an
 * assault is open or a decision is due. The methods here that spend currency store the outcome at
 * once through SaveNow. SaveProfile and LoadProfile must agree on the keys, and on an empty run
 * dictionary meaning that there is no run.
 */
#include "game/events/PVEEventRaidManager.h"

#include "base/Guid.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventPopups.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PowerLevel.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"
#include "vorlan/tessix/services/TimeService.h"

#include <cmath>
#include <numeric>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ListValue;
using Vorlan::ZVKLog;

namespace {

// These names are the save format. Under a changed name LoadProfile finds nothing and falls back
// to its defaults, so a player's stored run or claims would be lost.
constexpr const char* FREE_ENTRY_KEY = "PVEEventRaidManager.FreeEntryTimestamp";
constexpr const char* LAST_SCORE_KEY = "PVEEventRaidManager.LastAssaultScore";
/// Where a save from before the held scores were kept apart has the one name that their sum went under.
constexpr const char* LAST_SCORE_ID_KEY = "PVEEventRaidManager.LastAssaultScoreId";
// A list with one JSON text for each held score, so that every score keeps its own name.
constexpr const char* HELD_SCORES_KEY = "PVEEventRaidManager.HeldScores";
constexpr const char* EXPIRED_KEY = "PVEEventRaidManager.EventExpiredDuringAssault";
constexpr const char* RUN_KEY = "PVEEventRaidManager.CurrentRun";
constexpr const char* ASSAULTS_KEY = "PVEEventRaidManager.CurrentAssaults";
constexpr const char* DEFENDER_HP_KEY = "PVEEventRaidManager.CurrentDefenderHp";
constexpr const char* DEAD_KEY = "PVEEventRaidManager.DeadAttackers";
constexpr const char* CHESTS_KEY = "PVEEventRaidManager.Chests";
constexpr const char* LADDER_KEY = "PVEEventRaidManager.ClaimLadder";
constexpr const char* FORFEITED_KEY = "PVEEventRaidManager.ForfeitedAssaults";

DateTime ServerNow() {
    return Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTime();
}

// Null while there is no profile, so callers test the pointer before they read or spend.
Wallet* WalletOf(Currency currency) {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(currency) : nullptr;
}

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
// where std::round would give 3 and 4.
int RoundToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Replaces the stored list as a whole. It is cleared first, so a list that has become shorter
// leaves no old tail behind, and an empty one wipes what was stored. The write argument turns an
// item into the stored value.
template <class Items, class Write>
void WriteList(const char* key, const Items& items, Write write) {
    const auto list = KeyValueStorage::GrabList(key);
    list->BulkClear();
    for (const auto& item : items) {
        list->BulkAdd(write(item));
    }
    list->FinishBulk();
}

} // namespace

// Looked up anew at each call and possibly null, so callers keep the pointer for the length of one
// step and test it.
SpecialLeaderboardEventManager* PVEEventRaidManager::Special() {
    return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
}

int PVEEventRaidManager::RoomsPerLocation() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? rooms->MaxGeneratorsPerGroup() : 0;
}

// Drops the run in memory, so a profile must be loaded after this call and not before it, or the
// loaded run is gone.
void PVEEventRaidManager::Initialise() {
    m_currentRun.reset();
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        m_eventService = online->GetEventService();
    }
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventFullyLoaded.Add(this, &PVEEventRaidManager::OnNewEvent);
    }
}

// Takes back two subscriptions made in different places: Initialise adds the one for a loaded
// event, GoEventing the one for an expired event.
void PVEEventRaidManager::Shutdown() {
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventFullyLoaded.RemoveAll(this);
        special->CurrentEventExpired.RemoveAll(this);
    }
}

// A table that fails to load is replaced by an empty or default one, so the code after this never
// meets a missing table, only one without rows.
void PVEEventRaidManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<RozoruradiVuskDatabase> dungeons;
    loader.Load("Data/RozoruradiVuskDatabase", dungeons);
    const auto values = loader.Load<EventRaidValues>("Data/EventRaidValuesDatabase");
    std::shared_ptr<EventLadderDatabase> ladder;
    loader.Load("Data/EventLadderDatabase", ladder);
    UseTables(values ? *values : EventRaidValues(), dungeons ? *dungeons : RozoruradiVuskDatabase(),
              ladder ? *ladder : EventLadderDatabase());
}

// The order of both tables matters. The first dungeon row is the opponent when none is forced, and
// a ladder row's position is the index under which its claim is stored, so reordering the ladder
// would move old claims to other steps.
void PVEEventRaidManager::UseTables(EventRaidValues values, const RozoruradiVuskDatabase& dungeons,
                                    const EventLadderDatabase& ladder) {
    m_eventRaidValues = std::move(values);
    m_pveRaidData.assign(dungeons.begin(), dungeons.end());
    m_eventLadderData.assign(ladder.begin(), ladder.end());
}

// Bought less played, where an assault counts as played once its score is in the list: 3 owned
// with 2 scores leaves 1. While an assault is under way it still counts as remaining.
int PVEEventRaidManager::AssaultsRemaining() const {
    return m_currentRun ? m_currentRun->totalAssaultsOwned - static_cast<int>(m_currentRun->assaults.size()) : 0;
}

const EventRaidValues::EventDifficulty* PVEEventRaidManager::CurrentDifficultyValues() const {
    return m_currentRun ? m_eventRaidValues.GetEventDifficulty(m_currentRun->difficulty) : nullptr;
}

// True from the moment GoEventing marks the assault as begun, thus also while its raid is being
// played. After a restart the same flags, read back from the save, show an assault that was cut
// off.
bool PVEEventRaidManager::IsForfeited() const {
    return m_currentRun && !m_currentRun->isPendingDecision && m_currentRun->isWaitingForResults;
}

// Free once the server's clock is past the stored moment, which PVEStart sets a day ahead: an
// entry at noon makes the next one cost keys until just after noon the day after. A profile with
// no stored moment loads the smallest date, so its first entry is free.
double PVEEventRaidManager::DetermineCostToEntry() const {
    return m_freeEntryTimestamp < ServerNow() ? 0 : m_eventRaidValues.EntryCost();
}

// Never negative. At the exact stored moment it is already zero, though DetermineCostToEntry still
// charges, as both compare with a strict less-than.
TimeSpan PVEEventRaidManager::DetermineTimeForFreeEntry() const {
    const DateTime now = ServerNow();
    return m_freeEntryTimestamp < now ? TimeSpan() : m_freeEntryTimestamp - now;
}

// Grows with the assaults owned, those of the entry included: with an entry cost of 10, an
// increment of 5 and 3 owned, the next costs 10 + 5 * 3 = 25, and the one after it 30.
double PVEEventRaidManager::DetermineCostToAssault() const {
    return m_eventRaidValues.EntryCost() +
           m_eventRaidValues.AssaultCostIncrement() * (m_currentRun ? m_currentRun->totalAssaultsOwned : 0);
}

// Rounds twice: down to whole gems for the time, then up after the multiplier. For 100 seconds at
// 0.025 that is 2.5, thus 2, and 2 * 0.8 = 1.6 becomes 2. The inner rounding makes a short enough
// wait free. The multiplier applies to a single revive too.
int PVEEventRaidManager::DetermineCostToRevive(const Character& character) const {
    const float seconds = std::max(0.0F, character.DetermineModifiedReviveTime());
    const float gems = std::floor(seconds * m_eventRaidValues.ReviveSkipCostPerSecondInEvent());
    return static_cast<int>(std::ceil(m_eventRaidValues.ReviveAllMultiplier() * static_cast<double>(gems)));
}

// Returns a reference, so the case without a run needs a list that outlives the call. The
// reference into a run lasts no longer than that run: don't keep it across a change of
// m_currentRun.
const std::vector<std::string>& PVEEventRaidManager::DeadCharacterIDs() const {
    static const std::vector<std::string> none;
    return m_currentRun ? m_currentRun->deadAttackers : none;
}

int PVEEventRaidManager::DetermineCostToRevive(const std::string& characterID) const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto monster = characters ? characters->GetDefenderByStringId(characterID) : nullptr;
    return monster ? DetermineCostToRevive(*monster) : 0;
}

// Adds up prices that are already rounded, so the total matches the single revives: three
// characters at 1.2 cost 2 + 2 + 2 = 6, not 4. An identifier that no owned defender has adds
// nothing. With the coupon the price is 0.
int PVEEventRaidManager::DetermineCostToReviveAll() const {
    if (m_freeReviveAllCoupon || !m_currentRun) {
        return 0;
    }
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters) {
        return 0;
    }
    const auto owned = characters->GetOwnedDefenders();
    int total = 0;
    for (const std::string& id : m_currentRun->deadAttackers) {
        const auto found =
            std::ranges::find_if(owned, [&](const auto& defender) { return defender->Definition().ID() == id; });
        if (found != owned.end()) {
            total += DetermineCostToRevive(**found);
        }
    }
    return total;
}

// Cuts off a fraction: a wallet at 99.9 counts as 99, so a ladder step at 100 is not yet reached.
int PVEEventRaidManager::GetTotalPoints() const {
    const Wallet* points = WalletOf(Currency::PVEPointsCurrency);
    return points ? static_cast<int>(points->Value()) : 0;
}

// True means that there is a run to play, either just bought or still holding assaults. False
// means that the keys could not be paid, or that an old run had to be ended first; ending it runs
// as a routine, so the caller has to start again afterwards.
bool PVEEventRaidManager::PVEStart(BotType difficulty) {
    if (m_currentRun) {
        // Tested before the waiting flag: a run with a decision due goes to its results even if
        // both flags are set, and is not taken for a forfeit.
        if (m_currentRun->isPendingDecision) {
            StartRoutine(EndResultsRoutine(nullptr));
            return false;
        }
        // The assault was begun and has no result, as after a restart in the middle of it. It is
        // given up rather than played again.
        if (m_currentRun->isWaitingForResults) {
            Forfeit();
            return false;
        }
        // The run goes on as it was bought. The difficulty passed in is ignored and no keys are
        // taken.
        if (AssaultsRemaining() > 0) {
            ZVKLog::Warning("Already assaulting!");
            return true;
        }
        // Every assault was played and nothing is left to decide: the run ended without its last step having run,
        // and it is ended now rather than played beyond what was bought.
        StartRoutine(EndResultsRoutine(nullptr));
        return false;
    }
    // A free entry passes through here as well, with a price of 0. Nothing of the run exists until
    // the payment has succeeded, so a refusal leaves no trace.
    Wallet* keys = WalletOf(Currency::RaidKeyCurrency);
    if (!keys || !keys->Spend(DetermineCostToEntry(), EconomyTracking::Context::RozoruRadiAssault_Entry)) {
        return false;
    }
    PVEEventRun run;
    run.eventId = SpecialLeaderboardEventManager::CurrentSpecialEventID();
    run.totalAssaultsOwned = m_eventRaidValues.InitialAssaults();
    run.difficulty = difficulty;
    run.points = 0;
    // New for each run and stored with it, so a run that is loaded again goes on under the same
    // token.
    run.scoreToken = Guid::NewGuid().ToString();
    m_currentRun = std::move(run);
    ChangeState(State::SelectingRaiders);
    // Must follow the payment, whose price is read from the old moment. A paid entry pushes the
    // free one a day ahead just as a free entry does.
    m_freeEntryTimestamp = ServerNow().AddDays(1);
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->BadgeNewEvent(true);
    }
    // The keys are gone from the wallet; the run that they bought must outlive a kill with them.
    SaveNow();
    Tracking::RozoruradiRunStart(*m_currentRun);
    return true;
}

// Ends the open assault by one of two ways that meet in EndResultsRoutine. A live raid is ended
// through the raid manager, and HandleRaidEnded then starts the routine; the early return keeps it
// from being started a second time. Without a live raid, as after a restart, it is started here
// with no raid.
void PVEEventRaidManager::Forfeit() {
    m_forfeit = true;
    const auto raids = ManagerCollection::Get<RaidManager>();
    PVPRaid* raid = raids ? raids->GetCurrentPvPRaid() : nullptr;
    // The raid manager's current raid may be another one than ours, and that one must not be ended
    // by this forfeit.
    if (raid && raid->IsActive() && raid == m_raid) {
        raids->EndRaid(*raid);
        return;
    }
    StartRoutine(EndResultsRoutine(nullptr));
}

// Adds one assault to the run for keys. It fails without a run, and when the wallet refuses the
// price it leaves the number of assaults as it was.
bool PVEEventRaidManager::BuyAssault() {
    if (!m_currentRun) {
        return false;
    }
    double price = DetermineCostToAssault();
    // One coupon pays for one assault: the flag goes down as the price becomes 0, so the next
    // purchase costs the full price again.
    if (m_freeContinueCoupon) {
        m_freeContinueCoupon = false;
        price = 0;
    }
    Wallet* keys = WalletOf(Currency::RaidKeyCurrency);
    if (!keys || !keys->Spend(price, EconomyTracking::Context::RozoruRadiAssault_Continue)) {
        return false;
    }
    // This also raises the next price, since DetermineCostToAssault multiplies by the assaults
    // owned.
    ++m_currentRun->totalAssaultsOwned;
    SaveNow();
    return true;
}

void PVEEventRaidManager::ReviveAll() {
    // The price has to be read before the coupon is cleared on the next line, because the coupon
    // is what makes it 0.
    const int price = DetermineCostToReviveAll();
    m_freeReviveAllCoupon = false;
    Wallet* gems = WalletOf(Currency::PremiumCurrency);
    if (gems && gems->Spend(price, EconomyTracking::Context::RozoruRadiAssault_Revive_All)) {
        if (m_currentRun) {
            m_currentRun->deadAttackers.clear();
        }
        // The gems are spent and stored; the revive must be too.
        SaveNow();
    } else {
        StartRoutine(AskForGemsRoutine());
    }
}

// Does nothing without a run or for a character that the player doesn't own. The coupon for
// reviving all has no effect on this price. If the gems fall short, the character stays on the
// list and the player is told.
void PVEEventRaidManager::Revive(const std::string& characterID) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters || !m_currentRun) {
        return;
    }
    const auto owned = characters->GetOwnedDefenders();
    const auto found =
        std::ranges::find_if(owned, [&](const auto& defender) { return defender->Definition().ID() == characterID; });
    if (found == owned.end()) {
        return;
    }
    Wallet* gems = WalletOf(Currency::PremiumCurrency);
    if (gems && gems->Spend(DetermineCostToRevive(**found), EconomyTracking::Context::RozoruRadiAssault_Revive)) {
        std::erase(m_currentRun->deadAttackers, characterID);
        SaveNow();
    } else {
        StartRoutine(AskForGemsRoutine());
    }
}

// Only tells the player that gems are short. The purchase that failed is not tried again when the
// popup closes; the player has to ask for the revive once more.
engine::Routine PVEEventRaidManager::AskForGemsRoutine() {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await screens->LoadPopupAysnc(PopupType::EventNotEnoughGems, loaded);
    if (auto* popup = dynamic_cast<EventNotEnoughGemsPopup*>(loaded.Get())) {
        // The answer changes nothing here, so the handler is an empty function rather than an
        // unset one.
        popup->Reply = [](EventNotEnoughGemsPopup::Decision) {};
    }
}

// A flag and not a count: a second coupon given before the first is used adds nothing. Listeners
// are told after the flag is up, so a price they read in the handler is already 0.
void PVEEventRaidManager::GiveFreeReviveAllCoupon() {
    m_freeReviveAllCoupon = true;
    ReviveCouponGained.Raise();
}

// Makes the next entry free a minute from now, whatever was left of the day. No currency moves, so
// the save may wait its turn in the queue.
void PVEEventRaidManager::ResetTimestamp() {
    m_freeEntryTimestamp = ServerNow().AddMinutes(1);
    QueueSave();
}

// The list grows as far as the step needs, and the steps in between count as unclaimed: with 2
// entries stored, claiming index 4 makes 5 entries, of which 2 and 3 are false. A negative index
// is ignored.
void PVEEventRaidManager::SetClaimed(bool value, int ladderIdx) {
    if (ladderIdx < 0) {
        return;
    }
    if (static_cast<int>(m_claimedLadders.size()) < ladderIdx + 1) {
        m_claimedLadders.resize(ladderIdx + 1, false);
    }
    m_claimedLadders[ladderIdx] = value;
    // The step's chest is owed and stored at once; its claim must be too, or it pays again.
    SaveNow();
}

// A step beyond the end of the list was never claimed, so a ladder that has gained rows needs no
// change to old saves.
bool PVEEventRaidManager::IsClaimed(int ladderIdx) const {
    return ladderIdx >= 0 && ladderIdx < static_cast<int>(m_claimedLadders.size()) && m_claimedLadders[ladderIdx];
}

// One reached and unclaimed step is enough for the badge. With 120 points, steps at 50, 100 and
// 200, and the first one claimed, the step at 100 sets it. The badge is taken away only after the
// whole ladder has been looked through.
void PVEEventRaidManager::RefreshLadderRewardBadge() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    if (!areas) {
        return;
    }
    const int total = GetTotalPoints();
    for (int i = 0; i < static_cast<int>(m_eventLadderData.size()); ++i) {
        if (!IsClaimed(i) && total >= m_eventLadderData[i]->RequiredPoints()) {
            areas->BadgeArea(GameAreas::LadderRewards, BadgeTypes::Exclaimation, -1);
            return;
        }
    }
    areas->BadgeArea(GameAreas::LadderRewards, BadgeTypes::None, -1);
}

// Set the state through here and not by hand, since perks follow it: they are off during Raiding
// and come back with any other state, the failure path's Nothing included. Listeners are called
// before the perks change.
void PVEEventRaidManager::ChangeState(State state) {
    m_state = state;
    ZVKLog::Info("** PVP step: {0}", state);
    StateChanged.Raise(state);
    if (const auto levels = ManagerCollection::Get<PlayerLevel>()) {
        if (state == State::Raiding) {
            levels->DeactivateAllPerks();
        } else {
            levels->ReactivateAllPerks();
        }
    }
}

// Dresses a bot up as a player's leaderboard entry, so that the dungeon loading of player attacks
// can take it. The difficulty enters through the scale of the monsters' levels alone. Without a
// bot the dungeon has rooms but no defenders.
LeaderboardEntry PVEEventRaidManager::CreateLeaderboardEntryForBot(const RozoruradiVuskDefinition* bot,
                                                                   BotType difficulty) const {
    LeaderboardEntry entry(0, 0, "", 0, 1);
    entry.rank = 1;
    entry.alias = BOT_ALIAS;
    entry.bot_type = BotType::Easy;
    AppServer::UserState state;
    state.level = 100;
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    const int locations = rooms ? rooms->MaxGeneratorGroups() : 0;
    // One row for each location and one 1 for each room in it: 2 locations of 3 rooms give {1,1,1}
    // twice.
    state.loc.assign(locations, std::vector<int>(RoomsPerLocation(), 1));
    if (bot) {
        state.dloc = 0;
        const EventRaidValues::EventDifficulty* row = m_eventRaidValues.GetEventDifficulty(difficulty);
        const auto& monsters = bot->Defenders();
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            if (monsters[i].m_id.empty() || monsters[i].m_level <= 0) {
                continue;
            }
            // The boss is whoever stands in the last slot of the table row, by position and not by
            // level, so the order of the defenders in the data matters. Without a row for the
            // difficulty, levels stay as they are.
            const bool boss = i + 1 == monsters.size();
            const double scale = row ? (boss ? row->godfatherScale : row->thugScale) : 1;
            // Rounded up: level 7 at a scale of 1.5 is 10.5 and becomes 11. As levels here are
            // above 0, a positive scale can't bring one down to 0.
            const int level = static_cast<int>(std::ceil(scale * monsters[i].m_level));
            // Passes the slot's own index, not the number of monsters added so far, so a skipped
            // slot leaves a gap and the others keep their places.
            state.mon.emplace_back(monsters[i].m_id, level, 0, static_cast<int>(i));
        }
    }
    state.tra = std::vector<AppServer::Trap>{};
    entry.u = std::move(state);
    return entry;
}

// Plays one assault from match-up to the start of the raid; the result arrives later through
// HandleRaidEnded. The refusals at the top come before any change, so a refused call has no
// effect. The routine waits several times and reads m_currentRun afterwards, so the run must not
// be reset while it is under way.
engine::Routine PVEEventRaidManager::GoEventing(std::int64_t eventID,
                                                std::vector<std::shared_ptr<Character>> selectedMonsters,
                                                std::vector<std::shared_ptr<SpellCard>> spellCards) {
    // A run may begin an assault from SelectingRaiders, where PVEStart leaves it, or from Nothing.
    // The other states belong to an assault already on its way.
    if (m_state != State::Nothing && m_state != State::SelectingRaiders) {
        ZVKLog::Warning("Already raiding...");
        co_return;
    }
    if (selectedMonsters.empty()) {
        ZVKLog::Warning("Tried to go raiding with no monsters selected.");
        co_return;
    }
    if (!m_currentRun || AssaultsRemaining() <= 0) {
        ZVKLog::Warning("No assault left to play");
        co_return;
    }
    SpecialLeaderboardEventManager* special = Special();
    // A score held for the next event stays held through the assaults that follow it, until it is sent. An assault
    // begun once its event has no time left is played for the next event, as one that the end overtakes.
    if (special && special->HasEvent() && special->RemainingSecondsInCurrentEvent() <= 0) {
        HoldScoresForNextEvent();
    }
    if (special) {
        // Removed before it is added, since each assault comes through here: otherwise the second
        // one would have the handler called twice for one expiry.
        special->CurrentEventExpired.RemoveAll(this);
        special->CurrentEventExpired.Add(this, &PVEEventRaidManager::OnEventExpiredDuringAssault);
    }
    // A forfeit of an earlier assault must not carry over to this one.
    m_forfeit = false;
    m_selectedMonsters = std::move(selectedMonsters);

    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (screens) {
        co_await screens->LoadPopupAysnc(PopupType::PVEMatchmaking);
    }
    ChangeState(State::Matchmaking);
    const int attackPower = RoundToEven(PowerLevel::CalculateForAttackers(m_selectedMonsters));
    m_currentOpponents.clear();
    const RozoruradiVuskDefinition* bot = nullptr;
    // A forced setup serves for one assault and is then forgotten. If no row has its identifier,
    // the bot stays null and the opponent has no defenders; the first row does not step in.
    if (!m_forcedSetupID.empty()) {
        const auto found =
            std::ranges::find_if(m_pveRaidData, [&](const auto& row) { return row->ID() == m_forcedSetupID; });
        bot = found != m_pveRaidData.end() ? found->get() : nullptr;
        m_forcedSetupID.clear();
    } else if (!m_pveRaidData.empty()) {
        bot = m_pveRaidData.front().get();
    }
    m_currentOpponents.push_back(CreateLeaderboardEntryForBot(bot, m_currentRun->difficulty));
    if (special) {
        special->isNufBattle = true;
    }
    m_eventId = eventID;
    m_selectedOpponent = m_currentOpponents.front();
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->SaveProfile();
    }

    auto setup = std::make_shared<PvPRaidSetup>();
    const auto levels = ManagerCollection::Get<PlayerLevel>();
    setup->OpponentLevel = m_selectedOpponent->u->level;
    setup->AttackerLevel = levels ? levels->DetermineLevel() : 1;
    setup->NumberOfUnlockedRooms = RoomsPerLocation();
    setup->AttackerPowerLevel = attackPower;
    setup->OpponentName = m_selectedOpponent->alias;
    // In effect no limit. Half of the largest float, about 1.7e38, leaves room for adding to it
    // without reaching infinity.
    setup->TimeLimit = std::numeric_limits<float>::max() / 2;
    setup->OpponentFaction = m_selectedOpponent->faction;
    setup->isPvE = true;
    m_raidSetup = setup;

    if (special) {
        special->OnPVEMatchUp();
    }
    ChangeState(State::GoingToOpponentDungeon);
    // The assault is not yet marked as begun, so a dungeon that fails to load costs the player
    // none. The local dungeon is put back before the popup is closed and the hub shown.
    if (!LoadRemoteDungeonAndSelectRaidEnvironment(*m_selectedOpponent->u, *setup)) {
        RestoreLocalDungeon();
        ZVKLog::Error("Failed to load remote dungeon!");
        co_await FailTail();
        co_return;
    }
    m_currentRun->isWaitingForResults = true;
    // A kill from here on must find the assault begun, so that it is forfeited rather than played again.
    SaveNow();
    // The defenders are in place but stay switched off until the matchmaking popup has closed, so
    // they don't act behind it.
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* opponent = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    if (opponent) {
        opponent->SetActive(false);
        // Damage lasts from one assault to the next: a defender stored with 40 health starts this
        // one with 40. One without a stored value keeps the health it was loaded with.
        for (const auto& defender : opponent->Defenders()) {
            const auto kept = std::ranges::find(m_currentRun->defenderHp, defender->Definition().ID(), &PVEHealth::id);
            if (kept != m_currentRun->defenderHp.end()) {
                defender->SetHealth(kept->health);
            }
        }
    }
    // Wherever it lies: a view that came by itself in the frame it came up may lie over it.
    if (auto* matchmaking = screens ? screens->GetStackedPopup<PVEMatchmakingPopup>() : nullptr) {
        co_await matchmaking->WaitForClose();
    }
    if (opponent) {
        opponent->SetActive(true);
    }
    // Comes after the defenders are switched on again and before the raid starts.
    NotifyDefendersOfRaidStarted();
    const auto raids = ManagerCollection::Get<RaidManager>();
    m_raid = raids ? raids->StartPvPRaid(setup, m_selectedMonsters, std::move(spellCards)) : nullptr;
    if (!m_raid) {
        RestoreLocalDungeon();
        ZVKLog::Error("Failed to start PVE raid!");
        QueueSave();
        co_await FailTail();
        co_return;
    }
    // Subscribed only once a raid exists, and taken off again by HandleRaidEnded, so each assault
    // has its results handled once.
    raids->OnRaidEnded.Add(this, &PVEEventRaidManager::HandleRaidEnded);
    m_raid->OnRoomIndexReachedChanged.Add(this, &PVEEventRaidManager::OnRoomIndexReachedChanged);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->JumpToRoom(-1);
    }
    ChangeState(State::Raiding);
    RefreshUI.Raise();
}

void PVEEventRaidManager::NotifyDefendersOfRaidStarted() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    if (DefenseSetup* opponent = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr) {
        for (const auto& defender : opponent->Defenders()) {
            defender->OnPvPSpawn();
        }
    }
}

// The common end of a failed start. It has to finish in Nothing: GoEventing refuses to run from
// the match-up states, so without that change no further assault could begin. The matchmaking
// popup is looked for in the whole stack, as another may lie over it.
engine::Routine PVEEventRaidManager::FailTail() {
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        if (auto* matchmaking = screens->GetStackedPopup<PVEMatchmakingPopup>()) {
            matchmaking->CloseNow();
        }
        co_await engine::NextFrame();
        screens->ShowPopup(PopupType::EventHub);
    }
    m_selectedMonsters.clear();
    ChangeState(State::Nothing);
}

bool PVEEventRaidManager::LoadRemoteDungeonAndSelectRaidEnvironment(const AppServer::UserState& state,
                                                                    PvPRaidSetup& setup) {
    return PVPAttackRaidManager::LoadRemoteDungeonAndSelectRaidEnvironment(state, setup, true);
}

// The counterpart of the remote load, sharing its code with player attacks. Both failure paths in
// GoEventing call it, so that the player doesn't come back to the opponent's dungeon.
void PVEEventRaidManager::RestoreLocalDungeon() {
    PVPAttackRaidManager::RestoreLocalDungeon(true);
}

// The subscription is on the raid manager and not on one raid, so it is removed first; otherwise
// the end of a later raid would be taken for the end of this assault. The routine gets the raid
// here, and null where an assault ends without one.
void PVEEventRaidManager::HandleRaidEnded(Raid& raid) {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Remove(this, &PVEEventRaidManager::HandleRaidEnded);
    }
    StartRoutine(EndResultsRoutine(&raid));
}

// Asks for a save at the profile's next turn. For changes that would hurt if a kill undid them,
// use SaveNow.
void PVEEventRaidManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Queues this manager and works off the queue straight away, so that a payment and what it bought
// are stored together. Without a profile it does nothing.
void PVEEventRaidManager::SaveNow() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
        profile->ProcessSaveQueueNow(false, false);
    }
}

void PVEEventRaidManager::SaveProfile() {
    KeyValueStorage::SetValue(FREE_ENTRY_KEY, m_freeEntryTimestamp);
    KeyValueStorage::SetValue(LAST_SCORE_KEY, m_lastAssaultScore);
    // Cleared, so that a hold stored from now on is never read back as one sum under a name of the past.
    KeyValueStorage::SetValue(LAST_SCORE_ID_KEY, std::string());
    WriteList(HELD_SCORES_KEY, m_heldScores, [](const PVEHeldScore& held) { return Vorlan::Value(held.ToJson()); });
    KeyValueStorage::SetValue(EXPIRED_KEY, m_eventExpiredDuringAssault);
    // Cleared and finished even without a run: the empty dictionary is what tells LoadProfile that
    // there is none. Leaving it untouched would bring an ended run back.
    const auto run = KeyValueStorage::GrabDictionary(RUN_KEY);
    run->BulkClear();
    if (m_currentRun) {
        // The run's own event, not the one current now: the hub tells an old run from one of this event by it.
        run->BulkSet("EventID", m_currentRun->eventId);
        run->BulkSet("Difficulty", static_cast<int>(m_currentRun->difficulty));
        run->BulkSet("HighestClearedRoom", m_currentRun->highestClearedRoom);
        run->BulkSet("Points", m_currentRun->points);
        run->BulkSet("TotalAssaultsOwned", m_currentRun->totalAssaultsOwned);
        run->BulkSet("IsPendingDecision", m_currentRun->isPendingDecision);
        run->BulkSet("IsWaitingForResults", m_currentRun->isWaitingForResults);
        run->BulkSet("SubmittedAssaults", m_currentRun->submittedAssaults);
        run->BulkSet("ScoreToken", m_currentRun->scoreToken);
    }
    run->FinishBulk();
    // Stands in for a missing run, so that the lists below are written empty and nothing of the
    // last run is left for the next one to pick up.
    static const PVEEventRun none;
    const PVEEventRun& stored = m_currentRun ? *m_currentRun : none;
    WriteList(ASSAULTS_KEY, stored.assaults, [](int score) { return Vorlan::Value(score); });
    WriteList(DEFENDER_HP_KEY, stored.defenderHp, [](const PVEHealth& hp) { return Vorlan::Value(hp.ToJson()); });
    WriteList(DEAD_KEY, stored.deadAttackers, [](const std::string& id) { return Vorlan::Value(id); });
    WriteList(CHESTS_KEY, stored.totalChestIDs, [](const std::string& id) { return Vorlan::Value(id); });
    WriteList(FORFEITED_KEY, stored.forfeitedAssaults, [](int assault) { return Vorlan::Value(assault); });
    std::vector<bool> claims = m_claimedLadders;
    WriteList(LADDER_KEY, claims, [](bool claimed) { return Vorlan::Value(claimed); });
}

// Each missing value has a default, so a new or older save loads without special care. The run is
// put together in a local and becomes the current one only at the very end, once its difficulty
// has proved valid.
void PVEEventRaidManager::LoadProfile() {
    m_freeEntryTimestamp = KeyValueStorage::GetValue<DateTime>(FREE_ENTRY_KEY, DateTime::MinValue());
    m_lastAssaultScore = KeyValueStorage::GetValue<int>(LAST_SCORE_KEY, 0);
    m_eventExpiredDuringAssault = KeyValueStorage::GetValue<bool>(EXPIRED_KEY, false);
    m_heldScores.clear();
    if (const auto held = KeyValueStorage::TryGetKeyValue<ListValue>(HELD_SCORES_KEY)) {
        for (const auto& text : *held) {
            // A text that can't be read as a held score is left out, and the others still load.
            if (auto score = PVEHeldScore::FromJson(text.ToType<std::string>())) {
                m_heldScores.push_back(std::move(*score));
            }
        }
    }
    // An older save held one sum, under the name of its last assault or none; it goes as it was held.
    const std::string heldId = KeyValueStorage::GetValue<std::string>(LAST_SCORE_ID_KEY, std::string());
    // A score of 0 counts if it has a name, and a score without a name counts if it is not 0: a
    // sum of 500 with no name becomes one held score of 500 with an empty name. A list that was
    // already read takes precedence.
    if (m_eventExpiredDuringAssault && m_heldScores.empty() && (m_lastAssaultScore != 0 || !heldId.empty())) {
        m_heldScores.push_back(PVEHeldScore{m_lastAssaultScore, heldId});
    }
    if (const auto claims = KeyValueStorage::TryGetKeyValue<ListValue>(LADDER_KEY)) {
        m_claimedLadders.clear();
        for (const auto& claimed : *claims) {
            m_claimedLadders.push_back(claimed.ToType<bool>());
        }
    }
    // Reset before the early returns below, so that a save without a valid run leaves none from
    // before in memory.
    m_currentRun.reset();
    const auto run = KeyValueStorage::TryGetKeyValue<DictionaryValue>(RUN_KEY);
    if (!run || run->Count() == 0) {
        return;
    }
    PVEEventRun loaded;
    loaded.eventId = run->Get<int>("EventID", -1);
    loaded.difficulty = static_cast<BotType>(run->Get<int>("Difficulty", 0));
    loaded.highestClearedRoom = run->Get<int>("HighestClearedRoom", -1);
    loaded.points = run->Get<int>("Points", 0);
    loaded.totalAssaultsOwned = run->Get<int>("TotalAssaultsOwned", 0);
    loaded.isPendingDecision = run->Get<bool>("IsPendingDecision", false);
    loaded.isWaitingForResults = run->Get<bool>("IsWaitingForResults", false);
    loaded.scoreToken = run->Get<std::string>("ScoreToken", std::string());
    // Has to be read before the submitted count and the forfeited indexes, as both lean on the
    // number of scores: 3 scores without a stored count are taken as 3 submitted.
    if (const auto assaults = KeyValueStorage::TryGetKeyValue<ListValue>(ASSAULTS_KEY)) {
        for (const auto& score : *assaults) {
            if (const auto* whole = score.GetIf<std::int32_t>()) {
                loaded.assaults.push_back(*whole);
            } else {
                ZVKLog::Error("Non-integer score is in save file. Fix this!");
            }
        }
    }
    // A run stored before the count was kept went to the server with each assault.
    loaded.submittedAssaults = run->Get<int>("SubmittedAssaults", static_cast<int>(loaded.assaults.size()));
    // These are positions in the list of scores, so with 3 scores only 0, 1 and 2 are kept. Others
    // are dropped, which spares later code an index out of range.
    if (const auto forfeited = KeyValueStorage::TryGetKeyValue<ListValue>(FORFEITED_KEY)) {
        for (const auto& assault : *forfeited) {
            const auto* index = assault.GetIf<std::int32_t>();
            if (index && *index >= 0 && *index < static_cast<int>(loaded.assaults.size())) {
                loaded.forfeitedAssaults.push_back(*index);
            }
        }
    }
    if (const auto hp = KeyValueStorage::TryGetKeyValue<ListValue>(DEFENDER_HP_KEY)) {
        for (const auto& text : *hp) {
            if (auto health = PVEHealth::FromJson(text.ToType<std::string>())) {
                loaded.defenderHp.push_back(std::move(*health));
            }
        }
    }
    if (const auto dead = KeyValueStorage::TryGetKeyValue<ListValue>(DEAD_KEY)) {
        for (const auto& id : *dead) {
            loaded.deadAttackers.push_back(id.ToType<std::string>());
        }
    }
    if (const auto chests = KeyValueStorage::TryGetKeyValue<ListValue>(CHESTS_KEY)) {
        for (const auto& id : *chests) {
            loaded.totalChestIDs.push_back(id.ToType<std::string>());
        }
    }
    // Without a known difficulty there is no row to scale the defenders by, so the whole run is
    // given up, with the lists just read. The ladder claims and held scores were stored in members
    // earlier and stay.
    if (loaded.difficulty == BotType::NoType || !IsDefined(loaded.difficulty)) {
        return;
    }
    m_currentRun = std::move(loaded);
}

} // namespace vusk::game
