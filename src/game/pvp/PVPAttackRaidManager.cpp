/*
 * Runs an attack on another player's dungeon from matchmaking to clean-up. GoRaiding finds a bot
 * or a real opponent, loads that dungeon in place of the player's own, waits for the matchup popup
 * and starts the raid. When the raid ends, HandleRaidEnded starts EndOfAttack, which keeps and
 * shows the outcome, restores the player's dungeon and clears the attack. The selected monsters,
 * opponent and raid setup are members shared by these routines. The state leaves Nothing when an
 * attack begins and must return to it on every way out, since GoRaiding refuses to start in any
 * other state.
 */
#include "game/pvp/PVPAttackRaidManager.h"

#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/App.h"
#include "game/app/data/DatabaseManager.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelUpPopup.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/PowerLevel.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/pvp/factions/SchoolRankManager.h"
#include "game/pvp/results/PvPResults.h"
#include "game/pvp/views/PVPMatchmakingPopup.h"
#include "game/raids/PVPRaid.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UIState.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

/// Power levels are whole numbers already; this only changes their type.
int ToInt(float power) {
    // Rounds before the cast, which by itself would cut 1199.9999 down to 1199 instead of giving
    // 1200.
    return static_cast<int>(std::nearbyint(power));
}

void CloseMatchmakingAndShowHub() {
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ClosePopupOrSection(PopupType::PvPMatchmaking);
        scenes->ShowPopup(PopupType::PvPHub);
    }
}

void ShowOwnDungeonBars() {
    if (const auto ui = UserInterfaceManager::Instance()) {
        ui->ForceSetUIState(ToFlags(UIState::ShowTopCurrencyAndBottomBar));
    }
}

// Call it only after RestoreLocalDungeon; until then the dungeon in memory is the opponent's.
void SubmitOwnDungeon() {
    if (const auto factions = FactionsManager::Instance()) {
        factions->SubmitDungeonState();
    }
}

} // namespace

void PVPAttackRaidManager::Describe(engine::Type<PVPAttackRaidManager>& type) {
    type.Base<engine::Component>();
}

LeaderboardEventManager* PVPAttackRaidManager::Tournaments() {
    // The tournament manager is a sibling among the managers; it is not among those looked up by class.
    const auto self = Instance();
    // Goes up to the parent node and searches below it. The result is null without an instance or
    // a parent, so callers check it before use.
    const engine::Node* managers = self ? self->GetNode().Parent() : nullptr;
    return managers ? managers->GetComponentInChildren<LeaderboardEventManager>(engine::Search::All) : nullptr;
}

void PVPAttackRaidManager::Initialise() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        Initialise(online->GetEventService());
        if (OnlineServiceRefresher* refresher = online->Refresher()) {
            // Lets a report left over from an earlier session go out after a refresh, without the
            // player starting another attack.
            refresher->RefreshStepCompleted.Add(this, &PVPAttackRaidManager::RefreshStepCompleted);
        }
    }
}

void PVPAttackRaidManager::Shutdown() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        if (OnlineServiceRefresher* refresher = online->Refresher()) {
            // The refresher belongs to the online manager, so the handler has to be taken off it
            // and does not simply go away with this object.
            refresher->RefreshStepCompleted.RemoveAll(this);
        }
    }
}

void PVPAttackRaidManager::LoadData(IDataLoader& loader) {
    m_botData = loader.Load<PVPRaidBotDatabase>("Data/PVPRaidBotDatabase");
    m_levelOffsetData = loader.Load<PVPDefenseLevelOffsetDatabase>("Data/PVPDefenseLevelOffsetDatabase");
    m_playerLevelRestrictions = loader.Load<PlayerLevelRestrictionValues>("Data/PlayerLevelRestrictionDatabase");
    // These values are handed to DatabaseManager instead of a member; GoRaiding reads the raid's
    // time limit back from there.
    DatabaseManager::SetPVPRaidValues(loader.Load<PVPRaidValues>("Data/PVPRaidValuesDatabase"));
}

void PVPAttackRaidManager::SaveProfile() {
    KeyValueStorage::SetValue(INTRO_BOT_INDEX_KEY, m_introBotIndex);
    KeyValueStorage::SetValue(IS_BOTS_DONE_KEY, m_isBotsDone);
    // The outcome shares this delegate's save, so a queued save for the bots' progress writes the
    // report and the settlement too.
    SaveOutcome();
}

void PVPAttackRaidManager::LoadProfile() {
    m_introBotIndex = KeyValueStorage::GetValue<int>(INTRO_BOT_INDEX_KEY, 0);
    // The stored flag decides if it exists or if the index is below STORED_BOTS_DONE_INDEX. A
    // profile with an index at or above that and no flag counts as done with the bots.
    if (m_introBotIndex < STORED_BOTS_DONE_INDEX || KeyValueStorage::Contains(IS_BOTS_DONE_KEY)) {
        m_isBotsDone = KeyValueStorage::GetValue<bool>(IS_BOTS_DONE_KEY, false);
    } else {
        m_isBotsDone = true;
    }
    LoadOutcome();
}

void PVPAttackRaidManager::QueueSave() {
    // The bots' progress is the player's: a plain quit must not send them back to a bot they beat.
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Sets the state before raising the event, so that a listener that reads it back sees the new one.
// Change the state through here, or listeners miss the step.
void PVPAttackRaidManager::ChangeState(State newState) {
    m_state = newState;
    ZVKLog::Info("** PVP step: {0}", ToString(newState));
    StateChanged.Raise(newState);
}

bool PVPAttackRaidManager::HasBotsLeft() const {
    // The index is that of the next bot: with 3 bots, an index of 2 leaves one to fight and 3
    // leaves none. Without bot data there are none, and matchmaking goes to the server.
    return m_botData && !m_isBotsDone && m_introBotIndex < m_botData->Count();
}

void PVPAttackRaidManager::SkipBots() {
    m_isBotsDone = true;
    // The flag alone already makes HasBotsLeft false, so it is enough when the bot data is not
    // loaded.
    if (m_botData) {
        m_introBotIndex = m_botData->Count();
    }
    QueueSave();
}

void PVPAttackRaidManager::Forfeit() {
    // Set before the raid is ended, because the end can lead straight into EndOfAttack, which
    // reads the flag before its first wait. With no active raid only the flag is set, which is how
    // a forfeit during the pause after a fight takes effect.
    m_forfeit = true;
    const auto raids = ManagerCollection::Get<RaidManager>();
    PVPRaid* raid = raids ? raids->GetCurrentPvPRaid() : nullptr;
    if (raid && RaidManager::IsActive(raid)) {
        raids->EndRaid(*raid);
    }
}

std::string PVPAttackRaidManager::GetOpponentName() const {
    // Compares by order, so the State values up to SelectingOpponent must stay those in which the
    // opponent is not yet to be named.
    if (m_state <= State::SelectingOpponent || !m_selectedOpponent) {
        return {};
    }
    return m_selectedOpponent->alias;
}

int PVPAttackRaidManager::GetOpponentLevel() const {
    // Level 1 stands in while there is no opponent to show, and for an opponent without user data.
    if (m_state <= State::SelectingOpponent || !m_selectedOpponent || !m_selectedOpponent->u) {
        return 1;
    }
    return m_selectedOpponent->u->level;
}

bool PVPAttackRaidManager::IsOpponentSubscribed() const {
    return m_selectedOpponent && m_selectedOpponent->IsSubscriber();
}

// Leads one attack from the hub to the start of the fight. The lists are taken by value, because
// the caller's own could be gone by the time the routine resumes. Each failure after matchmaking
// has begun goes through Abort, with true once loading of the opponent's dungeon has been tried.
engine::Routine PVPAttackRaidManager::GoRaiding(std::int64_t eventID,
                                                std::vector<std::shared_ptr<Character>> selectedMonsters,
                                                std::vector<std::shared_ptr<SpellCard>> spellCards) {
    if (m_state != State::Nothing) {
        ZVKLog::Warning("Tried to go raiding when already raiding.");
        co_return;
    }
    if (selectedMonsters.empty()) {
        ZVKLog::Warning("Tried to go raiding with no monsters selected.");
        co_return;
    }
    // A forfeit from the previous attack would otherwise make EndOfAttack throw this one away.
    m_forfeit = false;
    m_selectedMonsters = std::move(selectedMonsters);
    m_selectedSpellCards = std::move(spellCards);
    // Leaves Nothing before the first wait, so a second call made in the meantime is turned away
    // above.
    ChangeState(State::Matchmaking);
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (scenes) {
        co_await scenes->LoadPopupAysnc(PopupType::PvPMatchmaking);
    }

    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    // The routine goes on however the attempt to reconnect ends; if the server still cannot be
    // reached, no opponent is found and the attack aborts below.
    if (online && !online->IsDedicatedServerConnected()) {
        co_await App::AttemptReconnect();
    }
    // An earlier attack's report that the server has not answered goes first: the request for a new opponent lets
    // every fight offered before it lapse, and the server would no longer count it.
    if (m_unansweredReport || m_sendingReport) {
        co_await SendUnansweredReport(false);
    }

    // The two parts are rounded one by one and then added: monsters at 1200 and cards at 300 give
    // 1500. The same sum goes to matchmaking and into the raid setup.
    const int attackerPower = ToInt(PowerLevel::CalculateForAttackers(m_selectedMonsters)) +
                              ToInt(PowerLevel::CalculateForSpellCards(m_selectedSpellCards));

    // Emptied before the search, so that a failed request leaves no opponent instead of one from
    // an earlier attack.
    m_currentOpponents = {};
    m_opponentIsBot = false;
    const auto energy = ManagerCollection::Get<EnergyManager>();
    // A bot fight needs the server too: the bot is added only if SetEnergy succeeds. The index
    // does not move here but in AdvanceIntroBot, so an attack aborted before the fight meets the
    // same bot again.
    if (HasBotsLeft()) {
        auto operation =
            m_eventService ? m_eventService->SetEnergy(eventID, energy ? energy->CooldownSeconds() : 0) : nullptr;
        if (operation) {
            co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
        }
        if (operation && operation->IsSuccessful()) {
            m_opponentIsBot = true;
            m_currentOpponents = {};
            m_currentOpponents.Matches.push_back(
                CreateLeaderboardEntryForBot(*(*m_botData)[m_introBotIndex], m_selectedMonsters));
            if (energy && operation->GetRequest()->ResponseData()) {
                energy->ParseEnergyRequest(JsonValue(*operation->GetRequest()->ResponseData()));
            }
            if (LeaderboardEventManager* tournaments = Tournaments()) {
                // KeepOutcome reads this flag back into the attack's report, so it has to be right
                // for each kind of opponent before the fight starts.
                tournaments->isNufBattle = true;
            }
        }
    } else {
        co_await MatchMakeNewOpponent(eventID, attackerPower);
        if (const auto later = Tournaments()) {
            later->isNufBattle = false;
        }
    }

    // Both ways of searching signal failure by an empty list. No dungeon has been replaced yet, so
    // Abort need not restore one.
    if (m_currentOpponents.Matches.empty()) {
        ZVKLog::Warning("Failed to get opponents");
        co_await Abort(false);
        co_return;
    }
    if (m_unansweredReport) {
        // Its fight has lapsed with this new offer, and the server would refuse it from now on.
        ZVKLog::Warning("The report of an earlier attack never reached the server, and is given up");
        m_unansweredReport.reset();
        QueueSave();
    }

    // Kept for the report, which KeepOutcome builds long after this parameter's last use here.
    m_eventId = eventID;
    ChangeState(State::SelectingOpponent);
    // The list is not empty at this point, so there is an index to pick; a bot is alone in its
    // list, which leaves only 0.
    const int picked = engine::GameRandom().Range(0, static_cast<int>(m_currentOpponents.Matches.size()));
    m_selectedOpponent = m_currentOpponents.Matches[picked];
    TouchUpUserData(*m_selectedOpponent);
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        // The opponent's dungeon replaces the player's in memory next; what is the player's must be on disk first.
        characters->SaveProfile();
    }

    // Shared with m_raidSetup and later with the raid. The location and the opponent's power are
    // still missing; LoadRemoteDungeonAndSelectRaidEnvironment writes them into this same object,
    // where KeepOutcome finds them.
    auto setup = std::make_shared<PvPRaidSetup>();
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto levels = ManagerCollection::Get<PlayerLevel>();
    setup->OpponentLevel = m_selectedOpponent->u->level;
    setup->AttackerLevel = levels ? levels->DetermineLevel() : 1;
    setup->NumberOfUnlockedRooms = rooms ? rooms->MaxGeneratorsPerGroup() : 0;
    setup->AttackerPowerLevel = attackerPower;
    setup->OpponentName = m_selectedOpponent->alias;
    setup->TimeLimit = DatabaseManager::PVPRaidValues().RaidTimeSeconds();
    setup->OpponentFaction = m_selectedOpponent->faction;
    m_raidSetup = setup;

    if (const auto matched = Tournaments()) {
        matched->OnPVPMatchUp();
    }
    ChangeState(State::GoingToOpponentDungeon);
    if (!LoadRemoteDungeonAndSelectRaidEnvironment(*m_selectedOpponent->u, *setup)) {
        ZVKLog::Error("Failed to load remote dungeon!");
        // The load may have failed halfway, with some managers already on the opponent's dungeon,
        // so everything is restored.
        co_await Abort(true);
        co_return;
    }
    // Bots keep the levels they were built with; only a real opponent's defenders are adjusted to
    // the player's tier.
    if (!m_opponentIsBot) {
        ModifyDefenderLevels(LeaderboardEventManagerUtilities::GetLocalPlayerCurrentTierID());
    }
    // A power of 0 or less means that there is nobody to fight, so the attack ends before the
    // matchup is shown.
    if (setup->OpponentPowerLevel <= 0) {
        ZVKLog::Error("Opponent had no raidable dungeons!");
        co_await Abort(true);
        co_return;
    }

    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* opponentSetup = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    if (opponentSetup) {
        // The defenders are inactive while the matchup is on screen and become active again before
        // the raid starts.
        opponentSetup->SetActive(false);
    }
    // The matchup may lie under a view that came by itself while the opponent was being found: the raid still waits
    // until the player has seen the matchup and gone on from it.
    if (PVPMatchmakingPopup* popup = scenes ? scenes->GetStackedPopup<PVPMatchmakingPopup>() : nullptr) {
        // Copied into the routine, so that it stays unchanged through the wait whatever happens to
        // the member.
        const LeaderboardEntry opponent = *m_selectedOpponent;
        popup->Populate(*setup, opponent, false);
        co_await popup->WaitForClose();
    }
    if (opponentSetup) {
        opponentSetup->SetActive(true);
        for (const auto& defender : opponentSetup->Defenders()) {
            // Runs for each defender after the setup is active again and before StartPvPRaid.
            defender->OnPvPSpawn();
        }
    }

    const auto raids = ManagerCollection::Get<RaidManager>();
    // Assigned before the end handler is added, because EndOfAttack compares the ended raid with
    // m_raid to know its own.
    m_raid = raids ? raids->StartPvPRaid(setup, m_selectedMonsters, m_selectedSpellCards) : nullptr;
    if (!m_raid) {
        ZVKLog::Error("Failed to start PVP raid!");
        co_await Abort(true);
        co_return;
    }
    // Added only once a raid exists, so the Abort above has no handler to remove. HandleRaidEnded
    // takes it off again.
    raids->OnRaidEnded.Add(this, &PVPAttackRaidManager::HandleRaidEnded);
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->JumpToRoom(-1);
    }
    ChangeState(State::Raiding);
}

// Ends an attack that never reached its fight. Pass true for restore once loading the opponent's
// dungeon has been tried, even if it failed. The fields are cleared before the state returns to
// Nothing, so listeners of that change find no leftover opponent.
engine::Routine PVPAttackRaidManager::Abort(bool restore) {
    if (restore) {
        RestoreLocalDungeon();
    }
    CloseMatchmakingAndShowHub();
    m_selectedMonsters.clear();
    m_selectedSpellCards.clear();
    m_selectedOpponent.reset();
    m_raidSetup.reset();
    m_eventId = 0;
    ChangeState(State::Nothing);
    // Makes this function a coroutine; it has no other co_ keyword, and without one it would have
    // to build and return a Routine itself.
    co_return;
}

// Fills m_currentOpponents and reports no error of its own: without a service, after a failed
// request or if no match is usable, the list is left empty.
engine::Routine PVPAttackRaidManager::MatchMakeNewOpponent(std::int64_t eventID, int attackerPowerLevel,
                                                           bool showPasses) {
    const auto energy = ManagerCollection::Get<EnergyManager>();
    const auto factions = FactionsManager::Instance();
    // Null stands for no faction when the faction manager is missing, and the request is made all
    // the same.
    const Faction own = factions ? factions->GetFaction() : Faction::Null;
    const Faction target = factions ? factions->GetRaidFaction() : Faction::Null;
    const auto standings = SchoolRankManager::Instance();
    const bool underdog = standings && standings->GetUnderdogState(own);
    const bool top = standings && standings->GetUppercatState(target);
    // The server matches by the strength that the attack shows, the attack power raised by the player's level.
    const auto levels = ManagerCollection::Get<PlayerLevel>();
    // A power the server is to find stays -1, which the level must not scale out of the range that it accepts.
    const int effectivePower =
        attackerPowerLevel < 0 ? -1 : attackerPowerLevel * (1 + (levels ? levels->AttackDamageMultiplier() : 0));
    m_currentOpponents = {};
    if (!m_eventService) {
        co_return;
    }
    // The power sent is raised by level: 1000 with a multiplier of 0.25 gives 1000 * 1.25 = 1250,
    // and without a PlayerLevel it stays 1000.
    auto operation =
        m_eventService->GetOpponents(eventID, energy ? energy->CooldownSeconds() : 0, static_cast<int>(own),
                                     static_cast<int>(target), false, underdog, top, effectivePower, showPasses);
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (!operation->IsSuccessful()) {
        co_return;
    }
    if (energy && operation->GetRequest()->ResponseData()) {
        // The reply to the request for opponents also carries energy data, which is passed on
        // before the matches are filtered.
        energy->ParseEnergyRequest(JsonValue(*operation->GetRequest()->ResponseData()));
    }
    // A reply without a list reads as an empty one, and the attack then ends for want of opponents.
    m_currentOpponents = operation->Data();
    auto& matches = m_currentOpponents.Matches;
    // Goes backwards so that erasing moves only entries already checked: taking out index 1 of 3
    // shifts index 2 down, and the loop goes on to 0.
    for (int i = static_cast<int>(matches.size()) - 1; i >= 0; --i) {
        if (!MassageUserData(matches[i], m_selectedMonsters)) {
            matches.erase(matches.begin() + i);
        }
    }
}

// Switches each manager over to the opponent's dungeon and fills in the location and power of
// pvpRaidState. On false, including after an exception, some managers may already have switched,
// so the caller has to call RestoreLocalDungeon.
bool PVPAttackRaidManager::LoadRemoteDungeonAndSelectRaidEnvironment(const AppServer::UserState& opponentUserState,
                                                                     PvPRaidSetup& pvpRaidState, bool isPvE) {
    try {
        const auto setups = ManagerCollection::Get<DefenseSetupManager>();
        const auto characters = ManagerCollection::Get<CharacterManager>();
        const auto artifacts = ManagerCollection::Get<ArtifactManager>();
        const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
        const auto dungeon = EnvironmentManager::Instance();
        // The event's dungeon has no relics, so it does without the relic manager; a player's dungeon does not.
        if (!setups || !characters || (!artifacts && !isPvE) || !rooms || !dungeon) {
            return false;
        }
        // Done before the loads, which start to replace the player's own data. All the managers
        // have been checked by now, so a missing one leaves the player's dungeon untouched.
        setups->ChangeActiveSetupType(DefenseSetupType::OpponentPvPDefense);
        characters->LoadRemoteDungeon(opponentUserState);
        DefenseSetup* opponent = setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense);
        if (!opponent) {
            return false;
        }
        opponent->LoadRemoteDungeon(opponentUserState);
        // The player's own relics stay out of the other dungeon either way.
        if (artifacts && !artifacts->LoadRemoteDungeon(opponentUserState) && !isPvE) {
            return false;
        }
        int location = opponentUserState.dloc;
        // A location of -1 means that none is given, so the one with the strongest defence is
        // taken.
        if (location == -1) {
            float best = 0;
            for (int candidate = 0; candidate < rooms->MaxGeneratorGroups(); ++candidate) {
                const float power = opponent->CalculatePowerLevelForLocation(candidate, Character::Side::Defense);
                // Powers of 0, 340 and 210 pick location 1. On a tie the lower index stays, and if
                // no power is above 0 the location remains -1.
                if (power > best) {
                    best = power;
                    location = candidate;
                }
            }
        }
        pvpRaidState.EnvironmentIndex = location;
        // Asks by the type of setup, so the opponent's dungeon must already be loaded into it.
        pvpRaidState.OpponentPowerLevel =
            ToInt(PowerLevel::CalculateForSetup(DefenseSetupType::OpponentPvPDefense, Character::Side::Defense));
        // Comes last, because it is given pvpRaidState with the location and power just set.
        const bool loaded = dungeon->LoadRemoteDungeon(opponentUserState, pvpRaidState, isPvE);
        // While the event's dungeon is the last one loaded, the view rebuilds locations that keep their index; an
        // attack's dungeon ends that.
        PVEEventRaidManager::storedIsPVE = isPvE;
        return loaded;
    } catch (const std::exception& exception) {
        // Turned into false, so that GoRaiding can abort and restore instead of being torn down by
        // the exception in mid-attack.
        ZVKLog::Exception(exception);
        CrashlyticsCustomExceptionLogging::Report("LoadRemoteDungeonException", exception);
        return false;
    }
}

// Puts the managers back on the player's own dungeon. Missing managers are passed over, so it can
// follow a load that got only part of the way. Anything that needs the opponent's defenders, such
// as KeepOutcome, has to run first.
void PVPAttackRaidManager::RestoreLocalDungeon(bool wasPvE) {
    try {
        if (const auto artifacts = ManagerCollection::Get<ArtifactManager>()) {
            artifacts->RestoreLocalDungeon();
        }
        if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
            characters->RestoreLocalDungeon();
        }
        if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
            if (DefenseSetup* opponent = setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense)) {
                // The opponent's setup is emptied before the player's own type becomes the active
                // one.
                opponent->UnloadRemoteDungeon();
            }
            setups->ChangeActiveSetupType(DefenseSetupType::OwnAuditDefense);
        }
        if (const auto dungeon = EnvironmentManager::Instance()) {
            // Restored last, when relics, characters and setups are the player's again.
            dungeon->RestoreLocalDungeon(wasPvE);
        }
    } catch (const std::exception& exception) {
        // Logged and not passed on, so that the callers still clear the attack and return the
        // state to Nothing.
        ZVKLog::Exception(exception);
        CrashlyticsCustomExceptionLogging::Report("RestoreLocalDungeonException", exception);
    }
}

// Takes the handler off first, so that one attack starts one EndOfAttack and the next attack can
// add it anew.
void PVPAttackRaidManager::HandleRaidEnded(Raid& raid) {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidEnded.Remove(this, &PVPAttackRaidManager::HandleRaidEnded);
    }
    // The pointer is used across several waits, so the raid must stay alive until EndOfAttack
    // hands it to CleanUpPvPRaid.
    m_endRoutine = StartRoutine(EndOfAttack(&raid));
}

// Closes an attack in one of three ways: a finished fight is shown and reported, a forfeit is
// dropped, and a raid that is not this manager's own only has the dungeon restored. All three meet
// at the clean-up below.
engine::Routine PVPAttackRaidManager::EndOfAttack(Raid* raid) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (raid == m_raid) {
        if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
            cards->ResetSpellEffects();
        }
        // The fight's outcome goes into the save before the pause that lets the player watch its end, so that a game
        // closed then still reports it when it is back. A forfeit during that pause still gives the fight up.
        const int introBotIndex = m_introBotIndex;
        const bool botsDone = m_isBotsDone;
        // Tells a fight that ran to its end from one ended by a forfeit. Only the first has
        // anything saved that a forfeit during the pause must take back.
        const bool fought = !m_forfeit;
        if (fought) {
            // Moves the bot index before the pause, along with the outcome: with an index of 1, a
            // game closed now comes back at 2.
            AdvanceIntroBot();
            KeepOutcome(*raid);
        }
        co_await engine::Seconds(2);
        // The hub is a section, and a section that finishes loading closes the popups over it: the results wait for it.
        if (scenes) {
            co_await scenes->LoadPopupAysnc(PopupType::PvPHub);
        }
        // The attack's controls would show through the hub where its bars stand, so they go with the hub's arrival.
        if (const auto ui = UserInterfaceManager::Instance(); ui && ui->GetPvPRaidUI()) {
            ui->GetPvPRaidUI()->GetNode().SetActive(false);
        }
        if (m_forfeit) {
            // The forfeit came during the pause, so what was kept above is undone: an index moved
            // from 1 to 2 returns to 1, the report is dropped, and Settled stops a restart from
            // granting anything.
            if (fought) {
                m_introBotIndex = introBotIndex;
                m_isBotsDone = botsDone;
                m_unansweredReport.reset();
                m_settlement = Settlement::Settled;
                QueueSave();
            }
            // A forfeit shows nothing, moves no bot, reports nothing and earns nothing.
            RestoreLocalDungeon();
            SubmitOwnDungeon();
            ShowOwnDungeonBars();
        } else {
            // Read again once the end has played, as the results show it and the report sends it.
            const PvPAttackResult result = KeepOutcome(*raid);
            // Waits for the popups and the sending of the report. The opponent's dungeon stays
            // loaded throughout and is replaced only afterwards.
            co_await ShowResultsAndReport(result);
            // The order matters: the dungeon has to be the player's again before its state is
            // submitted.
            RestoreLocalDungeon();
            SubmitOwnDungeon();
            ShowOwnDungeonBars();
        }
    } else {
        RestoreLocalDungeon();
    }
    if (raids && raid) {
        // The last use of the raid; neither the pointer nor m_raid may be followed after this.
        raids->CleanUpPvPRaid(*raid);
    }
    m_raid = nullptr;
    m_raidSetup.reset();
    m_eventId = 0;
    m_selectedMonsters.clear();
    m_selectedSpellCards.clear();
    m_selectedOpponent.reset();
    // Comes last, because from here on GoRaiding accepts a new attack, whose selections the lines
    // above would otherwise wipe.
    ChangeState(State::Nothing);
}

// Moves on to the next bot after a fight that was not forfeited. Once the index has reached the
// count it does nothing, so fights against real opponents after the last bot leave it alone.
void PVPAttackRaidManager::AdvanceIntroBot() {
    if (m_botData && m_introBotIndex < m_botData->Count()) {
        ++m_introBotIndex;
        // With 3 bots, the fight against index 2 raises it to 3 and sets the flag, which is stored
        // separately from the index.
        if (m_introBotIndex >= m_botData->Count()) {
            m_isBotsDone = true;
        }
        QueueSave();
    }
}

} // namespace vusk::game
