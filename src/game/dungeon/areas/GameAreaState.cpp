/*
 * Binds one feature's lock to a dictionary in the key-value store. The profile key is built once
 * in the constructor, so saving and loading meet at the same entry.
 */
#include "game/dungeon/areas/GameAreaState.h"

#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;

namespace {

constexpr std::string_view IS_AVAILABLE = "IsAvailable";

} // namespace

GameAreaState::GameAreaState(GameAreas area) : m_profileKey("GameArea." + ToString(area)), m_gameArea(area) {}

std::string GameAreaState::Id() const {
    return ToString(m_gameArea);
}

void GameAreaState::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(m_profileKey);
    // Clearing first drops stray keys, and FinishBulk closes the edit that the two bulk calls
    // belong to.
    stored->BulkClear();
    stored->BulkSet(IS_AVAILABLE, m_isAvailable);
    stored->FinishBulk();
}

void GameAreaState::LoadProfile() {
    if (const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(m_profileKey)) {
        m_isAvailable = stored->Get<bool>(IS_AVAILABLE, m_isAvailable);
    }
}

} // namespace vusk::game
