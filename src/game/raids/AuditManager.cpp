/*
 * Schedules the computer's raids on the player's locations. StartNewAuditTimer draws a location
 * and sets the countdown to that raid's delay, UpdateTime runs it down, and StartAudit hands the
 * raid to RaidManager. Each location has its own raid index, which moves on when the raiders are
 * beaten and returns to 0 on prestige. A value of -1 in m_secondsRemaining stands for no
 * countdown, and purchases, clean-ups, saves and the opening of the raid area then start a new
 * one. LoadData has to size the index list before LoadProfile fills it.
 */
#include "game/raids/AuditManager.h"

#include "base/Format.h"
#include "base/Random.h"
#include "engine/Diagnostics.h"
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/PowerLevel.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidTablesCheck.h"
#include "game/raids/visuals/CharacterRigCheck.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <array>
#include <cmath>

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

engine::Ref<CurrencyGeneratorManager> Economy() {
    return ManagerCollection::Get<CurrencyGeneratorManager>();
}

} // namespace

void AuditManager::Describe(engine::Type<AuditManager>& type) {
    type.Field("roomsRequiredForAudit", &AuditManager::m_roomsRequiredForAudit);
}

// Listens to the managers whose events move the schedule. One that is missing at this moment is
// passed over and not tried again, so they have to be registered before this runs.
void AuditManager::Initialise() {
    m_chests = RaidChests();
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Add(this, &AuditManager::OnPrestige);
    }
    if (const auto economy = Economy()) {
        economy->OnGeneratorPurchased.Add(this, &AuditManager::OnCurrencyGeneratorPurchase);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Add(this, &AuditManager::OnGameAreaUpdated);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnAuditEnded.Add(this, &AuditManager::HandleAuditEnded);
        raids->OnRaidCleanUp.Add(this, &AuditManager::HandleRaidCleanUp);
    }
}

// Mirrors Initialise: each handler added there is taken back here, because the events were given
// this object. A new Add needs its Remove in this method.
void AuditManager::Shutdown() {
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeDataPass.Remove(this, &AuditManager::OnPrestige);
    }
    if (const auto economy = Economy()) {
        economy->OnGeneratorPurchased.Remove(this, &AuditManager::OnCurrencyGeneratorPurchase);
    }
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->OnGameAreaUpdated.Remove(this, &AuditManager::OnGameAreaUpdated);
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnAuditEnded.Remove(this, &AuditManager::HandleAuditEnded);
        raids->OnRaidCleanUp.Remove(this, &AuditManager::HandleRaidCleanUp);
    }
}

void AuditManager::LoadData(IDataLoader& loader) {
    m_raidDatabase = loader.Load<RaidDatabase>("Data/RaidDatabase");
    m_offsetDatabase = loader.Load<RaidStatOffsetDatabase>("Data/RaidStatOffsetDatabase");
    m_raidValues = loader.Load<RaidValues>("Data/RaidValuesDatabase");
    m_timerDatabase = loader.Load<class RaidTimerDatabase>("Data/RaidTimerDatabase");
    const auto economy = Economy();
    const int slots = economy ? economy->MaxGeneratorGroups() : 0;
    // One entry per location slot. Both lists need the same length, as StartNewAuditTimer may
    // write every slot into the scratch list. Without the economy both are empty and no location
    // can be drawn.
    m_raidIndices.assign(slots, 0);
    m_scratch.assign(slots, 0);
    // The database is transposed by these names: the NUF set first, then the identifier of each
    // location.
    std::vector<std::string> names{std::string(NUF_RAID_ENVIRONMENT_ID)};
    if (const auto* locations = economy ? economy->GetCurrencyGeneratorGroupDatabase() : nullptr) {
        for (const auto& location : *locations) {
            names.push_back(location->ID());
        }
    }
    if (m_raidDatabase) {
        m_raidDatabase->TransposeData(&names);
    }
    StartNewAuditTimer();
}

bool AuditManager::IsRaidAreaAvailable() const {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(GameAreas::PvERaids).IsAvailable();
}

bool AuditManager::IsAnyRaidActive() const {
    const auto raids = ManagerCollection::Get<RaidManager>();
    return raids && raids->IsInRaid();
}

// Picks the next location at random among those that qualify and sets the countdown to the delay
// of its current raid. If the area is closed, a raid is running or no location qualifies, the
// schedule stays as it was, and UpdateTime tries again for as long as there is no countdown.
void AuditManager::StartNewAuditTimer() {
    if (!IsRaidAreaAvailable()) {
        return;
    }
    if (!m_raidDatabase) {
        engine::LogWarning("Raid DB not loaded: can't set raid timer.");
        return;
    }
    if (IsAnyRaidActive()) {
        return;
    }
    int count = 0;
    for (int slot = 0; slot < static_cast<int>(m_raidIndices.size()); ++slot) {
        // A negative raid index keeps a location out of the draw.
        if (m_raidIndices[slot] >= 0 && IsValidRaidEnvironment(slot)) {
            // Packs the slots that qualify at the front: if only 1 and 3 of four slots do, the
            // list starts with 1, 3 and count is 2. What lies behind that is left over from
            // earlier draws and must not be read.
            m_scratch[count++] = slot;
        }
    }
    if (count == 0) {
        return;
    }
    // A Fisher-Yates shuffle of the first count entries, of which the first becomes the next
    // location.
    for (int i = 0; i < count; ++i) {
        std::swap(m_scratch[i], m_scratch[engine::GameRandom().Range(i, count)]);
    }
    m_nextEnvironmentIndex = m_scratch[0];
    const int raidIndex = m_raidIndices[m_nextEnvironmentIndex];
    if (const auto definition = FindRaidDefinition(*m_raidDatabase, m_nextEnvironmentIndex, raidIndex)) {
        // The countdown is set before the event is raised, so listeners can read the new time.
        m_secondsRemaining = definition->DelaySeconds();
        OnRaidTimerStarted.Raise();
    } else {
        engine::LogError(Format("Could not find raid definition. No raid will start. EnvIndex: {0}, RaidIndex: {1}",
                                m_nextEnvironmentIndex, raidIndex));
    }
}

// For events that may come at any time: a countdown that is already running keeps its location and
// its remaining seconds.
void AuditManager::StartNewAuditTimerIfStopped() {
    if (!HasCountdown()) {
        StartNewAuditTimer();
    }
}

// A location can be raided once it is purchased and has enough unlocked rooms. While a raid is
// running the answer is false for every location.
bool AuditManager::IsValidRaidEnvironment(int environmentIndex) const {
    if (IsAnyRaidActive()) {
        return false;
    }
    const auto economy = Economy();
    const CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(environmentIndex) : nullptr;
    return location && location->IsPurchased() && location->CountUnlockedGenerators() >= m_roomsRequiredForAudit;
}

// Looks at the location with index 0 alone, and does not ask whether it is purchased.
bool AuditManager::AreEnoughRoomsUnlockedForAuditsAnywhere() const {
    const auto economy = Economy();
    const CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(0) : nullptr;
    return location && location->CountUnlockedGenerators() >= m_roomsRequiredForAudit;
}

// Decides what the countdown may do at this moment. The order of the checks counts: loading and
// the choice of defenders pause it before anything else is asked, and a PvP raid or defence setup
// comes before the tutorial, so a tutorial step during one of those lets the time run without
// starting a raid.
AuditManager::RaidTimerActivity AuditManager::DetermineRaidTimerActivity() const {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const PopupType popup = scenes ? scenes->CurrentPopupOrSectionType() : PopupType::None;
    if ((scenes && scenes->IsLoadInProgress()) || popup == PopupType::DefenderSelect) {
        return RaidTimerActivity::Pause;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto characters = ManagerCollection::Get<CharacterManager>();
    if ((raids && raids->IsPvP()) || (characters && characters->InPvPDefenseSetup())) {
        return RaidTimerActivity::CountdownButDontComplete;
    }
    if (const auto tutorial = ManagerCollection::Get<TutorialManager>(); tutorial && tutorial->IsTutorialActive()) {
        return RaidTimerActivity::Pause;
    }
    switch (popup) {
    case PopupType::None:
    case PopupType::MonsterManagement:
    case PopupType::Mission:
    // These are the views in which a raid may actually begin.
    case PopupType::ExitConfirmation: return RaidTimerActivity::Countdown;
    case PopupType::Prestige:
    case PopupType::Store:
    case PopupType::Settings:
    case PopupType::CloudConflict:
    case PopupType::SocialShare:
    case PopupType::PlayServices:
    case PopupType::LanguageSelection:
    case PopupType::NotEnoughGems:
    case PopupType::NotEnoughGold:
    case PopupType::ThankYou:
    case PopupType::LimitedTimeOffer:
    case PopupType::RateGame:
    case PopupType::EnableNotifications: return RaidTimerActivity::Pause;
    // A popup that is not listed above lets the time run down to the boot delay but holds the raid
    // back. A new popup type gets this behaviour unless it is added to one of the groups.
    default: return RaidTimerActivity::CountdownButDontComplete;
    }
}

// The least time that is left before a raid while it is being held back; 1 second if the table is
// not loaded.
float AuditManager::GetMinSecondsRemainingBeforeNextAuditOnUnpaused() const {
    return m_raidValues ? m_raidValues->RaidBootDelay() : 1.0F;
}

// Takes time off down to a floor that depends on the activity, and returns true when a raid is
// due. With a boot delay of 10, 12 seconds left and 5 passed, CountdownButDontComplete gives 7,
// which is raised to 10, and returns false. The same activity also lifts a countdown that already
// stood at 4 back to 10.
bool AuditManager::AddTimeToTimer(double seconds, RaidTimerActivity activity) {
    double floor = 0;
    switch (activity) {
    // The floor is the present value, so whatever is taken off below is put straight back.
    case RaidTimerActivity::Pause: floor = m_secondsRemaining; break;
    case RaidTimerActivity::Countdown: floor = 0; break;
    case RaidTimerActivity::CountdownButDontComplete: floor = GetMinSecondsRemainingBeforeNextAuditOnUnpaused(); break;
    }
    if (m_secondsRemaining >= floor) {
        m_secondsRemaining -= seconds;
    }
    // The test is strict: a countdown that lands exactly on 0 is not due until the next call takes
    // it below.
    if (m_secondsRemaining < floor) {
        m_secondsRemaining = floor;
        return activity == RaidTimerActivity::Countdown;
    }
    return false;
}

void AuditManager::UpdateTime(double deltaTime) {
    if (!HasCountdown()) {
        StartNewAuditTimer();
    }
    // The test for a negative value matters: without it, CountdownButDontComplete would lift the
    // -1 of a stopped timer to the boot delay and so create a countdown. If StartAudit fails, the
    // timer stays at 0 and the next update that may count down tries again.
    if (m_secondsRemaining >= 0 && AddTimeToTimer(deltaTime, DetermineRaidTimerActivity())) {
        StartAudit();
    }
}

// Takes off any amount of time without starting a raid: 3600 seconds off a countdown of 600 leaves
// the boot delay, and UpdateTime runs down the rest.
void AuditManager::AddTimeWithBootFloor(double seconds) {
    const double floor = GetMinSecondsRemainingBeforeNextAuditOnUnpaused();
    if (m_secondsRemaining >= floor) {
        m_secondsRemaining -= seconds;
    }
    if (m_secondsRemaining < floor) {
        m_secondsRemaining = floor;
    }
}

void AuditManager::AddTime(double deltaTime) {
    AddTimeWithBootFloor(deltaTime);
}

void AuditManager::AddTimeButDontComplete(double deltaTime) {
    AddTimeWithBootFloor(deltaTime);
}

bool AuditManager::StartAudit() {
    if (IsAnyRaidActive()) {
        return false;
    }
    bool started = false;
    // A forced location goes first. If its raid can't start, the forced index is kept for a later
    // attempt and the drawn location gets its turn now.
    if (m_forcedEnvironmentIndex >= 0 && StartAuditAtEnvironment(m_forcedEnvironmentIndex)) {
        m_forcedEnvironmentIndex = -1;
        started = true;
    }
    if (!started && m_nextEnvironmentIndex >= 0 && StartAuditAtEnvironment(m_nextEnvironmentIndex)) {
        m_nextEnvironmentIndex = -1;
        started = true;
    }
    if (started) {
        // Stops the countdown for the length of the raid. After a failed start it is left alone,
        // so that UpdateTime can try again.
        m_secondsRemaining = -1;
    }
    return started;
}

// Accepts a plain location index or one raised by the NUF offset. NextAuditDefinition sorts out
// which it is and logs why a raid can't be found.
bool AuditManager::StartAuditAtEnvironment(int selectedEnvironmentIndex) {
    if (IsAnyRaidActive()) {
        engine::LogWarning("Raid already started!");
        return false;
    }
    const NextAuditInfo next = NextAuditDefinition(selectedEnvironmentIndex);
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!next.IsValid() || !raids) {
        return false;
    }
    return raids->StartAuditAtEnvironment(next.Definition, GetRaidLeveloffset(), *next.Environment);
}

// Turns an environment index into the raid to start there; -1 asks for the drawn location. An
// index of the NUF offset plus 2 means location 2 with the NUF set's raids and m_nufRaidIndex,
// while a plain 2 means location 2 with its own raids and index. Failure gives an empty result.
// The location in the result is borrowed from the economy.
AuditManager::NextAuditInfo AuditManager::NextAuditDefinition(int raidEnvironment) const {
    if (raidEnvironment == -1) {
        raidEnvironment = m_nextEnvironmentIndex;
    }
    if (raidEnvironment < 0) {
        return {};
    }
    const bool nuf = raidEnvironment >= NUF_RAID_ENVIRONMENT_INDEX_OFFSET;
    const int locationIndex = nuf ? raidEnvironment - NUF_RAID_ENVIRONMENT_INDEX_OFFSET : raidEnvironment;
    const auto economy = Economy();
    CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(locationIndex) : nullptr;
    if (!location || !location->Definition()) {
        engine::LogWarning(Format("Environment index selected for raid is out of range: {0}!", locationIndex));
        return {};
    }
    if (!m_raidDatabase) {
        engine::LogWarning("Raid data not loaded.");
        return {};
    }
    if (!IsRaidAreaAvailable()) {
        engine::LogWarning("PvE Raids are disabled!");
        return {};
    }
    const std::string id = nuf ? std::string(NUF_RAID_ENVIRONMENT_ID) : location->Definition()->ID();
    const int raidIndex = nuf ? m_nufRaidIndex : RaidIndexOf(locationIndex);
    auto definition = m_raidDatabase->FindRaidDefinition(id, raidIndex);
    if (!definition) {
        engine::LogError(
            Format("No raid definition found for raid index {0}, in environment {1}", raidIndex, locationIndex));
        return {};
    }
    return {std::move(definition), location, raidIndex};
}

// Tells whether a result got from NextAuditDefinition earlier still fits the schedule. It compares
// the location and the raid index, so it turns false once another location is drawn or the index
// moves on.
bool AuditManager::IsNextAudit(const NextAuditInfo& expectedNextRaid) const {
    if (!expectedNextRaid.Definition || !expectedNextRaid.Environment) {
        return false;
    }
    const bool nuf = m_nextEnvironmentIndex >= NUF_RAID_ENVIRONMENT_INDEX_OFFSET;
    const int n = nuf ? m_nextEnvironmentIndex - NUF_RAID_ENVIRONMENT_INDEX_OFFSET : m_nextEnvironmentIndex;
    if (expectedNextRaid.Environment->Index() != n) {
        return false;
    }
    return expectedNextRaid.RaidIndex == (nuf ? m_nufRaidIndex : RaidIndexOf(n));
}

// An index outside the list counts as raid 0, like a location that has not advanced yet.
int AuditManager::RaidIndexOf(int environmentIndex) const {
    return environmentIndex >= 0 && environmentIndex < static_cast<int>(m_raidIndices.size())
               ? m_raidIndices[environmentIndex]
               : 0;
}

// The levels added to the raiders: an amount that depends on the power of the player's defence,
// plus a share of the raids won since the last prestige. An amount of 3, a multiplier of 0.5 and 5
// wins give 3 + floor(2.5) = 5. Without a matching row the raid still starts, with no levels
// added.
int AuditManager::GetRaidLeveloffset() const {
    const float powerLevel = PowerLevel::CalculateForSetup(DefenseSetupType::OwnAuditDefense, Character::Side::Defense);
    const auto row = m_offsetDatabase ? m_offsetDatabase->GetOffsetForPowerLevel(powerLevel) : nullptr;
    if (!row) {
        engine::LogError("No raid stat offset definition");
        return 0;
    }
    const auto raids = ManagerCollection::Get<RaidManager>();
    const int won = raids ? raids->TotalRaidsWonThisPrestige() : 0;
    return row->RaidAttackerLevelIncrease() +
           static_cast<int>(std::floor(m_offsetDatabase->RaidAttackerLevelMultiplier() * static_cast<float>(won)));
}

// Takes a plain location index; one raised by the NUF offset is for NextAuditDefinition to
// resolve.
std::shared_ptr<const RaidDefinition> AuditManager::FindRaidDefinition(const RaidDatabase& raidDatabase,
                                                                       int environmentIndex, int raidIndex) const {
    const auto economy = Economy();
    const CurrencyGeneratorGroup* location = economy ? economy->GetCurrencyGeneratorGroup(environmentIndex) : nullptr;
    if (!location || !location->Definition()) {
        return nullptr;
    }
    return raidDatabase.FindRaidDefinition(location->Definition()->ID(), raidIndex);
}

// Rates a raid by its strongest raider, judged by the text of the identifiers: one with "epic" in
// it settles the tier at 2, one with "rare" gives 1, and anything else 0. A raid that can't be
// found is 0 as well.
int AuditManager::DetermineAuditTier(int environmentIndex, int raidIndex) const {
    const auto definition = m_raidDatabase ? FindRaidDefinition(*m_raidDatabase, environmentIndex, raidIndex) : nullptr;
    if (!definition) {
        return 0;
    }
    int tier = 0;
    for (const auto& raider : definition->RaiderDefinitions()) {
        if (raider.Id.find("epic") != std::string::npos) {
            return 2;
        }
        if (raider.Id.find("rare") != std::string::npos) {
            tier = 1;
        }
    }
    return tier;
}

// Raids come in legs of five, counted from index 1. For index 7, a is 6 % 5 = 1, so the leg starts
// at 6 and this is its raid 2. Index 5 gives leg start 1 and raid 5. Index 0 lies before the first
// leg: a is -1, which gives leg start 1 and raid 0.
int AuditManager::DetermineAuditLegProgressionForEnvironment(int environmentIndex, int& firstRaidNumberInLeg) const {
    const int r = RaidIndexOf(environmentIndex);
    const int a = (r - 1) % 5;
    firstRaidNumberInLeg = r - a;
    return a + 1;
}

// Ignores a negative raid index, which would take the location out of the draw, and a location
// outside the list. It neither saves nor restarts the countdown.
void AuditManager::ForceSetAuditIndexForEnvironment(int environmentIndex, int raidIndex) {
    if (raidIndex < 0) {
        return;
    }
    if (environmentIndex >= NUF_RAID_ENVIRONMENT_INDEX_OFFSET) {
        m_nufRaidIndex = raidIndex;
    } else if (environmentIndex >= 0 && environmentIndex < static_cast<int>(m_raidIndices.size())) {
        m_raidIndices[environmentIndex] = raidIndex;
    }
}

void AuditManager::HandleAuditEnded(Audit& raid) {
    // The index moves on only when the raiders were beaten; after a raid that they won, the
    // location keeps the same one.
    if (!raid.IsDefeated()) {
        return;
    }
    if (raid.EnvironmentDefinitionID() == NUF_RAID_ENVIRONMENT_ID) {
        m_nufRaidIndex = IncrementRaidIndex(raid.EnvironmentDefinitionID(), m_nufRaidIndex);
    } else if (const int index = raid.EnvironmentIndex();
               index >= 0 && index < static_cast<int>(m_raidIndices.size())) {
        m_raidIndices[index] = IncrementRaidIndex(raid.EnvironmentDefinitionID(), m_raidIndices[index]);
    }
    QueueSave();
}

// Called for raids of any kind. If a raid still counts as active at this point no countdown starts
// here, and UpdateTime starts it later.
void AuditManager::HandleRaidCleanUp(Raid& /*raid*/) {
    StartNewAuditTimerIfStopped();
}

void AuditManager::OnPrestige() {
    std::fill(m_raidIndices.begin(), m_raidIndices.end(), 0);
    if (m_raidDatabase) {
        m_chests.ResetAllChests(*m_raidDatabase);
    }
    // Drops the scheduled raid, which was drawn by the old indices; the next UpdateTime draws a
    // new one.
    m_secondsRemaining = -1;
    m_nextEnvironmentIndex = -1;
}

void AuditManager::OnCurrencyGeneratorPurchase(CurrencyGenerator& /*generator*/, int /*amount*/) {
    StartNewAuditTimerIfStopped();
}

void AuditManager::OnGameAreaUpdated(const IGameAreaState& areaState) {
    if (areaState.GameArea() != GameAreas::PvERaids) {
        return;
    }
    if (!areaState.IsAvailable()) {
        // With the area closed StartNewAuditTimer returns early, so the countdown stays stopped
        // until the area opens again.
        m_secondsRemaining = -1;
    } else {
        StartNewAuditTimerIfStopped();
    }
}

void AuditManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void AuditManager::SaveProfile() {
    KeyValueStorage::SetList(INDEX_LIST_KEY, m_raidIndices);
    KeyValueStorage::SetValue(NEXT_ENVIRONMENT_KEY, m_nextEnvironmentIndex);
    KeyValueStorage::SetValue(SECONDS_REMAINING_KEY, m_secondsRemaining);
    // Runs after the values are written, so a countdown that starts here is not part of this save.
    StartNewAuditTimerIfStopped();
}

void AuditManager::LoadProfile() {
    // Zeroed first, so that locations beyond the stored list start at raid 0: three stored values
    // for five slots leave the last two at 0. Stored values beyond the last slot are dropped.
    std::fill(m_raidIndices.begin(), m_raidIndices.end(), 0);
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(INDEX_LIST_KEY)) {
        for (int i = 0; i < stored->Count() && i < static_cast<int>(m_raidIndices.size()); ++i) {
            m_raidIndices[i] = (*stored)[i].ToType<int>();
        }
    }
    m_nextEnvironmentIndex = KeyValueStorage::GetValue<int>(NEXT_ENVIRONMENT_KEY, -1);
    m_secondsRemaining = KeyValueStorage::GetValue<double>(SECONDS_REMAINING_KEY, -1);
}

// A restored countdown goes on where it stopped, and the event is raised for it too, so that
// listeners learn of it as they would of a new one.
void AuditManager::PostLoadProfile() {
    if (!HasCountdown()) {
        StartNewAuditTimer();
    } else {
        OnRaidTimerStarted.Raise();
    }
}

// Checks the tables as the resource loader delivers them, not the ones that LoadData has put into
// this manager, so it can run without them.
void AuditManager::CheckContent() const {
    ResourceDataLoader builtIn;
    RaidTablesCheck::Check(builtIn);
    if (const auto visuals = builtIn.Load<CharacterVisualDatabase>("Data/CharacterVisualDatabase")) {
        // Heroes and monsters wear their figures in the views that the raids make of them.
        const auto* raids = engine::LoadTemplate("managers/RaidManager").GetComponent<RaidManager>();
        const std::array<const engine::Node*, 2> views{raids ? raids->AttackerTemplate() : nullptr,
                                                       raids ? raids->DefenderTemplate() : nullptr};
        CharacterRigCheck::Check(*visuals, views);
    }
}

} // namespace vusk::game
