#pragma once

#include "game/collectables/CollectableTypes.h"
#include "game/collectables/IDataBasedUnit.h"

namespace vusk::game {

/// Anything that the player collects from chests and levels with duplicates: monsters, traps, spell cards, pets and
/// relics. Rewards, offers, the chest opening and the collection screens treat them all alike through this.
///
/// The state answers have defaults that suit an item which cannot be owned; every real kind answers all of them.
class ICollectable : public virtual IDataBasedUnit {
public:
    /// Available to win or buy, or owned.
    virtual bool IsUnlocked() const { return false; }
    virtual bool IsOwned() const { return false; }
    /// Acquired, and not looked at since.
    virtual bool IsNew() const { return false; }
    virtual bool HasSeenInCollection() const { return false; }
    virtual bool IsLimitedEdition() const { return false; }
    virtual game::Rarity Rarity() const { return game::Rarity::None; }
    /// Its weight in a random pick while not owned, and once owned.
    virtual int FirstTimeWeight() const { return 0; }
    virtual int Weight() const { return 0; }

    virtual int Level() const { return 0; }
    virtual bool CanLevelUp() const { return false; }
    virtual bool IsLevelMaxed() const { return true; }
    virtual void LevelUp() {}
    virtual void SetLevel(int /*level*/) {}
    /// Duplicates held toward the next level.
    virtual int Duplicates() const { return 0; }
    virtual int CalculateTotalDuplicatesAcquired() const { return 0; }
    virtual int DuplicatesRequiredForNextLevel() const { return 0; }

    /// Makes it available to win or buy.
    virtual void Unlock() {}
    /// Makes it owned.
    virtual void Adopt() {}
    virtual void AddDuplicates(int /*quantity*/) {}
    /// Clears the new mark, and marks it seen.
    virtual void ClearNewFlag() {}
};

} // namespace vusk::game
