/*
 * Moves a collectable from locked through unlocked to owned, and spends its duplicates on levels.
 * Changes made here are followed by QueueSave, which each kind supplies, while loading and
 * resetting raise no events and save nothing.
 */
#include "game/collectables/ACollectable.h"

#include "vorlan/storage/DictionaryValue.h"

namespace vusk::game {

void ACollectable::Adopt() {
    if (IsOwned()) {
        return;
    }
    m_lockState = LockState::Owned;
    m_isNew = true;
    OnAdopted();
    NewStatusChanged.Raise();
    QueueSave();
}

void ACollectable::AddDuplicates(int quantity) {
    if (m_lockState == LockState::None || m_lockState == LockState::Locked) {
        return;
    }
    if (IsOwned()) {
        m_duplicates += quantity;
    } else {
        Adopt();
        // The first copy becomes the item: a quantity of 3 on an unlocked one leaves 2 duplicates.
        // Adopt has already queued a save, but the count changes after it, hence the second one
        // below.
        m_duplicates = quantity - 1;
    }
    DuplicatesChanged.Raise();
    QueueSave();
}

void ACollectable::LevelUp() {
    if (!CanLevelUp()) {
        return;
    }
    // The price is taken before the level changes, since afterwards the call would ask for the
    // price of the following level.
    m_duplicates -= DuplicatesRequiredForNextLevel();
    TakeNextLevel();
    DuplicatesChanged.Raise();
    OnLeveledUp();
    QueueSave();
}

void ACollectable::MarkSeenInCollection() {
    if (m_isNew && !m_hasSeenInCollection) {
        m_hasSeenInCollection = true;
        QueueSave();
    }
}

void ACollectable::ClearNewFlag() {
    if (!m_isNew) {
        return;
    }
    m_isNew = false;
    m_hasSeenInCollection = true;
    NewStatusChanged.Raise();
    QueueSave();
}

void ACollectable::SaveCollectionState(Vorlan::DictionaryValue& record) const {
    // Stored as a number, so reordering the LockState values would change the meaning of existing
    // records.
    record.BulkSet("LockState", static_cast<int>(m_lockState));
    record.BulkSet("Duplicates", m_duplicates);
    record.BulkSet("IsNew", m_isNew);
    record.BulkSet("HasSeenInCollection", m_hasSeenInCollection);
}

void ACollectable::LoadCollectionState(const Vorlan::DictionaryValue& record, LockState lowest) {
    const int lockState = record.Get<int>("LockState");
    // The range is checked before the cast, which relies on Owned being the highest value.
    m_lockState = lockState >= static_cast<int>(lowest) && lockState <= static_cast<int>(LockState::Owned)
                      ? static_cast<LockState>(lockState)
                      : LockState::Locked;
    m_duplicates = record.Get<int>("Duplicates");
    m_isNew = record.Get<bool>("IsNew");
    m_hasSeenInCollection = record.Get<bool>("HasSeenInCollection");
}

void ACollectable::ResetCollectionState() {
    m_lockState = LockState::Locked;
    m_isNew = false;
    m_hasSeenInCollection = false;
    m_duplicates = 0;
}

} // namespace vusk::game
