#pragma once

#include "base/Event.h"
#include "game/collectables/ICollectable.h"

namespace vusk::Vorlan {
class DictionaryValue;
}

namespace vusk::game {

/// What the collectables that level with duplicates (monsters, traps and spell cards) keep alike: how far the player
/// has come with one, its new mark, the duplicates held toward the next level, and the way these change. Each kind
/// says how it stores itself, what owning it starts and what a level brings.
class ACollectable : public ICollectable {
public:
    bool IsUnlocked() const override { return m_lockState == LockState::Unlocked || IsOwned(); }
    bool CanBeUnlocked() const { return m_lockState == LockState::Locked; }
    bool IsOwned() const override { return m_lockState == LockState::Owned; }
    bool IsNew() const override { return m_isNew; }
    bool HasSeenInCollection() const override { return m_hasSeenInCollection; }
    LockState GetLockState() const { return m_lockState; }
    int Duplicates() const override { return m_duplicates; }

    /// Makes it available, quietly: the manager's next save stores it.
    void Unlock() override { m_lockState = LockState::Unlocked; }
    /// Owns it, with the new mark, and saves; nothing happens to one already owned.
    void Adopt() override;
    /// Lost on one that is not available; the first copy of an available one is the item itself.
    void AddDuplicates(int quantity) override;
    /// Spends the duplicates on the next level, when they suffice, and saves.
    void LevelUp() override;
    void MarkSeenInCollection();
    void ClearNewFlag() override;

    /// When the duplicates or the level change.
    Event<> DuplicatesChanged;
    /// When it becomes new, or stops being new.
    Event<> NewStatusChanged;

protected:
    virtual void QueueSave() = 0;
    /// What owning it starts, before its listeners hear that it is new.
    virtual void OnAdopted() {}
    /// Takes the next level, once its price is paid.
    virtual void TakeNextLevel() = 0;
    /// What a new level brings, after the duplicates' listeners have heard of it and before the save.
    virtual void OnLeveledUp() {}

    void SaveCollectionState(Vorlan::DictionaryValue& record) const;
    /// A stored lock state below `lowest`, or beyond owned, reads as locked.
    void LoadCollectionState(const Vorlan::DictionaryValue& record, LockState lowest);
    /// Locked, with no mark and no duplicates: a collectable that has never been stored.
    void ResetCollectionState();

    LockState m_lockState = LockState::None;
    bool m_isNew = false;
    bool m_hasSeenInCollection = false;
    int m_duplicates = 0;
};

} // namespace vusk::game
