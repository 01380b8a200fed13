/*
 * Turns announcements from the raid, set-up, purchase, prestige and dungeon managers into calls on
 * one EnvironmentRaid per location, kept in a vector whose position is the location index.
 * Initialise builds that vector and subscribes, Shutdown unsubscribes, and Step runs once a frame
 * in between. Step lands the blows queued on the frame before, looks for new defenders and traps
 * to listen to, then moves the raiders of the active raids. The room progress of a raid lives in
 * m_lastRoomDestroyedIndex, which the status handler and the victory scroll both advance, so a
 * room is played once per raid.
 */
#include "game/raids/EnvironmentRaidManager.h"

#include "engine/Time.h"
#include "engine/scene/Node.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/traps/Trap.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/floors/IFloor.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/raids/EnvironmentRaid.h"
#include "game/raids/Projectile.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidProjectile.h"
#include "game/raids/RaidProjectileImpact.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/RaidingParty.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/spells/visuals/SpellVisual.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

namespace {

// Null when the user interface does not exist, so callers test the result before touching the
// score.
PVPRaidUI* AttackScreen() {
    const auto ui = UserInterfaceManager::Instance();
    return ui ? ui->GetPvPRaidUI() : nullptr;
}

// Null without the online services. Callers then fall back to their own defaults: no room cleared
// yet (-1) and no assaults remaining (0).
const PVEEventRaidManager* EventRaids() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventRaidManager() : nullptr;
}

} // namespace

// Takes any index: a negative one, one past the last room, or a dungeon without rooms gives null.
// The loops over rooms in this class rely on that and only test the pointer.
RoomUI* EnvironmentRaidManager::RoomAt(int roomIndex) {
    const RoomCollection* rooms = EnvironmentManager::Rooms();
    return rooms && roomIndex >= 0 && roomIndex < rooms->Count() ? rooms->GetRoom(roomIndex) : nullptr;
}

// Zero when the generator manager is absent, which turns the loops over rooms into no-ops.
int EnvironmentRaidManager::RoomsPerLocation() {
    const auto rooms = CurrencyGeneratorManager::Instance();
    return rooms ? rooms->MaxGeneratorsPerGroup() : 0;
}

// The initialised test comes first, so the current index is not read from a dungeon that is not
// set up yet.
bool EnvironmentRaidManager::IsShownLocation(int environmentIndex) {
    return EnvironmentManager::IsInitialised() && EnvironmentManager::CurrentEnvironmentIndex() == environmentIndex;
}

// The strings are spelled apart from the members they bind, so renaming a member does not rename
// its field.
void EnvironmentRaidManager::Describe(engine::Type<EnvironmentRaidManager>& type) {
    type.Field("locators", &EnvironmentRaidManager::m_locators)
        .Field("victoryScrollTimePerRoom", &EnvironmentRaidManager::m_victoryScrollTimePerRoom)
        .Field("victoryScrollWaitTimePerRoom", &EnvironmentRaidManager::m_victoryScrollWaitTimePerRoom)
        .Field("victoryScrollEndWaitTime", &EnvironmentRaidManager::m_victoryScrollEndWaitTime)
        .Field("victoryScrollEndAdditionalWaitTime", &EnvironmentRaidManager::m_victoryScrollEndAdditionalWaitTime)
        .Field("scrollSkipEmptyRoomTime", &EnvironmentRaidManager::m_scrollSkipEmptyRoomTime);
}

// Constructor and destructor are defaulted here and not in the header, because the vector of
// unique_ptr needs the complete EnvironmentRaid type and the header only forward-declares it.
EnvironmentRaidManager::EnvironmentRaidManager() = default;

EnvironmentRaidManager::~EnvironmentRaidManager() = default;

// A second call does nothing, since subscribing twice would run each handler twice. Each Add here
// has its Remove in Shutdown, and a new subscription needs both. A manager that is absent is
// skipped, and its events are then not heard until a Shutdown and another Initialise.
void EnvironmentRaidManager::Initialise() {
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    m_energyManager = ManagerCollection::Get<EnergyManager>().Get();
    const auto groups = CurrencyGeneratorManager::Instance();
    const int locations = groups ? groups->MaxGeneratorGroups() : 0;
    // Clearing first matters after a Shutdown, which leaves the old locations in place: appending
    // to them would break the rule that position i holds location i. Pointers handed out by
    // GetEnvironmentRaid before this point become invalid.
    m_environmentRaids.clear();
    for (int i = 0; i < locations; ++i) {
        m_environmentRaids.push_back(std::make_unique<EnvironmentRaid>(*this, i));
    }
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, &EnvironmentRaidManager::HandleRaidStarted);
        raids->OnRaidEnded.Add(this, &EnvironmentRaidManager::HandleRaidEnded);
        raids->OnRaidCleanUp.Add(this, &EnvironmentRaidManager::HandleRaidCleanUp);
        raids->OnRaidStatusUpdated.Add(this, &EnvironmentRaidManager::HandleRaidStatusUpdated);
        raids->OnProjectileAdded.Add(this, &EnvironmentRaidManager::HandleProjectileAdded);
        raids->OnProjectileRemoved.Add(this, &EnvironmentRaidManager::HandleProjectileRemoved);
        raids->OnProjectileImpactAdded.Add(this, &EnvironmentRaidManager::HandleProjectileImpactAdded);
        raids->OnProjectileImpactRemoved.Add(this, &EnvironmentRaidManager::HandleProjectileImpactRemoved);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.Add(this, &EnvironmentRaidManager::OnDefenderAssigned);
        setups->OnTrapAssigned.Add(this, &EnvironmentRaidManager::OnTrapAssigned);
    }
    if (groups) {
        groups->OnGeneratorPurchased.Add(this, &EnvironmentRaidManager::OnGeneratorPurchased);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &EnvironmentRaidManager::OnPrestige);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &EnvironmentRaidManager::OnEnvironmentIndexChanged);
    }
}

// Undoes the subscriptions but keeps the locations and the handlers on single defenders and traps,
// which OnDestroy drops. With m_initialised false, Step returns at once, so queued blows wait as
// well.
void EnvironmentRaidManager::Shutdown() {
    if (!m_initialised) {
        return;
    }
    m_initialised = false;
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Remove(this, &EnvironmentRaidManager::HandleRaidStarted);
        raids->OnRaidEnded.Remove(this, &EnvironmentRaidManager::HandleRaidEnded);
        raids->OnRaidCleanUp.Remove(this, &EnvironmentRaidManager::HandleRaidCleanUp);
        raids->OnRaidStatusUpdated.Remove(this, &EnvironmentRaidManager::HandleRaidStatusUpdated);
        raids->OnProjectileAdded.Remove(this, &EnvironmentRaidManager::HandleProjectileAdded);
        raids->OnProjectileRemoved.Remove(this, &EnvironmentRaidManager::HandleProjectileRemoved);
        raids->OnProjectileImpactAdded.Remove(this, &EnvironmentRaidManager::HandleProjectileImpactAdded);
        raids->OnProjectileImpactRemoved.Remove(this, &EnvironmentRaidManager::HandleProjectileImpactRemoved);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.Remove(this, &EnvironmentRaidManager::OnDefenderAssigned);
        setups->OnTrapAssigned.Remove(this, &EnvironmentRaidManager::OnTrapAssigned);
    }
    if (const auto groups = CurrencyGeneratorManager::Instance()) {
        groups->OnGeneratorPurchased.Remove(this, &EnvironmentRaidManager::OnGeneratorPurchased);
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Remove(this, &EnvironmentRaidManager::OnPrestige);
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Remove(this, &EnvironmentRaidManager::OnEnvironmentIndexChanged);
    }
}

// Shutdown comes before the clearing, so that no manager event can reach a location while it is
// being destroyed. Unwatch is needed too, because the handlers on defenders and traps capture this
// object.
void EnvironmentRaidManager::OnDestroy() {
    Shutdown();
    Unwatch();
    m_environmentRaids.clear();
}

// The handlers were added as lambdas, which cannot be named again for a Remove, so they are
// dropped by their owner. A defender or trap that is already gone took its handlers with it and is
// skipped.
void EnvironmentRaidManager::Unwatch() {
    for (const auto& weak : m_watchedDefenders) {
        if (const auto defender = weak.lock()) {
            defender->Attack.RemoveAll(this);
        }
    }
    m_watchedDefenders.clear();
    for (const auto& weak : m_watchedTraps) {
        if (const auto trap = weak.lock()) {
            trap->SpecialAttack.RemoveAll(this);
        }
    }
    m_watchedTraps.clear();
}

// Bounds-checked lookup that the handlers lean on: a raid or shot with an index such as -1 gives
// null and is ignored. The location stays owned by this manager.
EnvironmentRaid* EnvironmentRaidManager::GetEnvironmentRaid(int environmentIndex) const {
    return environmentIndex >= 0 && environmentIndex < std::ssize(m_environmentRaids)
               ? m_environmentRaids[static_cast<std::size_t>(environmentIndex)].get()
               : nullptr;
}

// Gathers plain pointers into a new vector, in location order. They own nothing, so they are good
// for immediate use and not for keeping across frames.
std::vector<RaidAttacker*> EnvironmentRaidManager::AttackerViews() const {
    std::vector<RaidAttacker*> views;
    for (const auto& location : m_environmentRaids) {
        for (RaidAttacker* view : location->Raiders()) {
            views.push_back(view);
        }
    }
    return views;
}

std::vector<RaidProjectile*> EnvironmentRaidManager::ProjectileViews() const {
    std::vector<RaidProjectile*> views;
    for (const auto& location : m_environmentRaids) {
        for (RaidProjectile* view : location->Projectiles()) {
            views.push_back(view);
        }
    }
    return views;
}

void EnvironmentRaidManager::CleanUpForPvP(int environmentIndex) {
    if (EnvironmentRaid* location = GetEnvironmentRaid(environmentIndex)) {
        location->CleanUpForPvP();
    }
}

// A negative location is logged and dropped here; an index past the last location is dropped
// silently by the lookup.
void EnvironmentRaidManager::AddSpellVisual(SpellVisual& visual) {
    if (visual.EnvironmentIndex() < 0) {
        Vorlan::ZVKLog::Debug("Adding -1 SpellVisual. This is likely a pet spell -- ignoring");
        return;
    }
    if (EnvironmentRaid* location = GetEnvironmentRaid(visual.EnvironmentIndex())) {
        location->AddSpellVisual(visual);
    }
}

void EnvironmentRaidManager::RemoveSpellVisual(SpellVisual& visual) {
    if (visual.EnvironmentIndex() < 0) {
        Vorlan::ZVKLog::Debug("Removing -1 SpellVisual. This is likely a pet spell -- ignoring");
        return;
    }
    if (EnvironmentRaid* location = GetEnvironmentRaid(visual.EnvironmentIndex())) {
        location->RemoveSpellVisual(visual);
    }
}

// Raids.

void EnvironmentRaidManager::HandleRaidStarted(Raid& raid) {
    // Starts at -1, one before the first room, so that room 0 is the first to be counted.
    m_lastRoomDestroyedIndex = -1;
    if (EnvironmentRaid* location = GetEnvironmentRaid(raid.EnvironmentIndex())) {
        // The raid's location meets every monster and trap assigned there, drawn or not: their views are what tell
        // the model where they stand, and what play their blows. They are made before the heroes' views, as they are
        // on a location that is shown, so that blows that land on one frame land in the same order.
        location->MakeRaidViews();
        location->AddRaiders(raid);
    }
}

void EnvironmentRaidManager::HandleRaidEnded(Raid& /*raid*/) {
    // A victory scroll that is still running must not end the raid a second time, after a forfeit or a time-out.
    m_victoryScrollRoutine.Stop();
    // Stopping the routine skips its last line, which would have cleared this flag. Left set, it
    // would keep the next rampage from starting a scroll.
    m_victoryScroll = false;
}

// Stops the scroll here as well, so a raid that is cleaned up cannot be reached later through the
// pointer the routine holds.
void EnvironmentRaidManager::HandleRaidCleanUp(Raid& raid) {
    m_victoryScrollRoutine.Stop();
    m_victoryScroll = false;
    if (raid.Environment() && raid.EnvironmentIndex() >= 0) {
        if (EnvironmentRaid* location = GetEnvironmentRaid(raid.EnvironmentIndex())) {
            location->CleanUpPostRaid();
        }
    }
}

// Advances the room counter to the raid's progress. An attack (IsPvP) awards keys or chests room
// by room, or hands the remaining rooms to the victory scroll once it is rampaging; any other raid
// makes rooms fall. The counter is compared with the progress, so repeated updates for the same
// room do nothing, and one update may cover several rooms.
void EnvironmentRaidManager::HandleRaidStatusUpdated(Raid& raid) {
    const int reached = raid.RoomIndexReached();
    if (raid.IsPvP()) {
        if (raid.CurrentState() == Raid::State::Rampaging) {
            // Updates can keep arriving while the raid is rampaging; the flag lets only the first
            // of them start the scroll. The return leaves the remaining rooms to the routine,
            // which would otherwise compete with the loop below for the same counter.
            if (!m_victoryScroll) {
                m_victoryScroll = true;
                m_victoryScrollRoutine = StartRoutine(VictoryScroll(&raid));
            }
            return;
        }
        if (PVPRaidUI* screen = AttackScreen()) {
            screen->UpdateScore();
        }
        // Runs until the counter equals reached - 1. With the counter at -1 and reached at 3,
        // rooms 0, 1 and 2 are played and the counter ends at 2; a further update with reached
        // still 3 plays nothing.
        while (m_lastRoomDestroyedIndex < reached - 1) {
            const int room = m_lastRoomDestroyedIndex + 1;
            if (RoomUI* view = RoomAt(room)) {
                if (!raid.IsPvE()) {
                    // The argument is true only when an energy manager exists and says that no
                    // more keys can be earned.
                    view->OnKeyGained(m_energyManager && !m_energyManager->CanEarnMoreKeys());
                } else {
                    const PVEEventRaidManager* events = EventRaids();
                    // An event room gives its chest only beyond the highest room already cleared.
                    // With 4 as the highest, room 4 shows nothing and room 5 shows a chest;
                    // without event raids the limit is -1, so room 0 already counts.
                    if (room > (events ? events->CurrentHighestClearedRoom() : -1)) {
                        view->OnChestGained();
                    }
                }
            }
            // Moves on even when the room has no view, or the loop would never end.
            m_lastRoomDestroyedIndex = room;
        }
        return;
    }
    if (raid.CurrentState() != Raid::State::Raiding) {
        return;
    }
    const bool shown = IsShownLocation(raid.EnvironmentIndex());
    // Tested before the loop so that the sound plays once per update, however many rooms fall in
    // it, and only for the location on screen.
    if (m_lastRoomDestroyedIndex < reached - 1 && shown) {
        if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
            sounds->PlaySoundType(SFXAudioKey::RaidRoomDestroyed);
        }
    }
    // Rooms the heroes got past while the player looked elsewhere are counted too, and never fall later.
    while (m_lastRoomDestroyedIndex < reached - 1) {
        const int room = m_lastRoomDestroyedIndex + 1;
        // The room views belong to the dungeon and are looked up by room alone, so without the
        // shown test a raid elsewhere would knock down rooms of the location being watched.
        if (RoomUI* view = shown ? RoomAt(room) : nullptr) {
            view->OnRoomDestroyed();
        }
        m_lastRoomDestroyedIndex = room;
    }
}

void EnvironmentRaidManager::SkipEmptyRooms(int roomIndexReached) {
    StartRoutine(SkipEmptyRoomsRoutine(roomIndexReached));
}

// Waits a frame before moving the view, then scrolls to the room after the one reached: with 2
// reached, the target is room 3.
engine::Routine EnvironmentRaidManager::SkipEmptyRoomsRoutine(int roomIndexReached) {
    co_await engine::NextFrame();
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->SmoothToRoom(roomIndexReached + 1, m_scrollSkipEmptyRoomTime);
    }
}

// Plays the key on one room and sets the score to the number of rooms won, so room 4 gives a score
// of 5. Without a room view the score is left alone too.
void EnvironmentRaidManager::ShowKeyGained(int roomIndex) const {
    if (RoomUI* view = RoomAt(roomIndex)) {
        view->OnKeyGained(m_energyManager && !m_energyManager->CanEarnMoreKeys());
        if (PVPRaidUI* screen = AttackScreen()) {
            screen->SetScore(roomIndex + 1);
        }
    }
}

// Sweeps the rooms after the last one counted, then ends the raid. The raid pointer is used after
// many suspensions, so the raid must outlive the routine; HandleRaidEnded and HandleRaidCleanUp
// stop it for that reason. The dungeon is fetched again at each use, because it may change between
// frames.
engine::Routine EnvironmentRaidManager::VictoryScroll(Raid* raid) {
    Vorlan::ZVKLog::Warning("Victory scroll started");
    m_victoryScroll = true;
    const int count = RoomsPerLocation();
    auto lerping = [] {
        const auto dungeon = EnvironmentManager::Instance();
        return dungeon && dungeon->IsLerping();
    };
    for (int room = m_lastRoomDestroyedIndex + 1; room < count; ++room) {
        co_await engine::NextFrame();
        if (const auto dungeon = EnvironmentManager::Instance()) {
            dungeon->SmoothToRoom(room, m_victoryScrollTimePerRoom);
        }
        double elapsed = 0;
        // The key appears about halfway through the scroll to the room: with 0.8 seconds per room,
        // once more than 0.4 seconds have passed, or sooner if the dungeon stops moving.
        while (lerping() && elapsed <= m_victoryScrollTimePerRoom / 2) {
            co_await engine::NextFrame();
            elapsed += engine::Time::Delta();
        }
        ShowKeyGained(room);
        // Goes on with the same elapsed time, so both loops together are limited to one room's
        // scroll time and not one and a half. The limit also keeps a movement that does not finish
        // from holding up the scroll.
        while (lerping() && elapsed <= m_victoryScrollTimePerRoom) {
            co_await engine::NextFrame();
            elapsed += engine::Time::Delta();
        }
        co_await engine::Seconds(m_victoryScrollWaitTimePerRoom);
    }
    // Marks the whole location as played, so that status updates after the scroll do not award the
    // same rooms again.
    m_lastRoomDestroyedIndex = count - 1;
    float pause = m_victoryScrollEndWaitTime;
    const PVEEventRaidManager* events = EventRaids();
    // With at most one assault remaining the pause is longer: 1.5 + 1.2 = 2.7 seconds with the
    // default values. No event raids counts as zero remaining, so that case waits the longer time
    // too.
    if ((events ? events->AssaultsRemaining() : 0) <= 1) {
        pause += m_victoryScrollEndAdditionalWaitTime;
        Vorlan::ZVKLog::Warning("waiting! {0}", pause);
    }
    co_await engine::Seconds(pause);
    raid->QuickVictory();
    // Cleared only after QuickVictory, so a status update raised during that call cannot start a
    // second scroll.
    m_victoryScroll = false;
}

void EnvironmentRaidManager::HandleProjectileAdded(Projectile& projectile) {
    if (EnvironmentRaid* location = GetEnvironmentRaid(projectile.EnvironmentIndex())) {
        location->AddProjectile(projectile);
    }
}

void EnvironmentRaidManager::HandleProjectileRemoved(Projectile& projectile) {
    // Asks each location instead of looking one up, so the removal does not depend on the location
    // index the shot reports by now.
    for (const auto& location : m_environmentRaids) {
        location->RemoveProjectile(projectile);
    }
}

void EnvironmentRaidManager::HandleProjectileImpactAdded(Projectile& projectile, engine::Vec3 point) {
    if (EnvironmentRaid* location = GetEnvironmentRaid(projectile.EnvironmentIndex())) {
        location->AddProjectileImpact(projectile, point);
    }
}

void EnvironmentRaidManager::HandleProjectileImpactRemoved(RaidProjectileImpact& impact) {
    if (EnvironmentRaid* location = GetEnvironmentRaid(impact.EnvironmentIndex())) {
        location->RemoveProjectileImpact(impact);
    } else {
        // An impact whose location index matches no location is in no location's keeping, so its
        // node is destroyed here.
        impact.GetNode().Destroy();
    }
}

// The dungeon and the set-ups.

void EnvironmentRaidManager::OnEnvironmentIndexChanged() {
    const int shown = EnvironmentManager::CurrentEnvironmentIndex();
    // The refresh comes before the Show loop, so that the defender views it brings up are covered
    // when visibility is set for the new location.
    if (EnvironmentRaid* location = GetEnvironmentRaid(shown)) {
        location->RefreshDefendersInEnvironment();
    }
    for (const auto& location : m_environmentRaids) {
        location->Show(location->EnvironmentIndex() == shown);
    }
    // The same room views serve whichever location is shown, so what the previous one played on
    // them, such as a fallen room, has to be reset.
    for (int room = 0; room < RoomsPerLocation(); ++room) {
        if (RoomUI* view = RoomAt(room)) {
            view->ResetAnimation();
        }
    }
}

void EnvironmentRaidManager::OnGeneratorPurchased(CurrencyGenerator& /*generator*/, int /*increase*/) {
    // Refreshes the shown location without looking at which generator was bought; other locations
    // are refreshed when they are next shown.
    if (EnvironmentRaid* location = GetEnvironmentRaid(EnvironmentManager::CurrentEnvironmentIndex())) {
        location->RefreshDefendersInEnvironment();
    }
}

void EnvironmentRaidManager::OnDefenderAssigned(Defender* defender, int environmentIndex, int roomIndex) {
    // Must stay ahead of the log line, which reads the defender's id.
    if (!defender || environmentIndex < 0) {
        return;
    }
    Vorlan::ZVKLog::Debug("Creating defender sprite {0}", defender->Id());
    if (EnvironmentRaid* location = GetEnvironmentRaid(environmentIndex)) {
        location->UpdateDefender(defender, roomIndex);
    }
}

void EnvironmentRaidManager::OnTrapAssigned(Trap* trap, int environmentIndex, int roomIndex) {
    if (!trap || environmentIndex < 0) {
        return;
    }
    if (EnvironmentRaid* location = GetEnvironmentRaid(environmentIndex)) {
        location->UpdateTrap(trap, roomIndex);
    }
}

void EnvironmentRaidManager::OnPrestige() {
    for (const auto& location : m_environmentRaids) {
        location->CleanUpAfterPrestige();
    }
}

// Following the raids, frame by frame.

void EnvironmentRaidManager::OnUpdate() {
    Step(engine::Time::Delta());
}

game::RaidLocators* EnvironmentRaidManager::Locators(int environmentIndex, int roomIndex) {
    // GetFloor takes a room index alone and answers for the dungeon as it stands, so this test is
    // what ties the result to the location asked for.
    if (!IsShownLocation(environmentIndex)) {
        return nullptr;
    }
    IFloor* floor = EnvironmentManager::GetFloor(roomIndex);
    return floor ? floor->RaidLocators() : nullptr;
}

engine::Node* EnvironmentRaidManager::AttackerAnchor(int environmentIndex, int roomIndex) {
    const game::RaidLocators* locators = Locators(environmentIndex, roomIndex);
    engine::Node* anchor = locators ? locators->AttackerLocator() : nullptr;
    // An inactive anchor counts as none, so callers do not place anything under a hidden floor.
    return anchor && anchor->IsActive() ? anchor : nullptr;
}

RaidDefender* EnvironmentRaidManager::DefenderView(int environmentIndex, int roomIndex) const {
    const EnvironmentRaid* location = GetEnvironmentRaid(environmentIndex);
    return location ? location->DefenderViewAt(roomIndex) : nullptr;
}

RaidTrap* EnvironmentRaidManager::TrapView(int environmentIndex, int roomIndex) const {
    const EnvironmentRaid* location = GetEnvironmentRaid(environmentIndex);
    return location ? location->TrapViewAt(roomIndex) : nullptr;
}

// The order keeps a frame between a blow and its damage: the queues from the last frame are
// emptied first, and blows begun later in this call wait for the next one. Does nothing before
// Initialise or without a raid manager.
void EnvironmentRaidManager::Step(double deltaTime) {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!raids || !m_initialised) {
        return;
    }
    // Blows and shots begun last frame with no figure to play them land now, as the clip's event would.
    for (const auto& weak : std::exchange(m_pendingBlows, {})) {
        if (const auto defender = weak.lock()) {
            defender->HandleAnimDealDamage();
        }
    }
    for (const auto& weak : std::exchange(m_pendingTrapShots, {})) {
        // The targets are tested when the shot lands and not when it was queued, so a shot with
        // nobody left to hit is dropped.
        if (const auto trap = weak.lock(); trap && trap->PendingTargets() > 0) {
            trap->HandleAnimDealDamage();
        }
    }
    WatchDefenders();
    WatchTraps();
    // An audit and an attack can run side by side, and each is followed on its own location. A
    // null or inactive raid is skipped.
    for (const Raid* raid :
         {static_cast<const Raid*>(raids->GetCurrentAudit()), static_cast<const Raid*>(raids->GetCurrentPvPRaid())}) {
        EnvironmentRaid* location = raid && raid->IsActive() ? GetEnvironmentRaid(raid->EnvironmentIndex()) : nullptr;
        if (location) {
            Follow(*location, *raid, deltaTime);
        }
    }
}

void EnvironmentRaidManager::Follow(EnvironmentRaid& location, const Raid& raid, double deltaTime) {
    const auto party = raid.Party();
    if (!party) {
        return;
    }
    // Works on its own list of shared pointers, living raiders first and then the dead, so a
    // raider that changes lists or leaves the party while being followed does not disturb the
    // loop. The dead are included so that their views keep being updated.
    std::vector<std::shared_ptr<Raider>> raiders = party->AliveRaiders();
    raiders.insert(raiders.end(), party->DeadRaiders().begin(), party->DeadRaiders().end());
    for (const auto& raider : raiders) {
        location.RaiderView(raider).Follow(deltaTime);
    }
}

// Runs each frame and picks up defenders new to the current set-up, so no event is needed for a
// set-up that changes. One that leaves the set-up stays watched until it is freed or Unwatch runs.
void EnvironmentRaidManager::WatchDefenders() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    std::erase_if(m_watchedDefenders, [](const auto& weak) { return weak.expired(); });
    for (const auto& defender : setup->Defenders()) {
        // A defender must be watched once only: with two handlers, a single attack would queue two
        // blows and deal its damage twice.
        const bool watched = std::ranges::any_of(m_watchedDefenders, [&](const auto& weak) {
            return weak.lock() == std::static_pointer_cast<Character>(defender);
        });
        if (watched || !defender) {
            continue;
        }
        // The handler is stored inside the defender, so capturing a shared pointer to it would
        // make the defender keep itself alive.
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(defender);
        m_watchedDefenders.push_back(weak);
        // Shots and ranges are measured from where the monster stands in its room, shown or not.
        defender->SetRoomPosition(RaidDefender::StandPosition());
        defender->Attack.Add(this, [this, weak] { OnDefenderAttack(weak); });
    }
}

// Works as WatchDefenders does, with one handler per trap and a weak capture, but sets no
// position.
void EnvironmentRaidManager::WatchTraps() {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    const DefenseSetup* setup = setups ? setups->GetCurrentDefenseSetup() : nullptr;
    if (!setup) {
        return;
    }
    std::erase_if(m_watchedTraps, [](const auto& weak) { return weak.expired(); });
    for (const auto& trap : setup->Traps()) {
        const bool watched = std::ranges::any_of(m_watchedTraps, [&](const auto& weak) { return weak.lock() == trap; });
        if (watched || !trap) {
            continue;
        }
        std::weak_ptr<Trap> weak = trap;
        m_watchedTraps.push_back(weak);
        trap->SpecialAttack.Add(this, [this, weak] { OnTrapFired(weak); });
    }
}

void EnvironmentRaidManager::OnTrapFired(const std::weak_ptr<Trap>& weak) {
    const auto trap = weak.lock();
    if (!trap) {
        return;
    }
    // A trap with a figure lands its shot on the figure's frame, whether its location is shown or not.
    const RaidTrap* view = TrapView(trap->EnvironmentIndex(), trap->RoomIndex());
    // The view in the room may belong to another trap, so it counts only if it shows this one;
    // otherwise the shot would wait for a figure that never fires it.
    const CharacterAnimator* animator = view && view->Trap() == trap.get() ? view->Animator() : nullptr;
    // An animator without this parameter cannot play the shot, so no clip event would come. Step
    // lands the shot on its next run instead.
    if (!animator || !animator->HasParameter(engine::AnimatorId("Triggered"))) {
        m_pendingTrapShots.push_back(weak);
    }
}

void EnvironmentRaidManager::OnDefenderAttack(const std::weak_ptr<Character>& weak) {
    const auto defender = weak.lock();
    if (!defender) {
        return;
    }
    // A monster with a figure plays its blow, and lands it on the clip's event, whether its location is shown or not.
    const RaidDefender* view = DefenderView(defender->EnvironmentIndex(), defender->RoomIndex());
    // The same two tests as for traps: the view must show this very defender, and its animator
    // must know the attack. If either fails, the blow is queued; if both hold, queuing it as well
    // would land it twice.
    const CharacterAnimator* animator = view && view->Defender() == defender.get() ? view->Animator() : nullptr;
    if (!animator || !animator->HasParameter(engine::AnimatorId("Attack"))) {
        m_pendingBlows.push_back(weak);
    }
}

} // namespace vusk::game
