/*
 * Runs the game's raids with one audit object and one PvP raid object, both made in Initialise and
 * used again for each raid; m_currentRaid points at the one started last. UpdateTime moves a raid
 * from Starting to Raiding, advances projectiles, defenders and raids, and hands a raid that
 * reaches Completing to its ending. An audit ends in a routine that saves the result, waits and
 * starts the rewards flow, while a PvP raid ends at once and is cleaned up later by
 * CleanUpPvPRaid. Parties are borrowed from a pool at the start and go back at clean-up.
 */
#include "game/raids/RaidManager.h"

#include "base/Format.h"
#include "engine/Diagnostics.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

// Yields the raid at most once. The done mark is set before the raid is examined, so a raid that
// is inactive or in another state gives an empty walk, and a later call does not try it again.
bool RaidManager::SingleRaidEnumerator::MoveNext() {
    const bool first = !m_done;
    m_done = true;
    return first && IsActive(m_raid) && (!m_expectedState || m_raid->CurrentState() == *m_expectedState);
}

std::any RaidManager::SingleRaidEnumerator::UntypedCurrent() const {
    engine::LogWarning("Accessed PredicateEnumerator using the IEnumerator interface!");
    return m_raid;
}

RaidManager::SingleRaidEnumerator::Iterator RaidManager::SingleRaidEnumerator::begin() const {
    // Walks a copy that starts from the beginning, so a loop over the enumerator neither depends
    // on how far it has been advanced nor moves it.
    SingleRaidEnumerator walk = *this;
    walk.Reset();
    return Iterator(walk.MoveNext() ? walk.Current() : nullptr);
}

void RaidManager::Describe(engine::Type<RaidManager>& type) {
    type.Field("roomsRequiredForRaid", &RaidManager::m_roomsRequiredForRaid)
        .Field("attackerTemplate", &RaidManager::m_attackerTemplate)
        .Field("defenderTemplate", &RaidManager::m_defenderTemplate)
        .Field("trapTemplate", &RaidManager::m_trapTemplate);
}

void RaidManager::Initialise() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &RaidManager::OnPrestige);
    }
    // A reward manager already on the node is kept, and one is added only when there is none.
    m_rewards = GetNode().GetComponent<RaidRewardManager>();
    if (!m_rewards) {
        m_rewards = &GetNode().AddComponent<RaidRewardManager>();
    }
    m_rewards->Initialise(*this);
    m_audit = std::make_unique<Audit>();
    m_pvpRaid = std::make_unique<PVPRaid>();
}

void RaidManager::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Remove(this, &RaidManager::OnPrestige);
    }
}

// Only the two win counts are written here; a raid in progress is not.
void RaidManager::SaveProfile() {
    Vorlan::KeyValueStorage::SetValue(PVP_WON_KEY, m_pvpRaidsWon);
    Vorlan::KeyValueStorage::SetValue(AUDITS_WON_KEY, m_auditsWon);
}

void RaidManager::LoadProfile() {
    m_pvpRaidsWon = Vorlan::KeyValueStorage::GetValue<int>(PVP_WON_KEY, 0);
    m_auditsWon = Vorlan::KeyValueStorage::GetValue<int>(AUDITS_WON_KEY, 0);
}

std::shared_ptr<RaidingParty> RaidManager::TakeParty() {
    if (m_partyPool.empty()) {
        return std::make_shared<RaidingParty>();
    }
    // A pooled party was cleaned up when it came back through ReturnParty, so it is handed out as
    // it is.
    auto party = std::move(m_partyPool.back());
    m_partyPool.pop_back();
    return party;
}

void RaidManager::ReturnParty(std::shared_ptr<RaidingParty> party) {
    if (!party) {
        return;
    }
    // Cleaned before the size check, so a party that finds the pool full also lets go of its
    // contents before it is dropped.
    party->CleanUp();
    if (static_cast<int>(m_partyPool.size()) < MAX_RAIDING_PARTIES) {
        m_partyPool.push_back(std::move(party));
    }
}

bool RaidManager::StartAuditAtEnvironment(std::shared_ptr<const RaidDefinition> definition, int levelOffset,
                                          CurrencyGeneratorGroup& environment) {
    if (!m_audit) {
        return false;
    }
    m_audit->Begin(std::move(definition), levelOffset, TakeParty(), environment);
    // Set before the event is raised, so that listeners who ask for the raid in this location
    // already find it.
    m_currentRaid = m_audit.get();
    OnRaidStarted.Raise(*m_audit);
    return true;
}

Raid* RaidManager::StartPvPRaid(std::shared_ptr<PvPRaidSetup> setup,
                                const std::vector<std::shared_ptr<Character>>& raiders,
                                std::vector<std::shared_ptr<SpellCard>> spellCards) {
    if (!m_pvpRaid || !setup) {
        return nullptr;
    }
    // An audit under way is ended and cleaned up first, so its party is back in the pool before
    // TakeParty below asks for one. Passing false leaves its win condition as it was.
    PostponeActiveRaids(false);
    // The setup is read before it is moved into Begin; afterwards the local pointer is empty.
    engine::LogInfo(Format("Started PVP raid in environment index {0}", setup->EnvironmentIndex));
    m_pvpRaid->Begin(raiders, std::move(spellCards), TakeParty(), std::move(setup));
    m_currentRaid = m_pvpRaid.get();
    OnRaidStarted.Raise(*m_pvpRaid);
    return m_pvpRaid.get();
}

void RaidManager::UpdateTime(double deltaTime) {
    // The change to Raiding takes up a whole update and its time is not passed on, so the raid
    // first moves at the next one. It comes before the pause check, so a raid leaves Starting even
    // while the game is paused.
    if (m_currentRaid && m_currentRaid->CurrentState() == Raid::State::Starting) {
        m_currentRaid->SetCurrentState(Raid::State::Raiding);
        return;
    }
    if (RaidShouldPause()) {
        return;
    }
    // Projectiles move before the defenders act, so one spawned in UpdateDefenders first moves at
    // the next update.
    m_defenderProjectiles.Update(deltaTime);
    UpdateDefenders(deltaTime);
    if (m_audit && m_audit->IsActive()) {
        m_audit->Update(deltaTime);
        // The state is read after Update, which may itself have brought the audit to Completing.
        // The rooms are adjusted only while it still raids, since the ending switches them all
        // back on.
        if (m_audit->CurrentState() == Raid::State::Completing) {
            EndAudit(*m_audit);
        } else if (m_audit->CurrentState() == Raid::State::Raiding) {
            SetRoomsActive(*m_audit, m_audit->RoomIndexReached());
        }
    }
    if (m_pvpRaid && m_pvpRaid->IsActive()) {
        m_pvpRaid->Update(deltaTime);
        if (m_pvpRaid->CurrentState() == Raid::State::Completing) {
            EndRaid(*m_pvpRaid);
        }
    }
}

void RaidManager::UpdateDefenders(double deltaTime) {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    for (const auto& defender : m_defenderWalk.Of(setup->Defenders())) {
        defender->RaidUpdate(deltaTime);
        // The queue is emptied in one go, so several projectiles queued during one step all leave
        // in the same update.
        while (defender->HasProjectilesQueued()) {
            m_defenderProjectiles.Spawn(defender, defender->DequeueProjectile().lock());
        }
    }
}

// Rooms up to and including the given index are switched off and those beyond it on: 2 switches
// off rooms 0, 1 and 2 and leaves 3 on. RaidEnded passes -1, which switches every room on.
void RaidManager::SetRoomsActive(const Raid& raid, int lastInactiveRoom) {
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    const CurrencyGeneratorGroup* location =
        economy ? economy->GetCurrencyGeneratorGroup(raid.EnvironmentIndex()) : nullptr;
    if (!location) {
        return;
    }
    for (const auto& room : location->Generators()) {
        room->SetActive(room->Index() > lastInactiveRoom);
    }
}

void RaidManager::EndAudit(Audit& audit) {
    if (audit.CurrentState() == Raid::State::Complete) {
        return;
    }
    // The handle is kept so that PostponeActiveRaids and OnPrestige can stop the ending while it
    // waits.
    m_auditEnd = StartRoutine(AuditEndRoutine());
}

// Ends an audit over many frames: it marks the audit complete, waits for a clear screen, announces
// and saves the result, holds the input for RESULTS_DELAY and then hands over to the rewards.
engine::Routine RaidManager::AuditEndRoutine() {
    Audit* audit = m_audit.get();
    if (!audit) {
        CrashlyticsCustomExceptionLogging::Report("NullReferenceException", "Missing Raid reference");
        co_return;
    }
    if (!audit->Environment()) {
        co_return;
    }
    // Marked before the first wait. Were the audit still Completing, the next UpdateTime would
    // start a second ending.
    audit->SetCurrentState(Raid::State::Complete);
    // Waits until no popup or section is open, so the results do not come up behind one. Without a
    // scene manager there is nothing to wait for.
    co_await engine::Until([] {
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        return !scenes || scenes->CurrentPopupOrSectionType() == PopupType::None;
    });
    // Asked again because the wait can last many frames, in which the audit may have lost its
    // location.
    if (!audit->Environment()) {
        co_return;
    }
    const auto input = ManagerCollection::Get<InputManager>();
    if (!input) {
        CrashlyticsCustomExceptionLogging::Report("NullReferenceException", "Missing InputManager reference");
    }
    if (!m_rewards) {
        CrashlyticsCustomExceptionLogging::Report("NullReferenceException", "Missing RewardsManager reference");
    }
    if (input) {
        input->DisableSystem(InputBlockFlags::RaidResults);
    }
    if (m_rewards) {
        m_rewards->AddCompletedAudit(*audit);
    }
    OnAuditEnded.Raise(*audit);
    // A defeated audit is a win for the player. The count rises before RaidEnded and the save, so
    // listeners and the stored profile both get the new number.
    if (audit->IsDefeated()) {
        ++m_auditsWon;
    }
    RaidEnded(*audit);
    // The won chest is already stored as owed. The raised wave and the count of won audits must reach the disk with
    // it: a game that stopped in between would pay the chest at its next start and then send the same wave again.
    if (const auto profile = Profile::Instance()) {
        profile->ProcessSaveQueueNow(false, false);
    }
    co_await engine::Seconds(RESULTS_DELAY);
    // Fetched anew after the delay, as the pointer from before the wait need not still be there.
    if (const auto unblock = ManagerCollection::Get<InputManager>()) {
        unblock->EnableSystem(InputBlockFlags::RaidResults);
    }
    OnRaidAllRaidsFinished.Raise();
    // Without a reward manager no chest flow would ever finish, so the flow is closed at once and
    // the audit still gets cleaned up.
    if (m_rewards) {
        m_rewards->StartRewardsFlow();
    } else {
        EndRewardsFlow();
    }
}

void RaidManager::EndRaid(PVPRaid& raid) {
    if (raid.CurrentState() != Raid::State::Complete) {
        EndPvPRaid(raid);
    }
}

void RaidManager::EndPvPRaid(Raid& raid) {
    raid.SetCurrentState(Raid::State::Complete);
    const auto energy = ManagerCollection::Get<EnergyManager>();
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    // The attacks of an event run count towards the event, not towards the prestige.
    if (raid.IsVictorious() && energy && energy->CanEarnMoreKeys() && !(events && events->HasRun())) {
        // The count also needs the energy manager: without it, or once no more keys can be earned,
        // a victory adds nothing.
        ++m_pvpRaidsWon;
    }
    if (&raid != m_pvpRaid.get()) {
        engine::LogError("Non-current pvp raid ended");
    }
    // The raid is not cleaned up here. It stays Complete and keeps its party for whatever still
    // reads the result, until CleanUpPvPRaid is called.
    RaidEnded(raid);
    OnRaidAllRaidsFinished.Raise();
}

// The part of the ending that audits and PvP raids share. It must run before the raid is cleaned
// up, since the rooms, the listeners and the missions all still read the raid. The save is only
// queued here; AuditEndRoutine forces it through itself.
void RaidManager::RaidEnded(Raid& raid) {
    SetRoomsActive(raid, -1);
    OnRaidEnded.Raise(raid);
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->OnRaidFinished(raid);
    }
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void RaidManager::CleanUpRaid(Raid& raid) {
    // Listeners hear of the clean-up while the raid still has its contents and its party; only
    // then is it emptied and the party given back.
    OnRaidCleanUp.Raise(raid);
    raid.CleanUp();
    ReturnParty(raid.ReleaseParty());
}

void RaidManager::CleanUpPvPRaid(Raid& raid) {
    // Clearing the current raid first means that EndRewardsFlow below finds no audit to clean up
    // and only announces that the rewards are claimed.
    if (&raid == m_currentRaid) {
        m_currentRaid = nullptr;
    } else {
        engine::LogError("Non-current pvp raid cleaned up");
    }
    CleanUpRaid(raid);
    EndRewardsFlow();
}

void RaidManager::EndRewardsFlow() {
    // Called after PvP raids as well, so the audit is cleaned up only when it is the current raid
    // and has completed. The event is raised either way.
    if (m_audit && m_currentRaid == m_audit.get() && m_audit->CurrentState() == Raid::State::Complete) {
        CleanUpRaid(*m_audit);
    }
    OnRewardsClaimed.Raise();
}

void RaidManager::PostponeActiveRaids(bool isDueToScheduleConflict) {
    // Ending an attack's raid here as well would end it twice: a second count for the missions, and its party taken
    // back while its results and report still go on.
    if (!IsAuditRunning()) {
        return;
    }
    Raid& raid = *m_currentRaid;
    // A routine that was ending the raid must not end it a second time.
    m_auditEnd.Stop();
    // Set before RaidEnded, so that its listeners and the missions see the conflict as the
    // outcome. An audit that ends this way starts no rewards flow and does not add to the audits
    // won.
    if (isDueToScheduleConflict) {
        raid.SetWinCondition(Raid::WinState::Conflict);
    }
    RaidEnded(raid);
    CleanUpRaid(raid);
}

void RaidManager::OnPrestige() {
    // The audit is dropped without RaidEnded, so no end is announced and the missions do not count
    // it. The party still goes back to the pool, and both win counts start again from zero.
    if (m_audit && m_audit->IsActive()) {
        m_auditEnd.Stop();
        m_audit->CleanUp();
        ReturnParty(m_audit->ReleaseParty());
    }
    m_pvpRaidsWon = 0;
    m_auditsWon = 0;
}

// Fails unless the PvP raid is in progress with a party. A raider spawned while the raid skips
// empty rooms has to be told so itself, as the setting is kept for each raider.
bool RaidManager::SpawnPvPRaider(const Character* character) {
    if (!m_pvpRaid || !m_pvpRaid->IsRaiding() || !m_pvpRaid->Party()) {
        return false;
    }
    const auto raider = m_pvpRaid->Party()->Spawn(character);
    if (raider && m_pvpRaid->DoSkipEmptyRooms()) {
        raider->SetSkipEmptyRooms(true);
    }
    return raider != nullptr;
}

bool RaidManager::SpawnNextPvPRaider() {
    if (!m_pvpRaid || !m_pvpRaid->IsRaiding() || !m_pvpRaid->Party()) {
        return false;
    }
    // Counted before the spawn, which takes one from the queue. The result tells whether more are
    // waiting: with two queued it is true, with one it is false although a raider did come in.
    const int queued = m_pvpRaid->Party()->SpawnQueueCount();
    const auto raider = m_pvpRaid->Party()->SpawnNext();
    if (const auto voices = CharacterSoundManager::Instance(); voices && raider) {
        voices->PlayPokeSound(raider.get());
    }
    return raider && queued > 1;
}

void RaidManager::SkipTimer() {
    if (m_pvpRaid) {
        m_pvpRaid->SkipTimer();
    }
}

Raid* RaidManager::GetRaidInEnvironment(int environmentIndex) const {
    // IsInRaid is asked first because there may be no current raid to take the location from.
    return IsInRaid() && m_currentRaid->EnvironmentIndex() == environmentIndex ? m_currentRaid : nullptr;
}

Raid::State RaidManager::GetRaidInEnvironmentStatus(int environmentIndex) const {
    const Raid* raid = GetRaidInEnvironment(environmentIndex);
    return raid ? raid->CurrentState() : Raid::State::Inactive;
}

RaidManager::RaidersInRoomEnumerator RaidManager::RaidersInRoom(int environmentIndex, int roomIndex) const {
    // Without a raid or a party the walk runs over this empty list, so callers need no check of
    // their own.
    static const std::vector<std::shared_ptr<Raider>> nobody;
    const Raid* raid = GetRaidInEnvironment(environmentIndex);
    const auto party = raid ? raid->Party() : nullptr;
    return {party ? party->AliveRaiders() : nobody, InRoom{roomIndex}};
}

bool RaidManager::RaidShouldPause() const {
    if (m_isPaused) {
        return true;
    }
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        return false;
    }
    // The first group of popups holds the raids for as long as it is open. The two below hold them
    // only while an advert plays, and under any other popup the raids go on.
    switch (scenes->CurrentPopupOrSectionType()) {
    case PopupType::CloudConflict:
    case PopupType::SocialShare:
    case PopupType::DefenderSelect:
    case PopupType::CollectableInfo:
    case PopupType::PvPBattlePause:
    case PopupType::PvPMatchmaking:
    case PopupType::LimitedTimeOffer:
    case PopupType::LimitedTimeEvent: return true;
    case PopupType::SuperCharger:
    case PopupType::CourierIVI: {
        const auto adverts = ManagerCollection::Get<AdvertisingManager>();
        return adverts && adverts->IsPlaying();
    }
    default: return false;
    }
}

bool RaidManager::IsValidRaidEnvironment(int environmentIndex) const {
    // While an audit is active no location is valid, whichever index is asked for.
    if (m_audit && m_audit->IsActive()) {
        return false;
    }
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    const CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(environmentIndex) : nullptr;
    return location && location->IsPurchased() && location->CountUnlockedGenerators() >= m_roomsRequiredForRaid;
}

bool RaidManager::IsEnoughRoomsUnlockedForRaidsAnywhere() const {
    const auto economy = ManagerCollection::Get<CurrencyGeneratorManager>();
    // Looks at location 0 alone and, unlike IsValidRaidEnvironment, asks neither whether it is
    // purchased nor whether an audit is active.
    const CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(0) : nullptr;
    return location && location->CountUnlockedGenerators() >= m_roomsRequiredForRaid;
}

void RaidManager::ClearOngoingEffect(std::uint64_t id) {
    for (Raid* raid : ActiveRaids()) {
        const auto party = raid->Party();
        if (!party) {
            continue;
        }
        // Walks a copy, because a raider that leaves the list while its effect is cleared would
        // otherwise invalidate the loop. The dead are copied only after the living are done.
        for (const auto& raider : std::vector(party->AliveRaiders())) {
            raider->ClearOngoingEffect(id);
        }
        for (const auto& raider : std::vector(party->DeadRaiders())) {
            raider->ClearOngoingEffect(id);
        }
    }
}

} // namespace vusk::game
