/*
 * Runs the dungeon scene: which location is shown, where the tower is scrolled to, and the trips
 * to another dungeon and back. Initialise builds the rooms, turns their heights into a table and
 * sizes the scroll content; jumps and automatic scrolls look up their target in that table. An
 * automatic scroll then moves in OnUpdate while the player's scroll input is held back. Location
 * changes pass through ChangeEnvironment, and a trip remembers the home index for the way back.
 * Accessors that start from Instance() have an answer ready for when there is none.
 */
#include "game/dungeon/EnvironmentManager.h"

#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioProducer.h"
#include "game/dungeon/CameraScroll.h"
#include "game/dungeon/EnvironmentPresent.h"
#include "game/dungeon/construction/EnvironmentConstructor.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/floors/EnvironmentFloor.h"
#include "game/dungeon/navigation/EnvironmentUI.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/RaidTimerButton.h"
#include "game/raids/RaiderUIManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>

namespace vusk::game {

using namespace engine;

namespace {

/// How close an automatic scroll must come to its target to have arrived.
constexpr float ARRIVED = 0.001f;

// Without an input manager nothing is held back, and automatic scrolls run all the same.
void BlockScrollInput(bool block) {
    if (const auto input = ManagerCollection::Get<InputManager>()) {
        if (block) {
            input->DisableSystem(InputBlockFlags::EnvironmentScroll);
        } else {
            input->EnableSystem(InputBlockFlags::EnvironmentScroll);
        }
    }
}

} // namespace

void EnvironmentManager::Describe(Type<EnvironmentManager>& type) {
    type.Field("topEnvironmentFloor", &EnvironmentManager::m_topEnvironmentFloor)
        .Field("environmentSound", &EnvironmentManager::m_environmentSound)
        .Field("scrollRect", &EnvironmentManager::m_scrollRect)
        .Field("cameraScroll", &EnvironmentManager::m_cameraScroll)
        .Field("defaultSpringScrollSpeed", &EnvironmentManager::m_defaultSpringScrollSpeed)
        .Field("environmentPresent", &EnvironmentManager::m_environmentPresent)
        .Field("ui", &EnvironmentManager::m_ui)
        .Field("environmentRaidManager", &EnvironmentManager::m_environmentRaidManager)
        .Field("raidTimerButton", &EnvironmentManager::m_raidTimerButton)
        .Field("raiderUIManager", &EnvironmentManager::m_raiderUIManager);
}

// The context gets this manager as its owner, so a changed multi-buy stage queues the manager for
// saving, whose SaveProfile passes the call on to the context.
EnvironmentManager::EnvironmentManager() : m_context(this) {}

// Without a dungeon the answer is -1, which is no location; callers must not use it as an index
// unchecked.
int EnvironmentManager::CurrentEnvironmentIndex() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_currentEnvironmentIndex : -1;
}

bool EnvironmentManager::IsInitialised() {
    const auto dungeon = Instance();
    return dungeon && dungeon->m_isInitialised;
}

bool EnvironmentManager::IsInOwnDungeon() {
    const auto dungeon = Instance();
    // An index of -1 means that no trip is under way. Event raids and the defence setup also go
    // through ChangeToTempEnvironment, so they count as being away too. Without a dungeon the
    // player counts as at home.
    return !dungeon || dungeon->m_pvpRaidEnvironmentIndex == -1;
}

int EnvironmentManager::PvPDefenseLocationIndex() {
    const auto stats = LifetimeStats::Instance();
    return stats ? stats->HighestOwnedEnvironment() : 0;
}

// Follows the location on show, so during a trip this is the group of the visited location and not
// of the one at home.
CurrencyGeneratorGroup* EnvironmentManager::CurrencyGeneratorList() {
    const auto rooms = CurrencyGeneratorManager::Instance();
    return rooms ? rooms->GetCurrencyGeneratorGroup(CurrentEnvironmentIndex()) : nullptr;
}

game::RaiderUIManager* EnvironmentManager::RaiderUIManager() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_raiderUIManager.Get() : nullptr;
}

RaidTimerButton* EnvironmentManager::RaidTimer() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_raidTimerButton.Get() : nullptr;
}

IFloor* EnvironmentManager::GetFloor(int roomIndex) {
    const auto dungeon = Instance();
    if (!dungeon) {
        return nullptr;
    }
    // Any negative index stands for the top floor, which is not part of the room collection.
    if (roomIndex < 0) {
        return dungeon->m_topEnvironmentFloor.Get();
    }
    return dungeon->m_rooms ? dungeon->m_rooms->GetRoom(roomIndex) : nullptr;
}

EnvironmentContext& EnvironmentManager::Context() {
    static EnvironmentContext s_detached;
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_context : s_detached;
}

RoomCollection* EnvironmentManager::Rooms() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_rooms.Get() : nullptr;
}

EnvironmentUI* EnvironmentManager::UI() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_ui.Get() : nullptr;
}

game::EnvironmentRaidManager* EnvironmentManager::EnvironmentRaidManager() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_environmentRaidManager.Get() : nullptr;
}

AudioProducer* EnvironmentManager::TopSoundController() {
    const auto dungeon = Instance();
    return dungeon ? dungeon->m_environmentSound.Get() : nullptr;
}

// The order matters. Rooms are built before they are measured, the scroll view and the camera are
// found before the heights and the content's length are worked out from them, and the jump comes
// last because it reads the finished height table.
void EnvironmentManager::Initialise() {
    m_context.Initialise();
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Add(this, &EnvironmentManager::OnPrestige);
    }
    m_constructor = GetComponent<EnvironmentConstructor>();
    m_rooms = GetComponentInChildren<RoomCollection>(Search::All);
    if (m_constructor) {
        m_constructor->BuildRooms(false);
    }
    // The location strip and the panel that covers an unbought location are started by the top bar and by the game
    // scene's initialiser.
    if (m_environmentRaidManager) {
        m_environmentRaidManager->Initialise();
    }
    // The raid views borrow their health bars once a raid starts.
    if (m_raiderUIManager) {
        m_raiderUIManager->Initialise();
    }
    if (m_raidTimerButton) {
        m_raidTimerButton->Initialise();
    }
    // A reference set in the scene wins; the search through the parents only fills an empty one.
    if (!m_scrollRect) {
        m_scrollRect = GetComponentInParent<SproingyScrollRect>();
    }
    if (!m_cameraScroll) {
        m_cameraScroll = GetComponentInParent<CameraScroll>();
    }
    m_lerpSpeed = m_defaultSpringScrollSpeed;
    ChangeEnvironment(0, false);
    BuildRoomHeights();
    FitScrollContent();
    if (m_cameraScroll) {
        // A resized window changes the camera's distance and heights, from which the rooms' heights and the
        // content's length come.
        m_cameraScroll->OnRefitted.Add(this, [this] {
            if (m_constructor && m_rooms && m_rooms->Count() > 0) {
                // The camera moves first, because the end heights depend on its depth; measured
                // earlier, the table would belong to the old distance. CameraScroll has set the
                // new drag sensitivity by now and puts the scroll position back afterwards.
                m_constructor->PositionCamera(m_rooms->GetRoom(0)->GetNode());
            }
            BuildRoomHeights();
            FitScrollContent();
        });
    }
    m_isInitialised = true;
    // Straight to the entrance: the game must take the player's input as soon as it is ready.
    JumpToRoom(-1);
}

void EnvironmentManager::Shutdown() {
    m_context.Shutdown();
    // The function given to OnRefitted holds this manager, so it must be taken off before the
    // manager goes away.
    if (m_cameraScroll) {
        m_cameraScroll->OnRefitted.RemoveAll(this);
    }
    if (m_environmentRaidManager) {
        m_environmentRaidManager->Shutdown();
    }
    if (m_raiderUIManager) {
        m_raiderUIManager->Shutdown();
    }
    if (m_raidTimerButton) {
        m_raidTimerButton->Shutdown();
    }
    if (const auto prestige = ManagerCollection::Get<PrestigeManager>()) {
        prestige->OnPrestigeVisualPass.Remove(this, &EnvironmentManager::OnPrestige);
    }
}

void EnvironmentManager::BuildRoomHeights() {
    const auto rooms = CurrencyGeneratorManager::Instance();
    // The table has room for the largest location, even if fewer rooms are built, plus entry 0,
    // which stays 0. Entry i belongs to room i - 1. Without a generator manager the built rooms
    // are counted instead.
    const int count = rooms ? rooms->MaxGeneratorsPerGroup() : (m_rooms ? m_rooms->Count() : 0);
    m_adjustedRoomHeights.assign(static_cast<std::size_t>(count) + 1, 0);
    // The table then holds only zeros, which the readers below recognise by its last entry.
    if (!m_cameraScroll) {
        return;
    }
    const float top = m_cameraScroll->MaxYOffset();
    const float bottom = m_cameraScroll->MinYOffset();
    for (int i = 1; i <= count; ++i) {
        const RoomUI* room = m_rooms && i - 1 < m_rooms->Count() ? m_rooms->GetRoom(i - 1) : nullptr;
        // A room that is not there counts as lying at the top. The clamp needs bottom to be no
        // greater than top. With bottom 5 and top 95, a room at 40 gets the entry 45, and one at
        // 120 is held at 95 and gets 100.
        const float height = std::clamp(room ? room->GetNode().Position().y : top, bottom, top);
        m_adjustedRoomHeights[static_cast<std::size_t>(i)] = bottom + std::abs(height);
        Vorlan::ZVKLog::Debug("Room {0}: {1}", i, m_adjustedRoomHeights[static_cast<std::size_t>(i)]);
    }
}

void EnvironmentManager::FitScrollContent() {
    // The content is as long as it must be for the tower to follow the finger; it is always longer than the window,
    // which an automatic scroll relies on to arrive.
    if (!m_scrollRect || !m_cameraScroll || !m_scrollRect->Content()) {
        return;
    }
    const float range = std::abs(m_cameraScroll->MaxYOffset() - m_cameraScroll->MinYOffset());
    const float window = m_scrollRect->ViewRect().Size().y;
    RectTransform* content = m_scrollRect->Content();
    // A window of 1000, a range of 2000 and a sensitivity of 0.45 make a content length of 1900. A
    // range of 0 still gives 1001, so something is left to scroll.
    content->SetSizeDelta({content->SizeDelta().x, window + std::max(range * m_scrollRect->DragSensitivity(), 1.0f)});
}

// Takes a room index, with -1 for the entrance, to a scroll position from 0 to 1. With five rooms
// and the entries 0, 20, 40, 60, 80, 100, room 4 reads entry 1 and gives 1 - 20 / 100 = 0.8. Room
// 0 and the entrance both end at entry 5 and give 0. Indices out of range are brought to the
// nearest end.
float EnvironmentManager::CalculateTargetNormalizedPosition(int roomIndex) const {
    const int count = static_cast<int>(m_adjustedRoomHeights.size()) - 1;
    // An empty table makes count -1. The check of the last entry keeps the division below from
    // dividing by zero.
    if (count <= 0 || m_adjustedRoomHeights.back() == 0) {
        return 0;
    }
    const int room = std::clamp(roomIndex, -1, count - 1);
    const int k = std::clamp(count - room, 0, count);
    return Clamp01(1 - m_adjustedRoomHeights[static_cast<std::size_t>(k)] / m_adjustedRoomHeights.back());
}

// Finds the step of the height table that the present scroll position falls in. With the entries
// 0, 20, 40, 60, 80, 100 and a scroll position of 0.5, q lies between 0.4 and 0.6, so i is 3 and
// the result 2.
int EnvironmentManager::DetermineBottomMostVisibleRoomIndex() {
    const int count = static_cast<int>(m_adjustedRoomHeights.size()) - 1;
    if (count <= 0 || m_adjustedRoomHeights.back() == 0) {
        return -1;
    }
    const float q = 1 - ScrollPosition();
    int result = -1;
    float before = 0;
    for (int i = 0; i <= count; ++i) {
        const float after = m_adjustedRoomHeights[static_cast<std::size_t>(i)] / m_adjustedRoomHeights.back();
        // Both ends count, so a position exactly on a border fits two steps and the later one
        // wins. With rising heights, a q below 0 or above 1 fits none and leaves -1.
        if (before <= q && q <= after) {
            result = i - 1;
        }
        before = after;
    }
    return result;
}

float EnvironmentManager::ScrollPosition() {
    return m_scrollRect ? m_scrollRect->VerticalNormalizedPosition() : 0;
}

void EnvironmentManager::SetScrollPosition(float position) {
    if (m_scrollRect) {
        m_scrollRect->SetVerticalNormalizedPosition(position);
    }
}

// Also cuts short an automatic scroll that is under way: the target is replaced and EndAutoScroll
// gives the player's input back.
void EnvironmentManager::JumpToRoom(int roomIndex) {
    m_targetVerticalScrollPos = CalculateTargetNormalizedPosition(roomIndex);
    SetScrollPosition(m_targetVerticalScrollPos);
    EndAutoScroll();
}

void EnvironmentManager::LerpToRoom(int roomIndex, float lerpSpeed) {
    StartAutoScroll(AutoScrollType::Spring, roomIndex, lerpSpeed);
}

void EnvironmentManager::SmoothToRoom(int roomIndex, float period) {
    StartAutoScroll(AutoScrollType::SmoothFixedTime, roomIndex, period);
}

// What speed means depends on the type: for Spring the share of the remaining way covered per
// second, for SmoothFixedTime the duration in seconds, for ConstantSpeed the scroll position
// gained per second.
void EnvironmentManager::StartAutoScroll(AutoScrollType type, int roomIndex, float speed) {
    m_targetVerticalScrollPos = CalculateTargetNormalizedPosition(roomIndex);
    if (!m_scrollRect || !m_scrollRect->VScrollingNeeded()) {
        // A view that cannot scroll never reaches its target, and would keep the player's input for ever.
        JumpToRoom(roomIndex);
        return;
    }
    BlockScrollInput(true);
    m_autoScrollType = type;
    m_lerpSpeed = speed;
    m_scrollTimeElapsed = 0;
    // The smooth scroll is worked out from this fixed start in each frame, not from where the last
    // frame left it.
    m_startVerticalScrollPos = ScrollPosition();
}

void EnvironmentManager::EndAutoScroll() {
    BlockScrollInput(false);
    m_scrollTimeElapsed = 0;
    m_autoScrollType = AutoScrollType::NotScrolling;
}

void EnvironmentManager::OnUpdate() {
    if (m_autoScrollType == AutoScrollType::NotScrolling) {
        return;
    }
    const float step = Time::Delta();
    m_scrollTimeElapsed += step;
    const float current = ScrollPosition();
    float next = current;
    switch (m_autoScrollType) {
    case AutoScrollType::SmoothFixedTime: {
        // A period of zero or less arrives in the first frame instead of dividing by it.
        const float t = m_lerpSpeed > 0 ? Clamp01(m_scrollTimeElapsed / m_lerpSpeed) : 1;
        // Eases in and out. After 0.5 of 2 seconds t is 0.25 and the factor 0.156, so a scroll
        // from 0 to 0.8 stands at 0.125.
        next = LerpUnclamped(m_startVerticalScrollPos, m_targetVerticalScrollPos, t * t * (3 - 2 * t));
        break;
    }
    case AutoScrollType::Spring:
        // At a speed of 5, a frame of 0.1 seconds covers half of the remaining way. A frame of 0.5
        // seconds would give 2.5; the cap at 1 keeps it from shooting past the target.
        next = current + (m_targetVerticalScrollPos - current) * std::min(1.0f, m_lerpSpeed * step);
        break;
    case AutoScrollType::ConstantSpeed:
        // With a positive speed this climbs to the target and stops there. A start above the
        // target is brought down to it in one step.
        next = std::clamp(current + m_lerpSpeed * step, 0.0f, m_targetVerticalScrollPos);
        break;
    default: break;
    }
    SetScrollPosition(next);
    // Reads the position back from the view, so arrival is judged by what the view took on. A
    // spring covers only a share of the rest in each frame, hence the tolerance; the exact target
    // is then set before input returns.
    if (std::abs(ScrollPosition() - m_targetVerticalScrollPos) < ARRIVED) {
        SetScrollPosition(m_targetVerticalScrollPos);
        EndAutoScroll();
    }
}

void EnvironmentManager::StorePosition() {
    m_lastPosition = ScrollPosition();
}

void EnvironmentManager::RestorePosition() {
    // The target follows as well, so that it does not keep pointing at the room of a scroll that
    // was broken off.
    m_targetVerticalScrollPos = m_lastPosition;
    SetScrollPosition(m_lastPosition);
    // Ending an automatic scroll here without giving input back would leave the dungeon deaf to the player.
    if (m_autoScrollType != AutoScrollType::NotScrolling) {
        EndAutoScroll();
    }
}

// Room 0 is shown by a fixed camera height instead of the scroll position. Each call first undoes
// the state of the last one: the view is enabled again and, on leaving room 0, the camera goes
// back to the entrance.
void EnvironmentManager::RoomZeroCamera(int roomIndex) {
    if (m_scrollRect) {
        m_scrollRect->SetEnabled(true);
    }
    if (m_previousRoomIndex == 0 && m_cameraScroll) {
        m_cameraScroll->OnScrollValueChanged({0, 0});
    }
    m_previousRoomIndex = roomIndex;
    if (roomIndex == 0) {
        if (m_scrollRect) {
            // While the view is disabled DungeonDragRelay passes it no drags, so they cannot pull
            // the camera away from the height set below.
            m_scrollRect->SetEnabled(false);
        }
        if (m_cameraScroll && m_cameraScroll->MainCamera()) {
            Node& camera = m_cameraScroll->MainCamera()->GetNode();
            const Vec3 local = camera.LocalPosition();
            camera.SetLocalPosition({local.x, -200, local.z});
        }
    }
}

void EnvironmentManager::SetScrollEnabled(bool enabled) {
    if (m_scrollRect) {
        m_scrollRect->SetCanScroll(enabled);
    }
}

// Returns whether the change was announced, not whether something was built: an event dungeon at
// the present index is built, yet the result may be false. The callers for trips rely on this to
// make up for a missing announcement.
bool EnvironmentManager::ChangeEnvironment(int newIndex, bool isPVEEvent) {
    // During a trip only the visited location may be shown, so ReturnFromTempEnvironment must end
    // the trip before it asks for the home location.
    if (m_pvpRaidEnvironmentIndex != -1 && newIndex != m_pvpRaidEnvironmentIndex) {
        return false;
    }
    bool changed = false;
    // After an event dungeon the location is built anew, though its index may be the same.
    if (newIndex != m_currentEnvironmentIndex || PVEEventRaidManager::storedIsPVE) {
        m_currentEnvironmentIndex = newIndex;
        // An ordinary location is built before the announcement, so listeners find its rooms in
        // place; an event dungeon is built after it.
        if (!isPVEEvent && m_constructor) {
            m_constructor->BuildEnvironment(newIndex, false);
        }
        OnEnvironmentIndexChanged.Raise();
        changed = true;
    }
    if (isPVEEvent && m_constructor) {
        m_constructor->BuildEnvironment(m_currentEnvironmentIndex, true);
    }
    return changed;
}

// A standard exception from a listener is logged and goes no further, so it cannot break off a
// trip halfway.
void EnvironmentManager::RaiseIndexChangedGuarded() {
    try {
        OnEnvironmentIndexChanged.Raise();
    } catch (const std::exception& exception) {
        Vorlan::ZVKLog::Exception(exception);
    }
}

// Expects to be called from home, since the present location is remembered as the one to return
// to. From location 2 to 4 the home index becomes 2 and the trip and current indices 4; on return
// the trip index is -1 and the current one 2 again. An index that is no location changes nothing
// and gives false.
bool EnvironmentManager::ChangeToTempEnvironment(int environmentIndex, bool isPVEEvent) {
    const auto rooms = CurrencyGeneratorManager::Instance();
    if (environmentIndex < 0 || !rooms || environmentIndex >= rooms->MaxGeneratorGroups()) {
        return false;
    }
    if (m_environmentRaidManager) {
        m_environmentRaidManager->CleanUpForPvP(environmentIndex);
    }
    m_localEnvironmentIndex = m_currentEnvironmentIndex;
    // Set before the change, so that listeners who ask IsInOwnDungeon during the announcement
    // already hear that the player is away.
    m_pvpRaidEnvironmentIndex = environmentIndex;
    bool changed = false;
    try {
        changed = ChangeEnvironment(environmentIndex, isPVEEvent);
    } catch (const std::exception& exception) {
        Vorlan::ZVKLog::Exception(exception);
        // A failure counts as announced, so listeners are not called again below, and the trip
        // still goes ahead.
        changed = true;
    }
    // An opponent may live at the same index as the player. ChangeEnvironment then sees no change,
    // but listeners must still learn that the dungeon is now another one.
    if (!changed) {
        RaiseIndexChangedGuarded();
    }
    return true;
}

void EnvironmentManager::ReturnFromTempEnvironment() {
    if (m_environmentRaidManager) {
        // Needs the trip's index, so it comes before that index is cleared.
        m_environmentRaidManager->CleanUpForPvP(m_pvpRaidEnvironmentIndex);
    }
    int target = m_localEnvironmentIndex;
    m_pvpRaidEnvironmentIndex = -1;
    // With no home remembered, the dungeon stays at the location on show and takes it as home.
    if (target == -1) {
        target = m_currentEnvironmentIndex;
        m_localEnvironmentIndex = target;
    }
    bool changed = false;
    try {
        changed = ChangeEnvironment(target, false);
    } catch (const std::exception& exception) {
        Vorlan::ZVKLog::Exception(exception);
        changed = true;
    }
    if (!changed) {
        RaiseIndexChangedGuarded();
    }
}

bool EnvironmentManager::LoadRemoteDungeon(const AppServer::UserState& /*opponentState*/, const PvPRaidSetup& raidSetup,
                                           bool isPVEEvent) {
    // The rooms are told only once the location has changed; a refused trip leaves them as they
    // are.
    if (!ChangeToTempEnvironment(raidSetup.EnvironmentIndex, isPVEEvent)) {
        return false;
    }
    if (m_rooms) {
        m_rooms->GoingToPvP(isPVEEvent);
    }
    return true;
}

// Leaves in the reverse order of LoadRemoteDungeon: the rooms let go of the opponent first, then
// the home location comes back.
void EnvironmentManager::RestoreLocalDungeon(bool wasPVEEvent) {
    if (m_rooms) {
        m_rooms->ReturningFromPvP(wasPVEEvent);
    }
    ReturnFromTempEnvironment();
}

void EnvironmentManager::EnterPvPDefenseSetup() {
    // The rooms enter the setup only if the trip to the location to defend succeeded.
    if (ChangeToTempEnvironment(PvPDefenseLocationIndex(), false) && m_rooms) {
        m_rooms->EnteringDefenseSetup();
    }
}

void EnvironmentManager::ExitPvPDefenseSetup() {
    if (m_rooms) {
        m_rooms->ExitingDefenseSetup();
    }
    ReturnFromTempEnvironment();
}

void EnvironmentManager::OnPrestige() {
    // No location has this index, so the call below sees a change and rebuilds location 0 even if
    // the player was already there.
    m_currentEnvironmentIndex = -1;
    ChangeEnvironment(0, false);
    JumpToRoom(-1);
}

void EnvironmentManager::ConcealRoomObjects(bool isHidden) {
    OnHideRoomObjects.Raise(isHidden);
}

void EnvironmentManager::SaveProfile() {
    m_context.SaveProfile();
}

void EnvironmentManager::LoadProfile() {
    m_context.LoadProfile();
}

void EnvironmentManager::PostLoadProfile() {
    m_context.PostLoadProfile();
    // Raised even if the index is the same as before, since what listeners show for it may come
    // from the newly loaded profile. The context goes first, so its stage is in force by then.
    OnEnvironmentIndexChanged.Raise();
}

} // namespace vusk::game
