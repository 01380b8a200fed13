/*
 * Runs a series of assaults against a bot's dungeon, from the paid or free entry to the chests and
 * the score board. PVEStart buys or resumes a run, GoEventing loads the opponent's dungeon and
 * starts a raid, and EndResultsRoutine books the result, asks the player how to go on and brings
 * the local dungeon back. m_currentRun is the shared record of all this and is stored with the
 * profile; its flags isWaitingForResults and isPendingDecision tell PVEStart where an interrupted
 * run stopped. The routines suspend, and ResetTotalPoints can drop the run meanwhile, so the run
 * has to be tested again after a co_await.
 */
#include "game/events/EventRaidManager.h"

#include "base/Json.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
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

// These keys name data in players' stored profiles. Renaming one makes LoadProfile miss the old
// value and fall back to its default, which for RUN_KEY means that a paid run is lost.
constexpr const char* FREE_ENTRY_KEY = "PVEEventRaidManager.FreeEntryTimestamp";
constexpr const char* LAST_SCORE_KEY = "PVEEventRaidManager.LastAssaultScore";
constexpr const char* EXPIRED_KEY = "PVEEventRaidManager.EventExpiredDuringAssault";
constexpr const char* RUN_KEY = "PVEEventRaidManager.CurrentRun";
constexpr const char* ASSAULTS_KEY = "PVEEventRaidManager.CurrentAssaults";
constexpr const char* DEFENDER_HP_KEY = "PVEEventRaidManager.CurrentDefenderHp";
constexpr const char* DEAD_KEY = "PVEEventRaidManager.DeadAttackers";
constexpr const char* CHESTS_KEY = "PVEEventRaidManager.Chests";
constexpr const char* LADDER_KEY = "PVEEventRaidManager.ClaimLadder";

// The free-entry time is both set and compared in this clock. Reading another clock in one of
// those places would shift the wait by the difference between the two.
DateTime ServerNow() {
    return Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTime();
}

// Null while no profile exists, so callers test the result before spending or adding.
Wallet* WalletOf(Currency currency) {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(currency) : nullptr;
}

SpecialLeaderboardEventManager* Special() {
    return ManagerCollection::Get<SpecialLeaderboardEventManager>().Get();
}

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4. std::round would give 3 for the first and so change the power levels computed with it.
int RoundToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Gives 0 without the generator manager, which makes the top room, computed elsewhere as this
// minus one, come out as -1.
int RoomsPerLocation() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    return rooms ? rooms->MaxGeneratorsPerGroup() : 0;
}

// Replaces the stored list as a whole. An empty input still clears the list, and SaveProfile
// relies on that to wipe the lists of a run that has ended.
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

std::string PVEHealth::ToJson() const {
    return JSON::Serialise(JsonObject{{"id", id}, {"health", health}});
}

// Both fields must be present with the right type, otherwise the entry is rejected as a whole.
// Health is read as a double and cut to a whole number, so 41.9 loads as 41.
std::optional<PVEHealth> PVEHealth::FromJson(std::string_view text) {
    const JsonValue data = JSON::Deserialise(text);
    const auto id = data["id"].AsString();
    const auto health = data["health"].AsDouble();
    if (!id || !health) {
        return std::nullopt;
    }
    return PVEHealth(*id, static_cast<int>(*health));
}

// Drops a run held in memory and listens for the next event's load, which is the moment when a
// score left over from an expired event can be sent.
void PVEEventRaidManager::Initialise() {
    m_currentRun.reset();
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        m_eventService = online->GetEventService();
    }
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventFullyLoaded.Add(this, &PVEEventRaidManager::OnNewEvent);
    }
}

// The expiry handler is removed here too, although GoEventing adds it: a shutdown in the middle of
// an assault comes before EndResultsRoutine has had the chance to detach it.
void PVEEventRaidManager::Shutdown() {
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventFullyLoaded.RemoveAll(this);
        special->CurrentEventExpired.RemoveAll(this);
    }
}

// A table that fails to load is replaced by an empty one, so the code that reads the tables must
// cope with no rows. GoEventing, for one, then builds an opponent without monsters.
void PVEEventRaidManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<RozoruradiVuskDatabase> dungeons;
    loader.Load("Data/RozoruradiVuskDatabase", dungeons);
    const auto values = loader.Load<EventRaidValues>("Data/EventRaidValuesDatabase");
    std::shared_ptr<EventLadderDatabase> ladder;
    loader.Load("Data/EventLadderDatabase", ladder);
    UseTables(values ? *values : EventRaidValues(), dungeons ? *dungeons : RozoruradiVuskDatabase(),
              ladder ? *ladder : EventLadderDatabase());
}

void PVEEventRaidManager::UseTables(EventRaidValues values, const RozoruradiVuskDatabase& dungeons,
                                    const EventLadderDatabase& ladder) {
    m_eventRaidValues = std::move(values);
    m_pveRaidData.assign(dungeons.begin(), dungeons.end());
    m_eventLadderData.assign(ladder.begin(), ladder.end());
}

// Assaults owned minus assaults scored. An assault being played is not yet in the list and still
// counts as remaining: with 3 owned and 2 scored the answer is 1 until EndResultsRoutine adds the
// third score. Without a run it is 0.
int PVEEventRaidManager::AssaultsRemaining() const {
    return m_currentRun ? m_currentRun->totalAssaultsOwned - static_cast<int>(m_currentRun->assaults.size()) : 0;
}

const EventRaidValues::EventDifficulty* PVEEventRaidManager::CurrentDifficultyValues() const {
    return m_currentRun ? m_eventRaidValues.GetEventDifficulty(m_currentRun->difficulty) : nullptr;
}

// GoEventing sets isWaitingForResults when an assault begins and EndResultsRoutine clears it.
// Finding it set with no decision pending means that an assault was begun and its result not yet
// booked, which is also the case while a raid is running.
bool PVEEventRaidManager::IsForfeited() const {
    return m_currentRun && !m_currentRun->isPendingDecision && m_currentRun->isWaitingForResults;
}

// Entry is free once the stored time has passed. A profile without a stored time loads
// DateTime::MinValue, so its first entry is free.
double PVEEventRaidManager::DetermineCostToEntry() const {
    return m_freeEntryTimestamp < ServerNow() ? 0 : m_eventRaidValues.EntryCost();
}

TimeSpan PVEEventRaidManager::DetermineTimeForFreeEntry() const {
    const DateTime now = ServerNow();
    return m_freeEntryTimestamp < now ? TimeSpan() : m_freeEntryTimestamp - now;
}

// The price climbs with the assaults already owned. With an entry cost of 10, an increment of 5
// and 3 assaults owned, the next one costs 10 + 5 * 3 = 25.
double PVEEventRaidManager::DetermineCostToAssault() const {
    return m_eventRaidValues.EntryCost() +
           m_eventRaidValues.AssaultCostIncrement() * (m_currentRun ? m_currentRun->totalAssaultsOwned : 0);
}

// The gems are rounded down before the multiplier and up after it, and the order matters. For 90
// seconds at 0.25 gems a second, 22.5 becomes 22, and a multiplier of 1.25 makes that 27.5, so the
// price is 28; rounding once at the end would give 29.
int PVEEventRaidManager::DetermineCostToRevive(const Character& character) const {
    const float seconds = std::max(0.0F, character.DetermineModifiedReviveTime());
    const float gems = std::floor(seconds * m_eventRaidValues.ReviveSkipCostPerSecondInEvent());
    return static_cast<int>(std::ceil(m_eventRaidValues.ReviveAllMultiplier() * static_cast<double>(gems)));
}

// The result is a reference, so without a run it refers to a static empty list. With a run it
// refers into m_currentRun and is valid only as long as that run and its list are left alone.
const std::vector<std::string>& PVEEventRaidManager::DeadCharacterIDs() const {
    static const std::vector<std::string> none;
    return m_currentRun ? m_currentRun->deadAttackers : none;
}

// An id that the character manager does not know costs 0.
int PVEEventRaidManager::DetermineCostToRevive(const std::string& characterID) const {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    const auto monster = characters ? characters->GetDefenderByStringId(characterID) : nullptr;
    return monster ? DetermineCostToRevive(*monster) : 0;
}

// Adds up prices that are already rounded for each character, so the total equals the sum of the
// single revives. Ids of characters no longer owned add nothing, and a coupon makes the whole
// revive free.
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

int PVEEventRaidManager::GetTotalPoints() const {
    const Wallet* points = WalletOf(Currency::PVEPointsCurrency);
    return points ? static_cast<int>(points->Value()) : 0;
}

// Returns true when the player may go on to pick raiders, for a new run or for one with assaults
// left. A false result covers both a failed payment and an old run that first has to be settled by
// the routine started here.
bool PVEEventRaidManager::PVEStart(BotType difficulty) {
    if (m_currentRun) {
        // The pending decision is tested before the other states because it outranks them: the
        // assault is already scored and the player still owes an answer, so the results are shown
        // again with no raid attached.
        if (m_currentRun->isPendingDecision) {
            StartRoutine(EndResultsRoutine(nullptr));
            return false;
        }
        // The assault was begun but its result was not booked, for instance because the game was
        // closed during the raid. It is forfeited, so leaving a raid does not win a second try.
        if (m_currentRun->isWaitingForResults) {
            Forfeit();
            return false;
        }
        if (AssaultsRemaining() > 0) {
            ZVKLog::Warning("Already assaulting!");
            return true;
        }
        // Every assault was played and nothing is left to decide: the run ended without its last step having run,
        // and it is ended now rather than played beyond what was bought.
        StartRoutine(EndResultsRoutine(nullptr));
        return false;
    }
    Wallet* keys = WalletOf(Currency::RaidKeyCurrency);
    // The payment comes before the run is created, so a refused payment leaves no trace. A free
    // entry takes the same path with a price of 0.
    if (!keys || !keys->Spend(DetermineCostToEntry(), EconomyTracking::Context::RozoruRadiAssault_Entry)) {
        return false;
    }
    PVEEventRun run;
    run.eventId = SpecialLeaderboardEventManager::CurrentSpecialEventID();
    run.totalAssaultsOwned = m_eventRaidValues.InitialAssaults();
    run.difficulty = difficulty;
    run.points = 0;
    m_currentRun = std::move(run);
    ChangeState(State::SelectingRaiders);
    // Each entry, paid or free, moves the next free one to a day from now.
    m_freeEntryTimestamp = ServerNow().AddDays(1);
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->BadgeNewEvent(true);
    }
    // The keys are gone from the wallet; the run that they bought must outlive a kill with them.
    SaveNow();
    Tracking::RozoruradiRunStart(*m_currentRun);
    return true;
}

// Ends the current assault without a score. A live raid is ended through the raid manager, and
// HandleRaidEnded, subscribed to its OnRaidEnded, then starts the results routine; with no live
// raid the routine is started here. m_forfeit stays set until EndResultsRoutine has read it and
// clears it at its end.
void PVEEventRaidManager::Forfeit() {
    m_forfeit = true;
    const auto raids = ManagerCollection::Get<RaidManager>();
    PVPRaid* raid = raids ? raids->GetCurrentPvPRaid() : nullptr;
    if (raid && raid->IsActive() && raid == m_raid) {
        raids->EndRaid(*raid);
        return;
    }
    StartRoutine(EndResultsRoutine(nullptr));
}

bool PVEEventRaidManager::BuyAssault() {
    if (!m_currentRun) {
        return false;
    }
    // The price is taken before the count goes up, so it depends on the assaults owned so far and
    // each purchase makes the next dearer by one increment.
    double price = DetermineCostToAssault();
    if (m_freeContinueCoupon) {
        m_freeContinueCoupon = false;
        price = 0;
    }
    Wallet* keys = WalletOf(Currency::RaidKeyCurrency);
    if (!keys || !keys->Spend(price, EconomyTracking::Context::RozoruRadiAssault_Continue)) {
        return false;
    }
    ++m_currentRun->totalAssaultsOwned;
    SaveNow();
    return true;
}

void PVEEventRaidManager::ReviveAll() {
    // The price must be read before the coupon is cleared in the next step, because
    // DetermineCostToReviveAll returns 0 only while the coupon is set.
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

void PVEEventRaidManager::Revive(const std::string& characterID) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if (!characters || !m_currentRun) {
        return;
    }
    const auto owned = characters->GetOwnedDefenders();
    // The price is computed from the owned character, so an id that is not owned ends the call
    // without a charge. The id is erased from the dead list only after the gems are spent.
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

// The reply handler is empty: whatever the player answers, the revive is not tried again from here
// and has to be asked for anew.
engine::Routine PVEEventRaidManager::AskForGemsRoutine() {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    co_await screens->LoadPopupAysnc(PopupType::EventNotEnoughGems);
    if (auto* popup = screens->GetCurrentPopup<EventNotEnoughGemsPopup>()) {
        popup->Reply = [](EventNotEnoughGemsPopup::Decision) {};
    }
}

// The coupon lives in memory; SaveProfile does not write it. The event is raised after the flag is
// set, so a listener that asks for the price already sees 0.
void PVEEventRaidManager::GiveFreeReviveAllCoupon() {
    m_freeReviveAllCoupon = true;
    ReviveCouponGained.Raise();
}

// Moves the free entry to one minute from now. The save is queued rather than forced, since
// nothing was paid.
void PVEEventRaidManager::ResetTimestamp() {
    m_freeEntryTimestamp = ServerNow().AddMinutes(1);
    QueueSave();
}

void PVEEventRaidManager::SetClaimed(bool value, int ladderIdx) {
    if (ladderIdx < 0) {
        return;
    }
    if (static_cast<int>(m_claimedLadders.size()) < ladderIdx + 1) {
        // The list grows on demand and the gap is filled with unclaimed steps: claiming step 4 in
        // a list of 2 makes it 5 long, with steps 2 and 3 false.
        m_claimedLadders.resize(ladderIdx + 1, false);
    }
    m_claimedLadders[ladderIdx] = value;
    // The step's chest is owed and stored at once; its claim must be too, or it pays again.
    SaveNow();
}

// Steps beyond the stored list count as unclaimed, so steps added to the ladder later need no
// change to old profiles.
bool PVEEventRaidManager::IsClaimed(int ladderIdx) const {
    return ladderIdx >= 0 && ladderIdx < static_cast<int>(m_claimedLadders.size()) && m_claimedLadders[ladderIdx];
}

// One unclaimed step within reach is enough for the badge, so the search stops there. The badge is
// taken off only when the whole ladder was searched in vain, so this has to run again after points
// or claims change.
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

// Perks are off during Raiding and switched back on by every other state. Leaving a raid must
// therefore go through here; writing m_state directly would leave the perks off. Listeners of
// StateChanged run before the perks are switched.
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

// Wraps a dungeon row as a leaderboard entry, so that the raid code can take a bot in the same
// form as another player. The difficulty acts through the level scales; a null bot gives an
// opponent without monsters.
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
    state.loc.assign(locations, std::vector<int>(RoomsPerLocation(), 1));
    if (bot) {
        state.dloc = 0;
        const EventRaidValues::EventDifficulty* row = m_eventRaidValues.GetEventDifficulty(difficulty);
        const auto& monsters = bot->Defenders();
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            if (monsters[i].m_id.empty() || monsters[i].m_level <= 0) {
                continue;
            }
            // The last slot of the row is the boss. The test uses the slot's place in the full
            // row, so an empty slot before it changes nothing, but if the last slot itself is
            // empty no monster gets the boss scale.
            const bool boss = i + 1 == monsters.size();
            const double scale = row ? (boss ? row->godfatherScale : row->thugScale) : 1;
            // Levels are rounded up, so a scale above 1 raises even a low level: level 5 at 1.5
            // gives 7.5 and so 8. Without a row for the difficulty the scale is 1 and the level
            // stays as it is.
            const int level = static_cast<int>(std::ceil(scale * monsters[i].m_level));
            state.mon.emplace_back(monsters[i].m_id, level, 0, static_cast<int>(i));
        }
    }
    state.tra = std::vector<AppServer::Trap>{};
    entry.u = std::move(state);
    return entry;
}

// Plays one assault up to the moment when the raid runs; HandleRaidEnded takes over from there.
// The monsters and cards are taken by value because the routine suspends and the caller's lists
// may be gone when it resumes.
engine::Routine PVEEventRaidManager::GoEventing(std::int64_t eventID,
                                                std::vector<std::shared_ptr<Character>> selectedMonsters,
                                                std::vector<std::shared_ptr<SpellCard>> spellCards) {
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
    m_eventExpiredDuringAssault = false;
    SpecialLeaderboardEventManager* special = Special();
    if (special) {
        // The handler is removed before it is added because an earlier attempt that ended in
        // FailTail leaves it attached, and a second registration would call it twice.
        special->CurrentEventExpired.RemoveAll(this);
        special->CurrentEventExpired.Add(this, &PVEEventRaidManager::OnEventExpiredDuringAssault);
    }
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
    if (!m_forcedSetupID.empty()) {
        // A forced id is used for one assault and then cleared. If no row has that id the opponent
        // has no monsters; the first row is the default only when no id was forced.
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
    // The save comes before the remote dungeon is loaded into the same character manager.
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
    // Works as no time limit, while half the largest float leaves room to add to it without
    // reaching infinity.
    setup->TimeLimit = std::numeric_limits<float>::max() / 2;
    setup->OpponentFaction = m_selectedOpponent->faction;
    setup->isPvE = true;
    m_raidSetup = setup;

    if (special) {
        special->OnPVEMatchUp();
    }
    ChangeState(State::GoingToOpponentDungeon);
    // A failed load can stop halfway, with the opponent's setup already active, so the local
    // dungeon is restored here as well. The assault is not yet marked as begun, and the run keeps
    // it.
    if (!LoadRemoteDungeonAndSelectRaidEnvironment(*m_selectedOpponent->u, *setup)) {
        RestoreLocalDungeon();
        ZVKLog::Error("Failed to load remote dungeon!");
        co_await FailTail();
        co_return;
    }
    m_currentRun->isWaitingForResults = true;
    // A kill from here on must find the assault begun, so that it is forfeited rather than played again.
    SaveNow();
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* opponent = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    if (opponent) {
        // The defenders stay inactive while the matchmaking popup is open and are activated after
        // it has closed.
        opponent->SetActive(false);
        for (const auto& defender : opponent->Defenders()) {
            // Damage carries over between the assaults of a run. A defender that ended the last
            // assault with 40 health starts this one with 40; one without a record, as in the
            // first assault, keeps the health it was loaded with.
            const auto kept = std::ranges::find(m_currentRun->defenderHp, defender->Definition().ID(), &PVEHealth::id);
            if (kept != m_currentRun->defenderHp.end()) {
                defender->SetHealth(kept->health);
            }
        }
    }
    if (auto* matchmaking = screens ? screens->GetCurrentPopup<PVEMatchmakingPopup>() : nullptr) {
        co_await matchmaking->WaitForClose();
    }
    if (opponent) {
        opponent->SetActive(true);
        for (const auto& defender : opponent->Defenders()) {
            defender->OnPvPSpawn();
        }
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    m_raid = raids ? raids->StartPvPRaid(setup, m_selectedMonsters, std::move(spellCards)) : nullptr;
    if (!m_raid) {
        RestoreLocalDungeon();
        ZVKLog::Error("Failed to start PVE raid!");
        QueueSave();
        co_await FailTail();
        co_return;
    }
    // Subscribed only once a raid exists, so the failure paths above have nothing to detach.
    // HandleRaidEnded removes the first handler and EndResultsRoutine the second.
    raids->OnRaidEnded.Add(this, &PVEEventRaidManager::HandleRaidEnded);
    m_raid->OnRoomIndexReachedChanged.Add(this, &PVEEventRaidManager::OnRoomIndexReachedChanged);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->JumpToRoom(-1);
    }
    ChangeState(State::Raiding);
    RefreshUI.Raise();
}

// Common end of the failed starts: back to the hub and to State::Nothing, without which GoEventing
// would refuse the next attempt. The run is not touched here.
engine::Routine PVEEventRaidManager::FailTail() {
    if (const auto screens = ManagerCollection::Get<SceneTransitionManager>()) {
        if (auto* matchmaking = screens->GetCurrentPopup<PVEMatchmakingPopup>()) {
            matchmaking->CloseNow();
        }
        co_await engine::NextFrame();
        screens->ShowPopup(PopupType::EventHub);
    }
    m_selectedMonsters.clear();
    ChangeState(State::Nothing);
}

// Puts the opponent's dungeon in place of the player's and fills the environment and power level
// of the setup. The order matters: the power can be calculated only after characters and defenders
// are loaded. A false result may leave part of the swap done, so the caller must call
// RestoreLocalDungeon.
bool PVEEventRaidManager::LoadRemoteDungeonAndSelectRaidEnvironment(const AppServer::UserState& state,
                                                                    PvPRaidSetup& setup) {
    try {
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const auto artifacts = ManagerCollection::Get<ArtifactManager>();
        const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
        const auto dungeon = EnvironmentManager::Instance();
        if (!setups || !characters || !rooms || !dungeon) {
            return false;
        }
        setups->ChangeActiveSetupType(DefenseSetupType::OpponentPvPDefense);
        characters->LoadRemoteDungeon(state);
        DefenseSetup* opponent = setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense);
        if (!opponent) {
            return false;
        }
        opponent->LoadRemoteDungeon(state);
        if (artifacts) {
            // The event dungeon has no relics; the player's own stay out of it.
            artifacts->LoadRemoteDungeon(state);
        }
        int location = state.dloc;
        // A location of -1 means that the state names none, and the strongest is chosen. The
        // comparison is strict, so powers of 120, 340 and 340 choose location 1, the first of the
        // equals; if no power is above 0 the location stays -1.
        if (location == -1) {
            float best = 0;
            for (int candidate = 0; candidate < rooms->MaxGeneratorGroups(); ++candidate) {
                const float power = opponent->CalculatePowerLevelForLocation(candidate, Character::Side::Defense);
                if (power > best) {
                    best = power;
                    location = candidate;
                }
            }
        }
        setup.EnvironmentIndex = location;
        setup.OpponentPowerLevel =
            RoundToEven(PowerLevel::CalculateForSetup(DefenseSetupType::OpponentPvPDefense, Character::Side::Defense));
        const bool loaded = dungeon->LoadRemoteDungeon(state, setup, true);
        storedIsPVE = true;
        return loaded;
    } catch (const std::exception& exception) {
        ZVKLog::Exception(exception);
        CrashlyticsCustomExceptionLogging::Report("LoadRemoteDungeonException", exception);
        return false;
    }
}

// Undoes the remote load and can run after one that stopped halfway, which is why each manager is
// tested by itself. Exceptions are reported and not passed on, so the callers still get to their
// own clean-up.
void PVEEventRaidManager::RestoreLocalDungeon() {
    try {
        if (const auto artifacts = ManagerCollection::Get<ArtifactManager>()) {
            artifacts->RestoreLocalDungeon();
        }
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            characters->RestoreLocalDungeon();
        }
        if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
            // The opponent's setup is unloaded before the player's own defence becomes the active
            // one again.
            if (DefenseSetup* opponent = setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense)) {
                opponent->UnloadRemoteDungeon();
            }
            setups->ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
        }
        if (const auto dungeon = EnvironmentManager::Instance()) {
            dungeon->RestoreLocalDungeon(true);
        }
    } catch (const std::exception& exception) {
        ZVKLog::Exception(exception);
        CrashlyticsCustomExceptionLogging::Report("RestoreLocalDungeonException", exception);
    }
}

// Handles one raid end and detaches itself; the next GoEventing subscribes again.
// EndResultsRoutine compares the raid with m_raid and ignores one that is not ours.
void PVEEventRaidManager::HandleRaidEnded(Raid& raid) {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Remove(this, &PVEEventRaidManager::HandleRaidEnded);
    }
    StartRoutine(EndResultsRoutine(&raid));
}

// Scoring.

void PVEEventRaidManager::OnRoomIndexReachedChanged(int index) {
    const int rooms = RoomsPerLocation();
    ZVKLog::Debug("OnRoomIndexReachedChanged to {0}, max gens per group is {1}", index, rooms);
    const int cleared = index - 1;
    if (!m_currentRun) {
        return;
    }
    const bool before = m_currentRun->highestClearedRoom >= cleared;
    ZVKLog::Debug("Thug points: reached this room before? {0}, {1} >= {2}", before, m_currentRun->highestClearedRoom,
                  cleared);
    if (before) {
        return;
    }
    // Room indices start at 0, so with 5 rooms the top one is 4.
    if (index >= rooms - 1) {
        OnTopRoomReached();
    }
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    // Rooms without an entry in the score table pay nothing.
    if (row && cleared >= 0 && cleared < static_cast<int>(row->m_scorePerFloor.size())) {
        AddAssaultPoints(row->m_scorePerFloor[cleared]);
        ZVKLog::Debug("Thug points: added {0} points for defeating room {1}, total for assault is now {2}",
                      row->m_scorePerFloor[cleared], cleared, m_currentRun->points);
    }
}

void PVEEventRaidManager::OnTopRoomReached() {
    ZVKLog::Debug("EVENT: Top Room reached! Triggering delegate");
    TopRoomReached.Raise();
}

// Adds to the total of the whole run, not of one assault; EndResultsRoutine works out the
// assault's share later. Listeners get the change, not the new total.
bool PVEEventRaidManager::AddAssaultPoints(int delta) {
    if (!m_currentRun) {
        return false;
    }
    m_currentRun->points += delta;
    PVEPointsChanged.Raise(delta);
    return true;
}

// Turns damage into points, with less or more for each revive according to scoreResetScale. At
// scale 10, reset scale 0.5, second revive count, 300 damage and denominator 1000 the worth is 10
// * 0.5 * 300 / 1000 = 1.5, rounded up to 2; a stagger factor of 1.5 makes it 3. A revive count of
// 1 leaves the scale untouched.
int PVEEventRaidManager::PointsForDamage(double amount, int reviveCount, bool staggered) const {
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    // A zero denominator, or no row for the difficulty, means no points and avoids dividing by
    // zero.
    if (!row || row->scoreDenominator == 0) {
        return 0;
    }
    const double multiplier = staggered ? row->scoreStagger : 1;
    const double worth =
        row->scoreScale * std::pow(row->scoreResetScale, reviveCount - 1) * amount / row->scoreDenominator;
    return static_cast<int>(std::trunc(multiplier * std::ceil(worth)));
}

// Pays the newest assault's score into the points wallet. It must run after EndResultsRoutine has
// added that score and once for each assault, as a second call would pay it again.
bool PVEEventRaidManager::SaveAssaultPoints() {
    if (!m_currentRun || m_currentRun->assaults.empty()) {
        return false;
    }
    if (Wallet* points = WalletOf(Currency::PVEPointsCurrency)) {
        points->Add(m_currentRun->assaults.back(), EconomyTracking::Context::PVEPointsCurrency);
    }
    return true;
}

void PVEEventRaidManager::ResetTotalPoints(bool checkEventIdChange) {
    m_currentRun.reset();
    m_claimedLadders.clear();
    // When an event expired during an assault, that assault's score is sent to the next event, so
    // the new total starts from it. After a last score of 70 the wallet starts at 70 in that case
    // and at 0 in all others.
    const int value = checkEventIdChange && m_eventExpiredDuringAssault ? m_lastAssaultScore : 0;
    if (Wallet* points = WalletOf(Currency::PVEPointsCurrency)) {
        points->SetValue(value);
    }
    ZVKLog::Info("PVE: Total points reset, {0}", value);
    SaveNow();
}

// The argument is the highest cleared room plus one, as the caller passes it. With 5 rooms the
// limit is 4: having cleared room 2 passes 3 and counts as a defeat, having cleared room 3 passes
// 4 and does not.
void PVEEventRaidManager::CheckDefeatedBeforeTopRoomReached(int highestClearedRoom) {
    if (ManagerCollection::Get<CurrencyGeneratorManager>() && highestClearedRoom < RoomsPerLocation() - 1) {
        OnDefeatedBeforeTopRoomReached();
    }
}

// Stored at once, because the flag is what keeps the score for the next event if the game is
// closed before the assault ends.
void PVEEventRaidManager::OnEventExpiredDuringAssault() {
    m_eventExpiredDuringAssault = true;
    SaveNow();
}

void PVEEventRaidManager::CheckForPendingScoreSubmits() {
    ZVKLog::Info("PVE: checking for pending scores, {0}", m_eventExpiredDuringAssault);
    if (m_eventExpiredDuringAssault) {
        StartRoutine(OnNewEventRoutine());
    }
}

void PVEEventRaidManager::OnNewEvent() {
    ZVKLog::Info("PVE: New event detected, attempting late send");
    StartRoutine(OnNewEventRoutine());
}

// Sends the score of an assault whose event expired to the event that is current now. It can be
// started by the hub's check and by an event's load, so it tests all its conditions itself and
// simply gives up; the flag stays set and a later start tries again.
engine::Routine PVEEventRaidManager::OnNewEventRoutine() {
    SpecialLeaderboardEventManager* special = Special();
    if (!special) {
        co_return;
    }
    if (special->HasUndisplayedEventResults()) {
        ZVKLog::Info("PVE: OnNewEvent: event result is still pending, aborting");
        co_return;
    }
    if (!special->HasEvent()) {
        ZVKLog::Info("PVE: Somehow no event on new event {0}", special->CurrentEventID());
        co_return;
    }
    if (m_sendingPendingScore) {
        ZVKLog::Info("PVE: Currently sending pending score, aborting this one");
        co_return;
    }
    if (m_state != State::Nothing) {
        ZVKLog::Info("PVE: Late send failed, not in null state");
        co_return;
    }
    if (!m_eventExpiredDuringAssault) {
        ZVKLog::Info("PVE: Late send failed, no expired event");
        co_return;
    }
    m_lastAssaultScore = std::max(0, m_lastAssaultScore);
    ZVKLog::Info("PVE: sending and adding {0}", m_lastAssaultScore);
    // Set before the routine suspends for the submission, so that a second start in the meantime
    // does not send the same score twice.
    m_sendingPendingScore = true;
    auto sent = std::make_shared<bool>(false);
    co_await special->SubmitPVERunResultRoutine(special->CurrentEventID(), m_lastAssaultScore, sent);
    // A score that did not reach the server is kept for the next refresh of the hub or the next event's load.
    if (*sent) {
        m_eventExpiredDuringAssault = false;
    }
    m_sendingPendingScore = false;
    SaveNow();
}

// Books an assault and carries the run on to its next step. The raid is null when there is none to
// read: for a decision shown again, for a forfeit outside a raid, or for a run that still has to
// be ended.
engine::Routine PVEEventRaidManager::EndResultsRoutine(Raid* raid) {
    if (raid && raid != m_raid) {
        co_return;
    }
    // The routine suspends for long stretches and can be started from several places. A second
    // copy would book the same assault again, so it leaves at once.
    if (m_endRunning) {
        co_return;
    }
    m_endRunning = true;
    // The destructor clears the flag on every way out, exceptions included. A flag left set would
    // stop later results from being booked.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_endRunning};
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (m_currentRun) {
        if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
            cards->ResetSpellEffects();
        }
        const int topRoom = RoomsPerLocation() - 1;
        if (m_forfeit) {
            ZVKLog::Info("PVE: Highly reducing wait time since it's a forfeit!");
            // The waits leave time for the end of the raid to play out. The assault just finished
            // is not yet in the list, so a remaining count of 1 here means that it was the last.
            co_await engine::Seconds(0.01F);
        } else if (raid && AssaultsRemaining() <= 1 && m_currentRun->highestClearedRoom >= topRoom) {
            ZVKLog::Info("PVE: Extending wait time to let retreat play!");
            co_await engine::Seconds(3.2F);
        } else if (raid) {
            co_await engine::Seconds(1.1F);
        }
    }
    if (m_currentRun) {
        PVEEventRun& run = *m_currentRun;
        // Read before the flag is cleared in the next step. PVEStart also comes here with a run
        // whose assaults are all scored, and without this test such a run would gain an extra
        // score of 0.
        const bool wasPlaying = run.isWaitingForResults || raid != nullptr;
        run.isWaitingForResults = false;
        PVEAssaultResult result;
        result.eventId = run.eventId;
        if (!run.isPendingDecision && wasPlaying) {
            // run.points runs on over the whole run, so the new score is the difference. With
            // earlier scores of 30 and 45 and a total of 100, this assault gets 25.
            const int before = std::accumulate(run.assaults.begin(), run.assaults.end(), 0);
            run.assaults.push_back(run.points - before);
        }
        result.HighestClearedRoom = run.highestClearedRoom;
        result.AssaultScores = run.assaults;
        result.TotalAssaultPoints = run.points;
        if (!m_forfeit && !run.isPendingDecision && raid) {
            result.AttackerPowerLevel = m_raidSetup ? m_raidSetup->AttackerPowerLevel : 0;
            // The health is read while the opponent's dungeon is still loaded;
            // RestoreLocalDungeon, further down, unloads it. GoEventing gives these values back to
            // the defenders in the next assault.
            run.defenderHp.clear();
            const auto setups = ManagerCollection::Get<DefenseSetupManager>();
            if (DefenseSetup* opponent =
                    setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr) {
                for (const auto& defender : opponent->Defenders()) {
                    run.defenderHp.emplace_back(defender->Definition().ID(), defender->Health());
                    if (defender->Health() < 1 && defender->RoomIndex() > run.highestClearedRoom) {
                        ZVKLog::Warning("DEBUG Defender died at {0}, highest was {1}", defender->RoomIndex(),
                                        run.highestClearedRoom);
                        // A defender that died above the best room counts that room as cleared.
                        // With a best of 1 and dead defenders in rooms 2 and 3 the result says 3.
                        // Only the result is raised: the run keeps the old best until the chests
                        // between the two have been granted.
                        result.HighestClearedRoom = std::max(result.HighestClearedRoom, defender->RoomIndex());
                        ++result.newlyDeadDefendersCount;
                    }
                }
            }
            if (raid->Party()) {
                for (const auto& raider : raid->Party()->DeadRaiders()) {
                    const std::string id = raider->Definition().ID();
                    // The dead list holds each id once and carries over between assaults, so a
                    // raider already on it is not added again.
                    if (raider->Health() < 1 && std::ranges::find(run.deadAttackers, id) == run.deadAttackers.end()) {
                        run.deadAttackers.push_back(id);
                    }
                }
            }
        }
        // Applies only if the forfeited assault is the one score not yet submitted. With 3
        // assaults and 2 submitted the count becomes 3; with 1 submitted it stays, so that an
        // earlier unsent score is not skipped.
        if (m_forfeit && run.submittedAssaults == static_cast<int>(run.assaults.size()) - 1) {
            // A forfeited assault scores nothing on the board.
            run.submittedAssaults = static_cast<int>(run.assaults.size());
        }
        SaveNow();

        co_await SendResultsAndDisplaySummaryRoutine(result);

        // The run is read afresh because it may have been dropped during the wait. While a
        // decision is still pending the run neither continues nor ends here.
        if (m_currentRun && !m_currentRun->isPendingDecision) {
            if (AssaultsRemaining() > 0) {
                co_await ShowEventHubRoutine(true);
            } else {
                // The run is over. Its chests are owed from here on, and stored as owed before they open, so that
                // a kill during the opening neither loses them nor pays them twice.
                std::vector<std::shared_ptr<Chest>> chests;
                if (const auto made = ManagerCollection::Get<ChestManager>()) {
                    for (const std::string& id : m_currentRun->totalChestIDs) {
                        if (auto chest = made->MakeChest(id, false)) {
                            chests.push_back(std::move(chest));
                        }
                    }
                }
                // The tracking call reads the run, so it must come before the reset.
                Tracking::RozoruradiRunEnd(*m_currentRun);
                m_currentRun.reset();
                SaveNow();
                if (!chests.empty()) {
                    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
                        co_await flow->ObtainMultipleChestRoutine(
                            std::move(chests), EconomyTracking::Context::RozoruRadiAssault_Reward, nullptr, true);
                    }
                }
                ChangeState(State::Nothing);
                co_await ShowEventHubRoutine(false);
            }
        }
        if (screens) {
            screens->ToggleUI(UIState::ShowTopCurrencyAndBottomBar);
        }
    }

    SaveNow();
    // A decision resumed after a restart has neither raid nor setup; no remote dungeon was loaded
    // then, and there is nothing to restore.
    if (raid || m_raidSetup) {
        RestoreLocalDungeon();
    }
    if (raid) {
        // The raid is still used here, so m_raid is cleared only after the clean-up below.
        raid->OnRoomIndexReachedChanged.RemoveAll(this);
        if (const auto raids = ManagerCollection::Get<RaidManager>()) {
            raids->CleanUpPvPRaid(*raid);
        }
    }
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventExpired.Remove(this, &PVEEventRaidManager::OnEventExpiredDuringAssault);
    }
    m_raid = nullptr;
    m_raidSetup.reset();
    m_eventId = 0;
    m_selectedMonsters.clear();
    m_selectedOpponent.reset();
    m_forfeit = false;
    ChangeState(State::Nothing);
    RefreshUI.Raise();
}

// Asks for the hub frame by frame until it is up or HUB_WAIT_SECONDS have passed, then opens the
// attacker picker if wanted. If the hub does not open, the run is unaffected and the player can
// enter it again.
engine::Routine PVEEventRaidManager::ShowEventHubRoutine(bool openPicker) {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    // The hub cannot open while another view loads; it is asked again until it is up, for a while.
    const double deadline = engine::Time::UnscaledNow() + HUB_WAIT_SECONDS;
    PVPHubPopupNew* hub = nullptr;
    while (engine::Time::UnscaledNow() < deadline) {
        // The type can already say hub while the popup itself is not there yet. In that case the
        // loop waits another frame instead of asking again.
        if (screens->CurrentPopupOrSectionType() == PopupType::EventHub) {
            hub = screens->GetCurrentPopup<PVPHubPopupNew>();
            if (hub) {
                break;
            }
        } else {
            screens->ShowPopup(PopupType::EventHub);
        }
        co_await engine::NextFrame();
    }
    if (!hub) {
        ZVKLog::Warning("PVE: the event hub did not open");
        co_return;
    }
    if (openPicker) {
        hub->OpenPage(PVPHubPopupNew::PageType::AttackerPicker);
    }
}

// Grants the chests, pays the points and asks the player whether to go on. A resumed decision
// skips what was granted and paid the first time and goes straight to the popup; a forfeit leaves
// before any points are paid.
engine::Routine PVEEventRaidManager::SendResultsAndDisplaySummaryRoutine(PVEAssaultResult result) {
    if (!m_currentRun) {
        co_return;
    }
    PVEEventRun& run = *m_currentRun;
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    const int topRoom = RoomsPerLocation() - 1;
    const bool pending = run.isPendingDecision;
    if (row && !pending) {
        // Grants one chest for each newly cleared room. With a best of 1 and a result of 3, rooms
        // 2 and 3 give theirs. The top room gives none here, and a room without a chest id ends
        // the search. This must come before highestClearedRoom is raised below, or the range would
        // be empty.
        for (int j = run.highestClearedRoom + 1;
             j <= result.HighestClearedRoom && j != topRoom && j < static_cast<int>(row->m_assaultChests.size()); ++j) {
            if (row->m_assaultChests[j].empty()) {
                break;
            }
            run.totalChestIDs.push_back(row->m_assaultChests[j]);
        }
    }
    CheckDefeatedBeforeTopRoomReached(result.HighestClearedRoom + 1);
    if (m_forfeit) {
        ZVKLog::Info("Points: Discarding {0} points on last run because it's a forfeit!", run.points);
        run.isPendingDecision = false;
        SaveNow();
        co_return;
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    const auto input = ManagerCollection::Get<InputManager>();
    if (!pending) {
        SaveAssaultPoints();
        RefreshLadderRewardBadge();
        run.highestClearedRoom = result.HighestClearedRoom;
        // Input is blocked from here until the results popup has loaded. An early return placed
        // between the two calls would leave it blocked.
        if (input) {
            input->DisableSystem(InputBlockFlags::RaidResults);
        }
        co_await engine::Seconds(1);
    }
    ChangeState(State::DisplayingRaidResults);
    if (screens) {
        co_await screens->LoadPopupAysnc(PopupType::EventResults);
    }
    if (input) {
        input->EnableSystem(InputBlockFlags::RaidResults);
    }
    // The run may have been dropped during the waits above, and the reference taken at the start
    // would then dangle. From here on the code goes through m_currentRun.
    if (!m_currentRun) {
        co_return;
    }
    auto decision = std::make_shared<EventResultsPopup::Decision>(EventResultsPopup::Decision::None);
    // Stored before the popup is shown. If the game is closed with the popup open, PVEStart finds
    // the flag and shows the decision again without paying points or chests a second time.
    m_currentRun->isPendingDecision = true;
    SaveNow();
    EventResultsPopup* popup = screens ? screens->GetCurrentPopup<EventResultsPopup>() : nullptr;
    if (popup) {
        popup->Populate(result, true, AssaultsRemaining() < 1);
        // The answer is shared with the popup's handler, so the handler still has a valid target
        // if it outlives this routine.
        popup->Reply = [decision](EventResultsPopup::Decision answer) { *decision = answer; };
        while (true) {
            co_await engine::Until([decision] { return *decision != EventResultsPopup::Decision::None; });
            if (!m_currentRun) {
                break;
            }
            if (*decision == EventResultsPopup::Decision::EndRun) {
                m_currentRun->isPendingDecision = false;
                if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
                    energy->FinishPVP(true);
                }
                break;
            }
            auto repeat = std::make_shared<std::optional<bool>>();
            co_await PurchaseAssaultRoutine([repeat](bool value) { *repeat = value; });
            // The answer has three forms: true asks again, false goes on, and unset means that no
            // choice could be made. Before asking again the decision must be set back to None, or
            // the wait at the top of the loop would end at once with the old answer.
            if (*repeat && **repeat) {
                *decision = EventResultsPopup::Decision::None;
                continue;
            }
            if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
                energy->FinishPVP(true);
            }
            break;
        }
        // The popup is looked up again because it may have gone during the waits. Its handler is
        // removed before it closes, so closing cannot deliver another answer.
        if (auto* open = screens ? screens->GetCurrentPopup<EventResultsPopup>() : nullptr) {
            open->Reply = nullptr;
            open->CloseNow();
        }
    }
    SaveNow();
    co_await SubmitAssaultsRoutine();
}

engine::Routine PVEEventRaidManager::SubmitAssaultsRoutine() {
    if (!m_currentRun || m_currentRun->assaults.empty()) {
        co_return;
    }
    // Kept apart from the run, because the late submission and ResetTotalPoints need it after the
    // run is gone.
    m_lastAssaultScore = m_currentRun->assaults.back();
    ZVKLog::Info("PVE: last submitted {0}", m_lastAssaultScore);
    SpecialLeaderboardEventManager* special = Special();
    const bool ownEventCurrent = special && special->CurrentEventID() == m_currentRun->eventId;
    if (m_eventExpiredDuringAssault || !ownEventCurrent) {
        // The score goes to the next event once it has loaded.
        ZVKLog::Info("PVE: Event expired during assault, not sending");
        // The flag hands the last score to OnNewEventRoutine. Counting all assaults as submitted
        // keeps the loop below from sending them to the old event later.
        m_eventExpiredDuringAssault = true;
        m_currentRun->submittedAssaults = static_cast<int>(m_currentRun->assaults.size());
        SaveNow();
        co_return;
    }
    // Each assault goes to the board once, for the event it was played in, however often its decision is resumed.
    while (m_currentRun && m_currentRun->submittedAssaults < static_cast<int>(m_currentRun->assaults.size())) {
        const int score = m_currentRun->assaults[m_currentRun->submittedAssaults];
        auto sent = std::make_shared<bool>(false);
        co_await special->SubmitPVERunResultRoutine(m_currentRun->eventId, score, sent);
        // On failure the count stays, so the next call begins with the same score: with 3 assaults
        // and 1 submitted, a failed second one leaves the count at 1. The run is tested too, since
        // it may have been dropped while the score was being sent.
        if (!*sent || !m_currentRun) {
            break;
        }
        ++m_currentRun->submittedAssaults;
        SaveNow();
        ZVKLog::Info("PVE: Sent score normally {0}", score);
    }
}

// Settles the wish to go on and reports through setRepeat whether the results popup should ask
// again. If nothing can be asked, setRepeat is not called and the caller takes that as the end of
// the question.
engine::Routine PVEEventRaidManager::PurchaseAssaultRoutine(std::function<void(bool)> setRepeat) {
    if (!m_currentRun || !m_currentRun->isPendingDecision) {
        co_return;
    }
    // An assault already owned is used first; the purchase is reached only when none is left, so
    // the player does not pay for one in hand.
    if (AssaultsRemaining() > 0 || BuyAssault()) {
        setRepeat(false);
        m_currentRun->isPendingDecision = false;
        SaveNow();
        co_await engine::NextFrame();
        co_return;
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    co_await screens->LoadPopupAysnc(PopupType::EventNotEnoughLotus);
    if (auto* popup = screens->GetCurrentPopup<EventNotEnoughLotusPopup>()) {
        auto reply = std::make_shared<EventNotEnoughLotusPopup::Decision>(EventNotEnoughLotusPopup::Decision::None);
        popup->Reply = [reply](EventNotEnoughLotusPopup::Decision answer) { *reply = answer; };
        co_await engine::Until([reply] { return *reply != EventNotEnoughLotusPopup::Decision::None; });
        co_await popup->WaitForClose();
        // Buy leaves the results with isPendingDecision still set, so the next PVEStart brings the
        // decision back once the player has more keys. Any other answer returns to the results
        // popup.
        if (*reply == EventNotEnoughLotusPopup::Decision::Buy) {
            setRepeat(false);
        } else {
            setRepeat(true);
        }
    }
    co_await engine::NextFrame();
}

// For changes that can wait for the next regular save; use SaveNow where something was paid or
// granted.
void PVEEventRaidManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Queues this manager and works off the queue at once. Payments and grants use it so that what was
// bought is stored together with the payment.
void PVEEventRaidManager::SaveNow() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
        profile->ProcessSaveQueueNow(false, false);
    }
}

// Writes the whole state on each call. A new field of the run has to be added both here and in
// LoadProfile, or it is lost on restart.
void PVEEventRaidManager::SaveProfile() {
    KeyValueStorage::SetValue(FREE_ENTRY_KEY, m_freeEntryTimestamp);
    KeyValueStorage::SetValue(LAST_SCORE_KEY, m_lastAssaultScore);
    KeyValueStorage::SetValue(EXPIRED_KEY, m_eventExpiredDuringAssault);
    const auto run = KeyValueStorage::GrabDictionary(RUN_KEY);
    // Left empty when there is no run; LoadProfile takes an empty dictionary as exactly that.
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
    }
    run->FinishBulk();
    // Without a run the lists are written from an empty one, which clears them. Skipping them
    // would leave the old scores, dead raiders and chests for the next run to load.
    static const PVEEventRun none;
    const PVEEventRun& stored = m_currentRun ? *m_currentRun : none;
    WriteList(ASSAULTS_KEY, stored.assaults, [](int score) { return Vorlan::Value(score); });
    WriteList(DEFENDER_HP_KEY, stored.defenderHp, [](const PVEHealth& hp) { return Vorlan::Value(hp.ToJson()); });
    WriteList(DEAD_KEY, stored.deadAttackers, [](const std::string& id) { return Vorlan::Value(id); });
    WriteList(CHESTS_KEY, stored.totalChestIDs, [](const std::string& id) { return Vorlan::Value(id); });
    std::vector<bool> claims = m_claimedLadders;
    WriteList(LADDER_KEY, claims, [](bool claimed) { return Vorlan::Value(claimed); });
}

void PVEEventRaidManager::LoadProfile() {
    m_freeEntryTimestamp = KeyValueStorage::GetValue<DateTime>(FREE_ENTRY_KEY, DateTime::MinValue());
    m_lastAssaultScore = KeyValueStorage::GetValue<int>(LAST_SCORE_KEY, 0);
    m_eventExpiredDuringAssault = KeyValueStorage::GetValue<bool>(EXPIRED_KEY, false);
    // The claims belong to the event's ladder and not to a run, so they are read before the early
    // return for a profile without a run.
    if (const auto claims = KeyValueStorage::TryGetKeyValue<ListValue>(LADDER_KEY)) {
        m_claimedLadders.clear();
        for (const auto& claimed : *claims) {
            m_claimedLadders.push_back(claimed.ToType<bool>());
        }
    }
    m_currentRun.reset();
    const auto run = KeyValueStorage::TryGetKeyValue<DictionaryValue>(RUN_KEY);
    if (!run || run->Count() == 0) {
        return;
    }
    // The run is built aside and moved into m_currentRun only when it is complete and valid.
    PVEEventRun loaded;
    loaded.eventId = run->Get<int>("EventID", -1);
    loaded.difficulty = static_cast<BotType>(run->Get<int>("Difficulty", 0));
    loaded.highestClearedRoom = run->Get<int>("HighestClearedRoom", -1);
    loaded.points = run->Get<int>("Points", 0);
    loaded.totalAssaultsOwned = run->Get<int>("TotalAssaultsOwned", 0);
    loaded.isPendingDecision = run->Get<bool>("IsPendingDecision", false);
    loaded.isWaitingForResults = run->Get<bool>("IsWaitingForResults", false);
    // The scores are read before the submitted count because their number is its fallback. An
    // entry that is not an integer is reported and left out.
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
    if (const auto hp = KeyValueStorage::TryGetKeyValue<ListValue>(DEFENDER_HP_KEY)) {
        for (const auto& text : *hp) {
            // An entry that cannot be read is dropped, and that defender starts the next assault
            // with the health it is loaded with.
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
    // A run without a usable difficulty is discarded, as no row of values could be found for it. A
    // missing value reads as 0, which is NoType, and a number outside the enum, such as 7, fails
    // IsDefined.
    if (loaded.difficulty == BotType::NoType || !IsDefined(loaded.difficulty)) {
        return;
    }
    m_currentRun = std::move(loaded);
}

} // namespace vusk::game
