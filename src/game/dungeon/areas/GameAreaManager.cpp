/*
 * Holds one state per area in a vector sorted by enumeration value, so that State can find one by
 * index instead of searching. The setters compare before they write, which keeps repeated calls
 * from raising events or queueing saves. Announcements go through Notify, which drops them until
 * PostLoadProfile opens it. Initialise has to come before any lookup, because State throws while
 * the list is empty.
 */
#include "game/dungeon/areas/GameAreaManager.h"

#include "engine/content/Type.h"
#include "game/profile/Profile.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <stdexcept>

namespace vusk::game {

using Vorlan::KeyValueStorage;

void GameAreaManager::Describe(engine::Type<GameAreaManager>& type) {
    type.Field("autoUnlockAll", &GameAreaManager::m_autoUnlockAll).Field("autoUnlock", &GameAreaManager::m_autoUnlock);
}

void GameAreaManager::Initialise() {
    m_gameAreaList.clear();
    std::vector<GameAreas> areas = EnumValues<GameAreas>();
    // State computes its index from the value, so the list must be in ascending order whatever
    // order EnumValues gives.
    std::ranges::sort(areas);
    for (const GameAreas area : areas) {
        m_gameAreaList.push_back(std::make_unique<GameAreaState>(area));
        m_gameAreaList.back()->SetAvailable(m_autoUnlockAll);
    }
    // This runs after the loop because State needs the complete list; naming an area twice changes
    // nothing.
    for (const GameAreas area : m_autoUnlock) {
        State(area).SetAvailable(true);
    }
    m_profileLoaded = false;
}

GameAreaState& GameAreaManager::State(GameAreas area) const {
    // The list holds the values in order from Invalid (-1) on, without gaps.
    const auto index = static_cast<std::size_t>(static_cast<int>(area) + 1);
    // Invalid, being -1, passes and finds index 0; an area with value 3 finds index 4.
    if (!IsDefined(area) || index >= m_gameAreaList.size()) {
        throw std::out_of_range("No game area " + std::to_string(static_cast<int>(area)));
    }
    return *m_gameAreaList[index];
}

void GameAreaManager::UnlockArea(GameAreas area) {
    SetAvailable(area, true);
}

void GameAreaManager::LockArea(GameAreas area) {
    SetAvailable(area, false);
}

void GameAreaManager::SetAvailable(GameAreas area, bool isAvailable) {
    GameAreaState& state = State(area);
    if (state.IsAvailable() == isAvailable) {
        return;
    }
    state.SetAvailable(isAvailable);
    Notify(state);
    // Without a profile the change still applies and is announced, but no save is queued. Only the
    // one state is queued, not the whole manager.
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(&state);
    }
}

void GameAreaManager::CTAArea(GameAreas area, bool isCTA) {
    GameAreaState& state = State(area);
    // Unlike the lock, a call for attention queues no save; the same goes for badges below.
    if (state.IsCTA() != isCTA) {
        state.SetCTA(isCTA);
        Notify(state);
    }
}

void GameAreaManager::BadgeArea(GameAreas area, BadgeTypes type, int badgeCount) {
    GameAreaState& state = State(area);
    if (state.BadgeType() != type || state.BadgeCount() != badgeCount) {
        state.SetBadge(type, badgeCount);
        Notify(state);
    }
}

void GameAreaManager::UnlockAll() {
    for (const auto& state : m_gameAreaList) {
        // Going through UnlockArea means that each area still locked is announced and queued by
        // itself, while open ones are passed over.
        UnlockArea(state->GameArea());
    }
}

void GameAreaManager::Notify(const GameAreaState& state) {
    if (m_profileLoaded) {
        OnGameAreaUpdated.Raise(state);
    }
}

void GameAreaManager::SaveProfile() {
    for (const auto& state : m_gameAreaList) {
        state->SaveProfile();
    }
}

void GameAreaManager::LoadProfile() {
    for (const auto& state : m_gameAreaList) {
        state->LoadProfile();
    }
}

void GameAreaManager::PostLoadProfile() {
    // The flag must be set before the loop, or Notify would swallow these announcements too.
    m_profileLoaded = true;
    for (const auto& state : m_gameAreaList) {
        Notify(*state);
    }
}

} // namespace vusk::game
